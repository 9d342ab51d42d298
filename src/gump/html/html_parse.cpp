// Parsing of the HTML subset: the header (TITLE and BODY) and the tags, which split the text into
// runs of one style, colour, link and indent. Tag names are matched by their first letters (an
// IMG tag is an I tag) and a closing tag that no span waits for ends the document: server texts
// were written against both. Nesting and text length are bounded (see the header).
#include <algorithm>
#include <string_view>

#include "app/text/wide_text.h"
#include "gfx/draw/colour.h"
#include "gfx/text/unicode_font.h"
#include "gump/html/html_document.h"

namespace {

constexpr size_t kNone = std::u16string_view::npos;
// Enough for "#RRGGBB", a colour name or any number a colour can be.
constexpr size_t kColourValueUnits = 24;

bool MatchesNoCase(std::u16string_view text, size_t pos, std::u16string_view name) {
    if (pos > text.size() || text.size() - pos < name.size()) {
        return false;
    }
    for (size_t i = 0; i < name.size(); ++i) {
        if (WCharToUpperAscii(text[pos + i]) != name[i]) {
            return false;
        }
    }
    return true;
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The decimal digits at pos, saturating; pos moves past them.
int32_t ReadDecimal(std::u16string_view text, size_t& pos, size_t end) {
    int64_t value = 0;
    while (pos < end && IsDigit(text[pos])) {
        value = std::min<int64_t>(value * 10 + (text[pos] - u'0'), INT32_MAX);
        ++pos;
    }
    return static_cast<int32_t>(value);
}

// A colour name, "#RRGGBB" or a number at pos; -1 for none.
int32_t ColourAt(std::u16string_view text, size_t pos, size_t end) {
    std::u16string_view value = text.substr(pos, std::min(end - pos, kColourValueUnits));
    int32_t colour = HtmlColorNameToColor(value);
    return colour >= 0 ? colour : ParseHtmlColor(value);
}

bool IsColourValue(int32_t value) {
    return value >= 0 && value <= 0x7FFF;
}

// The text between the next two double quotes before end, a backslash taking the unit after
// it as it stands, cut at 256 units. Returns the position after the closing quote.
size_t ReadQuoted(std::u16string_view text, size_t pos, size_t end, std::u16string& out) {
    out.clear();
    while (pos < end && text[pos] != u'"') {
        ++pos;
    }
    if (pos >= end) {
        return end;
    }
    for (++pos; pos < end && text[pos] != u'"'; ++pos) {
        if (text[pos] == u'\\' && pos + 1 < end) {
            ++pos;
        }
        if (out.size() < kHtmlMaxAttribute) {
            out.push_back(text[pos]);
        }
    }
    return std::min(pos + 1, end);
}

enum class Tag {
    BaseFont,
    Strong,
    Center,
    Small,
    Big,
    Div,
    Bq,
    Br,
    Em,
    Heading,
    Bold,
    Italic,
    Underline,
    Paragraph,
    Anchor,
    Close,
    Unknown,
};

struct TagName {
    std::u16string_view name;
    Tag tag;
    uint32_t bit;  // the style bit of an inline span
};

// In the order of comparison: a longer name before the single letter it begins with.
constexpr TagName kTags[] = {
    {u"BASEFONT", Tag::BaseFont, 0},
    {u"STRONG", Tag::Strong, 0x80},
    {u"CENTER", Tag::Center, 0x8000},
    {u"SMALL", Tag::Small, 0x2},
    {u"BIG", Tag::Big, 0x4},
    {u"DIV", Tag::Div, 0},
    {u"BQ", Tag::Bq, 0},
    {u"BR", Tag::Br, 0},
    {u"EM", Tag::Em, 0x40},
    {u"H1", Tag::Heading, 0x100},
    {u"H2", Tag::Heading, 0x200},
    {u"H3", Tag::Heading, 0x400},
    {u"H4", Tag::Heading, 0x800},
    {u"H5", Tag::Heading, 0x1000},
    {u"H6", Tag::Heading, 0x2000},
    {u"B", Tag::Bold, 0x10},
    {u"I", Tag::Italic, 0x8},
    {u"U", Tag::Underline, 0x20},
    {u"P", Tag::Paragraph, 0},
    {u"A", Tag::Anchor, 0},
    {u"/", Tag::Close, 0},
};

const TagName& IdentifyTag(std::u16string_view text, size_t pos) {
    static constexpr TagName kUnknown{u"", Tag::Unknown, 0};
    for (const TagName& t : kTags) {
        if (MatchesNoCase(text, pos, t.name)) {
            return t;
        }
    }
    return kUnknown;
}

// The style of an inline span opened by the tag.
uint32_t InlineStyle(const TagName& t, uint32_t style) {
    switch (t.tag) {
        case Tag::Strong:
            return (style & ~0xC0u) | 0x80;
        case Tag::Em:
            return (style & ~0x80u) | 0x40;
        case Tag::Small:
            return (style & ~0x4u) | 0x2;
        case Tag::Big:
            return (style & ~0x2u) | 0x4;
        case Tag::Heading:
            return (style & ~kHtmlHeadings) | t.bit;
        default:
            return style | t.bit;
    }
}

// DIV and P: ALIGN followed by CENTER or RIGHT, ALIGN alone left-aligns, no ALIGN inherits.
uint32_t AlignedStyle(std::u16string_view text, size_t pos, size_t end, uint32_t style) {
    for (; pos < end; ++pos) {
        if (!MatchesNoCase(text, pos, u"ALIGN")) {
            continue;
        }
        pos += 5;
        while (pos < end && (text[pos] == u' ' || text[pos] == u'=' || text[pos] == u'"' ||
                             text[pos] == u'\'')) {
            ++pos;
        }
        style &= ~(kHtmlCentre | kHtmlRight);
        if (pos < end && MatchesNoCase(text.substr(0, end), pos, u"CENTER")) {
            style |= kHtmlCentre;
        } else if (pos < end && MatchesNoCase(text.substr(0, end), pos, u"RIGHT")) {
            style |= kHtmlRight;
        }
        return style;
    }
    return style;
}

}  // namespace

CHtmlDocument::CHtmlDocument(std::u16string_view text, uint32_t modeFlags, int32_t colour)
    : textColour(colour), linkColour(RgbTo16(200, 200, 255)), mode(modeFlags) {
    title = u"QUILLMOOR ONLINE";
    text = text.substr(0, std::min(text.find(u'\0'), kHtmlMaxTextUnits));
    text_.assign(text);
    if (!(mode & (kHtmlPlainText | kHtmlNoHeaderNoLinks))) {
        ParseHeader();
    }
    cachedTagEnd_ = 0;
    ParseTags(0, 0, -1, -1, 0, u"", 0);
    text_ = std::u16string();
}

void CHtmlDocument::Clear() {
    runs.clear();
    links.clear();
    topMargin = rightMargin = bottomMargin = leftMargin = 0;
}

namespace {

// The four entities that let a text carry the markup's own characters: "&lt;", "&gt;",
// "&amp;" and "&quot;" (any case); any other "&" stays as it is.
void DecodeEntities(std::u16string& text) {
    struct Entity {
        std::u16string_view name;
        char16_t unit;
    };
    static constexpr Entity kEntities[] = {
        {u"&LT;", u'<'}, {u"&GT;", u'>'}, {u"&AMP;", u'&'}, {u"&QUOT;", u'"'}};
    size_t at = text.find(u'&');
    while (at != std::u16string::npos) {
        for (const Entity& e : kEntities) {
            if (MatchesNoCase(text, at, e.name)) {
                text.replace(at, e.name.size(), 1, e.unit);
                break;
            }
        }
        at = text.find(u'&', at + 1);
    }
}

}  // namespace

void CHtmlDocument::AddRun(size_t first, size_t last, uint32_t style, int32_t colour, int32_t link,
                           int32_t indent) {
    if (first > last || last > text_.size() || runs.size() >= kHtmlMaxRuns) {
        return;
    }
    if (mode & kHtmlAllBold) {
        style |= kHtmlBold;
    } else if (mode & kHtmlAllItalic) {
        style |= kHtmlItalic;
    }
    std::u16string text = text_.substr(first, last - first);
    if (!(mode & kHtmlPlainText)) {
        DecodeEntities(text);
    }
    runs.push_back({std::move(text), colour, style, link, indent});
}

// The first '>' at or after from, or the text's end. Scans only move forward and only ever turn
// a '>' into a line feed, so the last answer stays good until the text passes it.
size_t CHtmlDocument::TagEnd(size_t from) {
    const size_t n = text_.size();
    if (from > n) {
        return n;
    }
    if (cachedTagEnd_ < from || (cachedTagEnd_ < n && text_[cachedTagEnd_] != u'>') ||
        cachedTagEnd_ > n) {
        size_t gt = text_.find(u'>', from);
        cachedTagEnd_ = gt == kNone ? n : gt;
        return cachedTagEnd_;
    }
    // The cached '>' was the first one after an earlier start; none lies before it.
    return cachedTagEnd_;
}

void CHtmlDocument::ParseHeader() {
    title = u"QUILLMOOR ONLINE";
    size_t titleStart = kNone;
    size_t bodyEnd = kNone;
    for (size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == u'\\') {
            ++i;
            continue;
        }
        if (text_[i] != u'<') {
            continue;
        }
        const size_t n = text_.size();
        const size_t p = i + 1;
        if (MatchesNoCase(text_, p, u"TITLE")) {
            size_t gt = TagEnd(p);
            titleStart = std::min(gt + 1, n);
        } else if (MatchesNoCase(text_, p, u"/TITLE")) {
            if (titleStart != kNone && i > titleStart) {
                title = text_.substr(titleStart, std::min(i - titleStart, kHtmlMaxTitle));
            }
        } else if (MatchesNoCase(text_, p, u"BODY")) {
            size_t gt = TagEnd(p + 4);
            ReadBodyAttributes(p + 4, gt);
            bodyEnd = std::min(gt + 1, n);
            i = gt;
        } else if (MatchesNoCase(text_, p, u"/BODY")) {
            text_.resize(i);
            break;
        }
    }
    if (bodyEnd != kNone) {
        text_.erase(0, std::min(bodyEnd, text_.size()));
    }
    cachedTagEnd_ = 0;
}

// Each position is tried as an attribute name (which then waits for its value), else as the
// value of the waiting attribute, so quotes and '=' are optional.
void CHtmlDocument::ReadBodyAttributes(size_t pos, size_t end) {
    struct Attribute {
        std::u16string_view name;
        int32_t* target;
        bool colour;
    };
    const Attribute attributes[] = {
        {u"TEXT", &textColour, true},        {u"BGCOLOR", &backgroundColour, true},
        {u"LINK", &linkColour, true},        {u"VLINK", &visitedColour, true},
        {u"TOPMARGIN", &topMargin, false},   {u"BOTTOMMARGIN", &bottomMargin, false},
        {u"LEFTMARGIN", &leftMargin, false}, {u"RIGHTMARGIN", &rightMargin, false},
    };
    const Attribute* pending = nullptr;
    while (pos < end) {
        const Attribute* named = nullptr;
        for (const Attribute& a : attributes) {
            if (MatchesNoCase(text_, pos, a.name)) {
                named = &a;
                break;
            }
        }
        if (named) {
            pending = named;
            pos += named->name.size();
            continue;
        }
        if (pending && pending->colour) {
            int32_t value = ColourAt(text_, pos, end);
            if (IsColourValue(value)) {
                *pending->target = value;
                pending = nullptr;
            }
        } else if (pending && IsDigit(text_[pos])) {
            *pending->target = std::min(ReadDecimal(text_, pos, end), kHtmlMaxMargin);
            pending = nullptr;
            continue;
        }
        ++pos;
    }
}

size_t CHtmlDocument::ParseTags(size_t position, uint32_t style, int32_t colour, int32_t link,
                                int32_t indent, std::u16string_view closingName, int depth) {
    if (mode & kHtmlPlainText) {
        AddRun(position, text_.size(), style, colour, link, indent);
        return text_.size();
    }
    const bool mayNest = depth + 1 < kHtmlMaxNesting;
    size_t start = position;
    size_t i = position;
    while (i < text_.size()) {
        const size_t n = text_.size();
        if (text_[i] == u'\\') {
            i += 2;
            continue;
        }
        if (text_[i] != u'<') {
            ++i;
            continue;
        }
        size_t runEnd = i;
        if (MatchesNoCase(text_, i, u"</CENTER") || MatchesNoCase(text_, i, u"</DIV") ||
            MatchesNoCase(text_, i, u"</P") || MatchesNoCase(text_, i, u"</BQ")) {
            text_[i] = u'\n';
            runEnd = i + 1;
        }
        AddRun(start, runEnd, style, colour, link, indent);
        const size_t t = i + 1;
        if (t >= n) {
            return n;
        }
        const TagName& tag = IdentifyTag(text_, t);
        const size_t attrs = t + tag.name.size();
        size_t next;  // the new pending run starts after it
        switch (tag.tag) {
            case Tag::Close: {
                bool ends = MatchesNoCase(text_, t + 1, closingName);
                next = TagEnd(t + 1);
                if (ends) {
                    return next;
                }
                break;
            }
            case Tag::Br: {
                size_t gt = TagEnd(attrs);
                if (gt < n) {
                    text_[gt] = u'\n';
                    start = gt;
                    i = gt + 1;
                    continue;
                }
                next = gt;
                break;
            }
            case Tag::Center:
            case Tag::Div:
            case Tag::Paragraph:
            case Tag::Bq: {
                size_t gt = TagEnd(attrs);
                if (!mayNest) {
                    next = gt;
                    break;
                }
                uint32_t blockStyle = style;
                int32_t blockColour = colour;
                int32_t blockIndent = indent;
                if (tag.tag == Tag::Center) {
                    blockStyle = (style & ~(kHtmlCentre | kHtmlRight)) | kHtmlCentre;
                } else if (tag.tag == Tag::Bq) {
                    blockColour = 0x01E0;
                    blockIndent = indent + 20;
                } else {
                    blockStyle = AlignedStyle(text_, attrs, gt, style);
                }
                if (gt < n) {
                    text_[gt] = u'\n';
                }
                next =
                    ParseTags(gt, blockStyle, blockColour, link, blockIndent, tag.name, depth + 1);
                break;
            }
            case Tag::BaseFont: {
                size_t gt = TagEnd(attrs);
                if (!mayNest) {
                    next = gt;
                    break;
                }
                uint32_t fontStyle = style;
                int32_t fontColour = colour;
                ReadBaseFont(attrs, gt, fontStyle, fontColour);
                // The span that held the BASEFONT tag ends with the BASEFONT span.
                return ParseTags(std::min(gt + 1, n), fontStyle, fontColour, link, indent, tag.name,
                                 depth + 1);
            }
            case Tag::Anchor: {
                size_t gt = TagEnd(attrs);
                if ((mode & kHtmlNoHeaderNoLinks) || link != -1 || links.size() >= kHtmlMaxLinks ||
                    !mayNest) {
                    next = gt;
                    break;
                }
                HtmlLink record;
                for (size_t p = attrs; p < gt;) {
                    if (MatchesNoCase(text_, p, u"INT")) {
                        record.internal = 1;
                        p += 3;
                    } else if (MatchesNoCase(text_, p, u"NAME")) {
                        p = ReadQuoted(text_, p + 4, gt, record.name);
                    } else if (MatchesNoCase(text_, p, u"HREF")) {
                        p = ReadQuoted(text_, p + 4, gt, record.href);
                    } else {
                        ++p;
                    }
                }
                uint32_t linkStyle = record.href.empty() ? style : style | kHtmlLinkStyle;
                links.push_back(std::move(record));
                next =
                    ParseTags(std::min(gt + 1, n), linkStyle, colour,
                              static_cast<int32_t>(links.size() - 1), indent, tag.name, depth + 1);
                break;
            }
            case Tag::Unknown:
                next = TagEnd(t);
                break;
            default: {
                size_t gt = TagEnd(attrs);
                next = mayNest ? ParseTags(std::min(gt + 1, n), InlineStyle(tag, style), colour,
                                           link, indent, tag.name, depth + 1)
                               : gt;
                break;
            }
        }
        start = i = next + 1;
    }
    AddRun(start, text_.size(), style, colour, link, indent);
    return text_.size();
}

// SIZE (BIG 7, SMALL 1 or a number) and COLOR, read as BODY's attributes are. A size above 4
// selects the big font, 3 or less the small one.
void CHtmlDocument::ReadBaseFont(size_t pos, size_t end, uint32_t& style, int32_t& colour) {
    enum { kNothing, kSize, kColour } pending = kNothing;
    int32_t size = -1;
    while (pos < end) {
        if (MatchesNoCase(text_, pos, u"SIZE")) {
            pending = kSize;
            pos += 4;
            continue;
        }
        if (MatchesNoCase(text_, pos, u"COLOR")) {
            pending = kColour;
            pos += 5;
            continue;
        }
        if (pending == kSize) {
            if (MatchesNoCase(text_, pos, u"BIG")) {
                size = 7;
                pending = kNothing;
                pos += 3;
                continue;
            }
            if (MatchesNoCase(text_, pos, u"SMALL")) {
                size = 1;
                pending = kNothing;
                pos += 5;
                continue;
            }
            if (IsDigit(text_[pos])) {
                size = ReadDecimal(text_, pos, end);
                pending = kNothing;
                continue;
            }
        } else if (pending == kColour) {
            int32_t value = ColourAt(text_, pos, end);
            if (IsColourValue(value)) {
                colour = value;
                pending = kNothing;
            }
        }
        ++pos;
    }
    if (size >= 0) {
        style &= ~(kHtmlSmall | kHtmlBig);
        if (size > 4) {
            style |= kHtmlBig;
        } else if (size <= 3) {
            style |= kHtmlSmall;
        }
    }
}
