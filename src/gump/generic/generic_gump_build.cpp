// Building a generic gump from its layout: the commands in order, each making an element placed
// into the current group (found depth first by its id) or at the top level, in the current page.
#include <algorithm>
#include <array>

#include "app/data/def_remap.h"
#include "app/language/cliloc.h"
#include "app/text/wide_text.h"
#include "gfx/draw/art.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/gump_positions.h"
#include "gump/core/gump_system.h"
#include "gump/generic/generic_gump.h"
#include "gump/generic/gump_layout.h"
#include "gump/html/html_gump.h"

namespace {

// The pixels all element boxes may cover together (each cut to the image's cap): painting and
// the HTML widgets' images stay within a few images' worth.
constexpr int64_t kMaxPaintArea = int64_t{4} * kMaxGenericGumpImage * kMaxGenericGumpImage;
// Longer third words of a tilepic are cut to this many characters before they are read.
constexpr size_t kMaxTileWord = 63;

// Cuts a size to the range 0 to kMaxGenericGumpImage. The 64-bit parameter lets callers add a
// margin to the largest 32-bit number without overflow.
int32_t BoxSize(int64_t size) {
    return static_cast<int32_t>(std::clamp<int64_t>(size, 0, kMaxGenericGumpImage));
}

// A negative art never reaches the unsigned cast; it leaves the element with a box of 0 by 0.
void SizeFromGumpArt(CGenericGumpElement& e, int32_t art) {
    int32_t w = 0, h = 0;
    if (art >= 0) {
        GetGumpSize(static_cast<uint32_t>(art), w, h);
    }
    e.width = w;
    e.height = h;
}

}  // namespace

// The state carried from one layout command to the next while the constructor runs. Page and group
// apply to the elements that follow, group 0 meaning the top level; count and area are the totals
// checked against the tree's bounds.
struct CGenericGump::Builder {
    std::span<const std::u16string> lines;
    int32_t page = 0;
    int32_t group = 0;
    CGenericGumpElement* last = nullptr;
    int32_t count = 0;
    int64_t area = 0;
    // Failed lookups are kept too, as null, so the map must be emptied whenever a group is added.
    std::unordered_map<int32_t, CGenericGumpElement*> groups;  // looked up since the last group

    // An index below 0 or past the end gives an empty text, so a layout may name a line that was
    // not sent.
    std::u16string Line(int32_t index) const {
        return index >= 0 && static_cast<size_t>(index) < lines.size()
                   ? lines[static_cast<size_t>(index)]
                   : std::u16string();
    }
};

CGenericGump::CGenericGump(int32_t px, int32_t py, std::string_view layout,
                           std::span<const std::u16string> lines, uint32_t serialNumber,
                           uint32_t gumpNumber)
    : serial(serialNumber), gumpId(gumpNumber) {
    debugName = "generic gump";
    x = px;
    y = py;
    frames.resize(1);
    Builder b;
    b.lines = lines;
    GumpLayoutReader reader(layout);
    GumpLayoutCommand command;
    // Reading stops at the end of the layout or at the first command that answers false; the
    // elements built until then stay.
    while (reader.Next(command) && RunCommand(command, b)) {
    }
    // Looked up after the commands, because mastergump may have set an alias for this gump id. An
    // x of -1 means that no position is remembered, and the given one stays.
    const RememberedGumpPosition remembered = GetRememberedGumpPosition(gumpId);
    if (remembered.x != -1) {
        x = remembered.x;
        y = remembered.y;
    }
    RenderElements();
    Link(nullptr);
}

CGenericGump::~CGenericGump() {
    while (elements) {
        CGenericGumpElement* next = elements->next;
        delete elements;
        elements = next;
    }
    pressed = focused = nullptr;
}

void CGenericGump::CloseIfGumpId(uint32_t id) {
    if (gumpId == id) {
        delete this;
    }
}

// Appends behind lastElement_, so the list keeps the layout's order without a walk to its end.
void CGenericGump::AppendTopLevel(CGenericGumpElement* element) {
    element->parent = nullptr;
    element->next = nullptr;
    if (lastElement_) {
        lastElement_->next = element;
    } else {
        elements = element;
    }
    lastElement_ = element;
}

// The first group with the id in depth-first order wins when several share it. Place sends group 0
// to the top level and never asks for it here, so the 0 it gives to plain top-level elements
// cannot be mistaken for a group.
CGenericGumpElement* CGenericGump::FindGroup(int32_t id, Builder& b) {
    if (auto it = b.groups.find(id); it != b.groups.end()) {
        return it->second;
    }
    CGenericGumpElement* found = nullptr;
    for (CGenericGumpElement* e = elements; e && !found; e = e->next) {
        found = e->groupId == id ? e : e->FindGroup(id);
    }
    b.groups[id] = found;
    return found;
}

// Tests the count and the area together, with the box cut as it will be painted. A box with a side
// of 0 adds no area but still uses up one of the elements.
bool CGenericGump::Fits(int32_t w, int32_t h, const Builder& b) const {
    return b.count < kMaxGenericGumpElements &&
           b.area + int64_t{BoxSize(w)} * BoxSize(h) <= kMaxPaintArea;
}

// Takes ownership: on false the element has been deleted and the caller must not use it again.
// Only placed elements enter the totals and become the target of a following tooltip.
bool CGenericGump::Place(CGenericGumpElement* element, Builder& b) {
    const int64_t area = int64_t{BoxSize(element->width)} * BoxSize(element->height);
    if (!Fits(element->width, element->height, b)) {
        delete element;
        return false;
    }
    element->page = b.page;
    // A group keeps its own id; any other element takes the id of the group it stands in.
    element->groupId = element->kind == kGumpGroup ? element->groupId : b.group;
    element->gump = this;
    if (b.group == 0) {
        AppendTopLevel(element);
    } else {
        CGenericGumpElement* group = FindGroup(b.group, b);
        // Counts the new element and all groups above it: inside a top-level group the depth is 2.
        // With 32 groups above it a new group would have depth 33 and is refused, while plain
        // elements are still taken there.
        int depth = 1;
        for (CGenericGumpElement* p = group; p; p = p->parent) {
            ++depth;
        }
        if (!group || (element->kind == kGumpGroup && depth > kMaxGenericGroupDepth)) {
            delete element;
            return false;
        }
        group->AppendChild(element);
    }
    if (element->kind == kGumpGroup) {
        // The new group may answer an id that was stored as missing, or come earlier in the search
        // than the one stored.
        b.groups.clear();
    }
    ++b.count;
    b.area += area;
    b.last = element;
    return true;
}

// The numbers are read once, up front, into a zero-filled array that most branches index by
// position. Unknown keywords are passed over, and an element that Place refuses does not stop the
// reading; only an xmfhtmltok with too few words does.
bool CGenericGump::RunCommand(const GumpLayoutCommand& command, Builder& b) {
    const std::string& k = command.keyword;
    const std::string_view args = command.arguments;
    std::array<int32_t, 11> n{};
    ReadLayoutNumbers(args, n);
    // Makes an element at the clamped position of the first two numbers; the branch fills in the
    // rest and hands it to Place.
    auto element = [&](int32_t kind) {
        auto* e = new CGenericGumpElement(kind);
        e->x = ClampGumpCoordinate(n[0]);
        e->y = ClampGumpCoordinate(n[1]);
        return e;
    };
    if (k == "page") {
        b.page = n[0];
        // A new page also leaves the open group, so its elements start at the top level.
        b.group = 0;
    } else if (k == "nodispose") {
        disposable = 0;
    } else if (k == "nomove") {
        movable = 0;
    } else if (k == "noclose") {
        closable = 0;
    } else if (k == "group") {
        auto* e = new CGenericGumpElement(kGumpGroup);
        e->groupId = n[0];
        e->groupPage = b.page;
        Place(e, b);
        // Set after Place, so the new group itself lands in the group open before it and groups
        // can nest. It is set even when Place refused the group; later elements are then dropped
        // unless another group has that id.
        b.group = n[0];
    } else if (k == "endgroup") {
        // Goes back to the top level, not to the enclosing group: after group 1, group 2 and
        // endgroup, the next element belongs to neither.
        b.group = 0;
    } else if (k == "gumppic") {
        const std::vector<std::string_view> words = SplitLayoutWords(args);
        if (words.size() < 3) {
            return true;
        }
        int32_t hue = 0;
        bool virtue = false;
        // From the fourth word on only name=value pairs count, such as hue=33; of two with the
        // same name the later one wins.
        for (size_t i = 3; i < words.size(); ++i) {
            const size_t eq = words[i].find('=');
            if (eq == std::string_view::npos) {
                continue;
            }
            const std::string_view name = words[i].substr(0, eq), value = words[i].substr(eq + 1);
            if (name == "hue") {
                hue = LayoutNumber(value);
            } else if (name == "class") {
                // The length is compared first so that the comparison cannot run past the 14
                // letters of the literal. Setting bit 0x20 on both sides ignores case: V (0x56)
                // and v (0x76) both become 0x76.
                virtue = value.size() == 14 &&
                         std::equal(value.begin(), value.end(), "VirtueGumpItem",
                                    [](char a, char c) { return (a | 0x20) == (c | 0x20); });
            }
        }
        CGenericGumpElement* e =
            virtue ? new VirtueGumpItem : new CGenericGumpElement(kGumpPicture);
        e->x = ClampGumpCoordinate(LayoutNumber(words[0]));
        e->y = ClampGumpCoordinate(LayoutNumber(words[1]));
        e->art = LayoutNumber(words[2]);
        e->hue = hue;
        SizeFromGumpArt(*e, e->art);
        Place(e, b);
    } else if (k == "tilepic" || k == "tilepichue") {
        auto* e = element(kGumpTilePicture);
        bool hueGiven = true;
        if (k == "tilepic") {
            const std::vector<std::string_view> words = SplitLayoutWords(args);
            // The third word may carry a hue behind a comma: 3821,33 gives hue 33. With fewer than
            // three words an empty word is read instead.
            const std::string_view word =
                words.size() >= 3 ? words[2].substr(0, kMaxTileWord) : std::string_view();
            e->art = LayoutNumber(word);
            const size_t comma = word.find(',');
            e->hue = comma == std::string_view::npos ? 0 : LayoutNumber(word.substr(comma + 1));
            // A tilepic hue of 0 counts as not given, so the hue from art.def may replace it; for
            // tilepichue even a 0 stands.
            hueGiven = e->hue != 0;
        } else {
            e->art = n[2];
            e->hue = n[3];
        }
        int32_t remapHue = 0;
        // The call stays on the left of the test because it also replaces the art, which has to
        // happen whether or not a hue was given. The size below is then that of the replacement.
        if (RemapGumpTileArt(e->art, remapHue) && !hueGiven) {
            e->hue = remapHue;
        }
        GetStaticArtSize(GetArtPixels(static_cast<uint32_t>(e->art) + kStaticArtBase), e->width,
                         e->height);
        Place(e, b);
    } else if (k == "text") {
        auto* e = element(kGumpText);
        e->art = n[2];
        e->text = b.Line(n[3]);
        int32_t w, h, third;
        {
            GumpTextStyle style;
            UnicodeFont::MeasureText(e->text, w, h, third);
        }
        // Two pixels are added to the measured text in 64 bits before the cut.
        e->width = BoxSize(int64_t{w} + 2);
        e->height = BoxSize(int64_t{h} + 2);
        Place(e, b);
    } else if (k == "croppedtext" || k == "textentry" || k == "textentrylimited") {
        // Both kinds share the box and n[4]; an entry has its id in n[5], which moves its line
        // index to n[6], while cropped text has the index in n[5].
        const bool entry = k != "croppedtext";
        auto* e = element(entry ? kGumpTextEntry : kGumpCroppedText);
        e->width = BoxSize(int64_t{n[2]} + 2);
        e->height = BoxSize(int64_t{n[3]} + 2);
        e->art = n[4];
        if (entry) {
            e->id = n[5];
            e->text = b.Line(n[6]);
            // A negative limit shows nothing rather than indexing before the text.
            e->parameter = k == "textentry" ? kDefaultEntryLimit : std::max(n[7], 0);
        } else {
            e->text = b.Line(n[5]);
        }
        // Place comes first because it may delete the element. The first entry placed takes the
        // keyboard and the caret; later ones find focused set and leave it alone.
        if (Place(e, b) && entry && !focused) {
            KillKeyboardFocus();
            SetKeyboardFocus(this);
            e->state = 1;
            focused = e;
        }
    } else if (k == "radio" || k == "checkbox") {
        auto* e = element(k == "radio" ? kGumpRadio : kGumpCheckbox);
        e->art = n[2];
        e->secondArt = n[3];
        e->parameter = n[4];
        e->state = n[4];
        e->id = n[5];
        SizeFromGumpArt(*e, e->art);
        Place(e, b);
    } else if (k == "button" || k == "buttontileart") {
        auto* e = element(k == "button" ? kGumpButton : kGumpTileArtButton);
        e->art = n[2];
        e->secondArt = n[3];
        // n[5] is both the switch for the page flag and the value kept in parameter: n[4] = 1 with
        // n[5] = 3 sets both flags and stores 3.
        e->buttonFlags = (n[4] != 0 ? kButtonReplies : 0) | (n[5] != 0 ? kButtonSwitchesPage : 0);
        e->parameter = n[5];
        e->id = n[6];
        if (e->kind == kGumpTileArtButton) {
            e->tileId = n[7];
            e->tileHue = n[8];
            e->tileX = ClampGumpCoordinate(n[9]);
            e->tileY = ClampGumpCoordinate(n[10]);
        }
        // The box comes from the button's own art, also for a tile art button, whose tile does not
        // widen it.
        SizeFromGumpArt(*e, e->art);
        Place(e, b);
    } else if (k == "resizepic") {
        auto* e = element(kGumpResizePic);
        e->art = n[2];
        e->width = BoxSize(n[3]);
        e->height = BoxSize(n[4]);
        Place(e, b);
    } else if (k == "htmlgump" || k == "xmfhtmlgump" || k == "xmfhtmlgumpcolor" ||
               k == "xmfhtmltok") {
        std::u16string text;
        int32_t background, scrollbar, colour = 0;
        if (k == "xmfhtmltok") {
            const std::vector<std::string_view> words = SplitLayoutWords(args);
            if (words.size() < 8) {
                // Ends the reading of the whole layout, unlike a short gumppic, which is merely
                // skipped.
                return false;
            }
            for (size_t i = 0; i < 8; ++i) {
                n[i] = LayoutNumber(words[i]);
            }
            background = n[4];
            scrollbar = n[5];
            colour = n[6];
            const std::vector<std::string_view> pieces = SplitLayoutWords(args, '@');
            std::string joined;
            // The piece before the first @ holds the numbers, so joining starts at index 1. The
            // rest become tab-separated arguments for the cliloc text: Anna and 5 give Anna, a tab
            // and 5.
            for (size_t i = 1; i < pieces.size(); ++i) {
                joined += (i > 1 ? "\t" : "");
                joined += pieces[i];
            }
            const auto cliloc = static_cast<uint32_t>(n[7]);
            text = pieces.size() > 1
                       ? FormatClilocArgs(ClilocText(cliloc), AsciiToWide(joined), cliloc)
                       : ClilocText(cliloc);
        } else {
            background = n[5];
            scrollbar = n[6];
            // The same number is a line index for htmlgump and a cliloc id for the other two.
            text = k == "htmlgump" ? b.Line(n[4]) : ClilocText(static_cast<uint32_t>(n[4]));
            if (k == "xmfhtmlgumpcolor") {
                colour = n[7];
            }
        }
        // The widget's image is made at once: a box beyond what the tree may hold makes none.
        if (!Fits(BoxSize(n[2]), BoxSize(n[3]), b)) {
            return true;
        }
        auto* e = new CGenericGumpHtmlElement;
        e->x = ClampGumpCoordinate(n[0]);
        e->y = ClampGumpCoordinate(n[1]);
        e->width = BoxSize(n[2]);
        e->height = BoxSize(n[3]);
        // With a background and no scrollbar this gives 0x2002 | 4 = 0x2006; with a scrollbar and
        // no background it gives 0x2082.
        const uint32_t flags = (background ? 0x2002u : 0x2082u) | (scrollbar ? 0u : 4u);
        // A colour from the layout wins. Without one, 0x7BDE is used only for a box with a
        // scrollbar and no background, and 1 in the other cases.
        const int32_t textColour = colour ? colour : (!scrollbar || background) ? 1 : 0x7BDE;
        e->widget = new CHtmlGump(this, 0, flags, 0, true);
        e->widget->SetText(text, textColour);
        e->widget->SetRect(e->x, e->y, e->width, e->height);
        // The bounds were tested above with the same box, so only a missing group can still make
        // Place delete the element.
        Place(e, b);
    } else if (k == "checkertrans") {
        auto* e = element(kGumpCheckerTrans);
        e->width = BoxSize(n[2]);
        e->height = BoxSize(n[3]);
        Place(e, b);
    } else if (k == "gumppictiled") {
        auto* e = element(kGumpTiledPicture);
        e->width = BoxSize(n[2]);
        e->height = BoxSize(n[3]);
        e->art = n[4];
        Place(e, b);
    } else if (k == "tooltip") {
        // Belongs to the element placed last; a tooltip before any element is ignored.
        if (b.last) {
            b.last->toolTipId = n[0];
        }
    } else if (k == "mastergump") {
        SetGumpPositionAlias(gumpId, static_cast<uint32_t>(n[0]));
    }
    return true;
}

// Skips Place and its bounds, since no Builder exists after construction. The gump owns the
// element; the returned pointer is only for the caller's use.
CGenericGumpElement* CGenericGump::AddCaptionElement(std::u16string_view text) {
    auto* e = new CGenericGumpElement(kGumpText);
    e->art = -1;
    e->text.assign(text);
    e->gump = this;
    PlaceCaption(*e);
    AppendTopLevel(e);
    return e;
}

void CGenericGump::PlaceCaption(CGenericGumpElement& caption) {
    int32_t w, h, third;
    {
        GumpTextStyle style;
        UnicodeFont::MeasureText(caption.text, w, h, third);
    }
    // A text measured as 92 by 16 gets a box of 100 by 20, placed at x 155 - 50 = 105 and y 165 -
    // 10 = 155.
    caption.width = w + 8;
    caption.height = h + 4;
    caption.x = 155 - caption.width / 2;
    caption.y = 165 - caption.height / 2;
}
