// Outside HTML through the whole document: parse, measure, render with a caret and a selection,
// follow links and ask the editing geometry, over a font of solid glyphs (ASCII and a few CJK
// units) written to a temporary data directory once.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "gump/html/html_document.h"
#include "solid_unicode_font.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzfont::StartWithFonts("qm-fuzz-html-");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) {
        return 0;
    }
    const uint32_t mode = data[0] | (data[1] << 8);
    const int32_t width = 1 + data[2];
    const bool wide = data[3] & 1;
    std::u16string text;
    if (wide) {
        for (size_t i = 4; i + 1 < size; i += 2) {
            text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
        }
    } else {
        text.assign(data + 4, data + size);
    }

    CHtmlDocument d(text, mode, 0x7FFF);
    if (d.runs.size() > kHtmlMaxRuns || d.links.size() > kHtmlMaxLinks ||
        d.title.size() > kHtmlMaxTitle) {
        std::abort();
    }
    int32_t w = 0, h = 0;
    d.Measure(width, w, h, data[3] >> 4, data[3] >> 6, data[3] & 2);
    if (w < 0 || h < 0) {
        std::abort();
    }
    const int32_t pitch = width, rows = 1 + (data[2] >> 2);
    std::vector<uint16_t> pixels(static_cast<size_t>(pitch) * rows);
    const int32_t caret = static_cast<int32_t>(size % 37) - 1;
    const int32_t selection = static_cast<int32_t>(size % 53) - 1;
    const Rect clip{-5, 3, pitch + 7, rows - 2};
    d.Render(pixels.data(), pitch, rows, (data[3] & 4) ? &clip : nullptr, data[1] % 40, caret,
             selection, data[3] & 8);
    for (const HtmlLink& link : d.links) {
        if (link.hotRects.size() > kHtmlMaxHotRects) {
            std::abort();
        }
    }
    std::u16string reference;
    for (int32_t y = 0; y < rows; y += 7) {
        for (int32_t x = 0; x < pitch; x += 5) {
            d.FollowLink(x, y, reference);
        }
    }
    const Rect area{2, 2, pitch - 2, rows};
    const int32_t index = d.CharIndexAtPoint(data[2] % 50, data[0] % 60, area, data[1] % 30);
    int32_t cx = 0, cy = 0;
    d.CaretPosition(index < 0 ? caret : index, cx, cy, area, 0);
    // Followed links stay in the program-wide list; each input starts without them.
    ShutdownHtmlVisitedLinks();
    return 0;
}
