/*
 * Renders each label once into a pixel buffer of its measured size and links the result to the
 * window as a picture. The picture carries the page tag, so COptionsGump::Draw shows it only while
 * that tag is the active one.
 */
#include "windows/character/options/option_labels.h"

#include <vector>

#include "gfx/text/unicode_text.h"
#include "gump/core/display_colour.h"
#include "gump/dialogs/dumb_gump.h"
#include "windows/character/options/option_items.h"
#include "windows/character/options/options_gump.h"

void PlaceOptionLabels(COptionsGump& window, int32_t page,
                       std::span<const std::pair<int32_t, int32_t>> places) {
    const std::vector<COptionItem*> items = window.PageItems(page);
    OptionTextScope text;
    for (size_t i = 0; i < items.size() && i < places.size(); ++i) {
        const std::u16string& label = items[i]->label;
        int32_t w = 0, h = 0, third = 0;
        UnicodeFont::MeasureText(label, w, h, third);
        // A label that measures to nothing gets no picture but still uses up its place, so later
        // labels stay aligned with theirs.
        if (w <= 0 || h <= 0) {
            continue;
        }
        std::vector<uint16_t> pixels(static_cast<size_t>(w) * h, 0);
        UnicodeFont::DrawText(pixels.data(), w, label, 0, 0, ToDisplayColour(kOptionTextColour),
                              {0, 0, w, h});
        auto* picture = new CDumbGump(places[i].first, places[i].second, 0, w, h, 0, pixels, -1);
        picture->page = static_cast<uint8_t>(page);
        picture->Link(&window);
    }
}
