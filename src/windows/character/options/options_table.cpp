/*
 * Reads a string table into page titles, descriptions and one flat list of typed items in a single
 * forward pass. The cursor n starts at entry 1 and moves four entries past a page heading and two
 * past an item, so the entries must keep that grouping. A heading sets the page number that later
 * items carry, which is why an item is accepted only once a heading has been read. The marker text
 * of an item picks its kind, and small helpers cut the range, the choices or the label out of the
 * text.
 */
#include "windows/character/options/options_table.h"

#include <string_view>

#include "app/language/cliloc.h"
#include "app/language/string_table.h"
#include "app/report/report.h"

namespace {

struct Marker {
    std::u16string_view text;
    OptionKind kind;
};

// Matched as prefixes, in this order and case-sensitively, unlike "##", "#TAB" and "#END". A new
// text that begins with one of these must stand before it, or the shorter one wins.
constexpr Marker kMarkers[] = {
    {u"#CHECKBOX", OptionKind::Checkbox}, {u"#COLOR", OptionKind::Color},
    {u"#HUE", OptionKind::Hue},           {u"#SLIDER", OptionKind::Slider},
    {u"#RADIO", OptionKind::Radio},       {u"#UNIFONT", OptionKind::Font},
    {u"#DUMMY", OptionKind::Label},
};

// Folds only a to z, so "#end" equals "#END" while accented letters must match exactly.
bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i], y = b[i];
        if (x >= u'a' && x <= u'z') {
            x = static_cast<char16_t>(x - 32);
        }
        if (y >= u'a' && y <= u'z') {
            y = static_cast<char16_t>(y - 32);
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

// The decimal digits from `from` on, up to the first non-digit; saturates far below overflow.
int32_t ReadNumber(std::u16string_view text, size_t from) {
    int64_t value = 0;
    for (size_t i = from; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // The value entering a step is at most 1,000,000,000, so ten times it plus 9 fits in 64
        // bits and the result fits in int32_t. No digits at all give 0.
        value = std::min<int64_t>(value * 10 + (text[i] - u'0'), 1'000'000'000);
    }
    return static_cast<int32_t>(value);
}

// The digits between "[" and "-" and between "-" and "]"; both 0 without them.
void ReadRange(std::u16string_view marker, int32_t& minimum, int32_t& maximum) {
    minimum = maximum = 0;
    const size_t open = marker.find(u'[');
    if (open == std::u16string_view::npos) {
        return;
    }
    // For "#SLIDER[10-200]" the reading stops at the dash with 10, then starts again behind it and
    // stops at the bracket with 200. Without a dash the maximum stays 0.
    minimum = ReadNumber(marker, open + 1);
    const size_t dash = marker.find(u'-', open);
    if (dash != std::u16string_view::npos) {
        maximum = ReadNumber(marker, dash + 1);
    }
}

// "[a|b|c]" gives three choices, "[a||b]" keeps the empty one in the middle, and "[]" gives one
// empty choice. Only a marker without "[" gives an empty list.
std::vector<std::u16string> ReadChoices(std::u16string_view marker) {
    std::vector<std::u16string> choices;
    const size_t open = marker.find(u'[');
    if (open == std::u16string_view::npos) {
        return choices;
    }
    size_t close = marker.find(u']', open);
    if (close == std::u16string_view::npos) {
        // Without a closing bracket the list runs to the end of the marker.
        close = marker.size();
    }
    std::u16string_view list = marker.substr(open + 1, close - open - 1);
    while (choices.size() < kMaxRadioChoices) {
        const size_t bar = list.find(u'|');
        // When no bar is left, bar is npos and substr takes the whole remainder, so the last
        // choice needs no case of its own.
        choices.emplace_back(list.substr(0, bar));
        if (bar == std::u16string_view::npos) {
            break;
        }
        list.remove_prefix(bar + 1);
    }
    return choices;
}

std::u16string LabelText(std::u16string_view label) {
    if (!label.empty() && label[0] == u'#') {
        // "#3000" asks for string 3000; "#" without digits asks for string 0.
        return ClilocText(static_cast<uint32_t>(ReadNumber(label, 1)), true);
    }
    return std::u16string(label);
}

}  // namespace

OptionsTable ParseOptionsTable(const CStringTable& table) {
    OptionsTable out;
    if (const CWString* first = table.GetString(0)) {
        out.restartMessage = first->View();
    }
    auto text = [&table](uint32_t n) -> const CWString* { return table.GetString(n); };
    // -1 means that no page is open yet; it is never used as an index, because items are refused
    // until a heading replaces it.
    int32_t tab = -1;
    const char* fault = nullptr;
    uint32_t n = 1;
    // Each round either advances n or leaves the loop, so the reading ends.
    while (!fault) {
        const CWString* entry = text(n);
        if (!entry || EqualsNoCase(entry->View(), u"#END")) {
            break;
        }
        if (EqualsNoCase(entry->View(), u"##")) {
            const CWString* head = text(n + 1);
            const std::u16string_view h = head ? head->View() : std::u16string_view{};
            // The length is tested first because h[4] is read next. Exactly one digit counts,
            // which keeps tab within 0 to 9 and so inside the page arrays: "#TAB12" opens page 1.
            if (h.size() < 5 || !EqualsNoCase(h.substr(0, 4), u"#TAB") || h[4] < u'0' ||
                h[4] > u'9') {
                fault = "a page heading without a page digit";
                break;
            }
            tab = h[4] - u'0';
            const CWString* title = text(n + 2);
            const CWString* description = text(n + 3);
            // A missing title or description becomes an empty string. A second heading for the
            // same digit overwrites both, while the items already read for that page stay.
            out.titles[tab] = title ? title->View() : std::u16string_view{};
            out.descriptions[tab] = description ? description->View() : std::u16string_view{};
            n += 4;
            continue;
        }
        const CWString* markerEntry = text(n + 1);
        if (tab < 0) {
            fault = "an item before the first page";
            break;
        }
        // A missing marker becomes an empty text, which matches no prefix and so ends as an
        // unknown marker.
        const std::u16string_view marker = markerEntry ? markerEntry->View() : u"";
        const Marker* found = nullptr;
        for (const Marker& m : kMarkers) {
            if (marker.starts_with(m.text)) {
                found = &m;
                break;
            }
        }
        if (!found) {
            fault = "an unknown item marker";
            break;
        }
        OptionEntry item;
        item.tab = tab;
        item.kind = found->kind;
        const size_t percent = marker.find(u'%');
        if (percent != std::u16string_view::npos) {
            // The key is everything after the first "%"; a marker without one leaves it empty.
            item.key = marker.substr(percent + 1);
        }
        if (item.kind == OptionKind::Slider) {
            ReadRange(marker, item.minimum, item.maximum);
        } else if (item.kind == OptionKind::Radio) {
            item.choices = ReadChoices(marker);
        }
        item.label = LabelText(entry->View());
        out.entries.push_back(std::move(item));
        n += 2;
    }
    if (fault) {
        out.malformed = true;
        // n moves only after a group has been read completely, so here it still names the first
        // entry of the faulty group.
        ReportError("The options table stops at entry %u: %s.", n, fault);
    }
    return out;
}
