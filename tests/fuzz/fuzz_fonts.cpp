// Outside bytes as "fonts.mul", then text drawn and measured with every slot it filled.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "gfx/text/ascii_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadAsciiFontsFrom({data, size});
    std::vector<uint16_t> target(128 * 64);
    const Rect clip{0, 0, 128, 64};
    std::string_view text("Wrap me \xE9 and measure me, please.");
    for (int font = 0; font < kAsciiFontCount; ++font) {
        if (!CheckFontPresent(font))
            continue;
        // The clip is the buffer: glyphs of any size must stay inside it.
        DrawAsciiTextWrapped(-4, -6, font, 3, text, 40, target.data(), 128, clip, 2, 0, true);
        DrawAsciiTextEllipsis(2, 30, font, 0, text, target.data(), 128, clip);
        int w = 0, h = 0, a = 0;
        MeasureAsciiTextWrapped(font, text, 50, w, h, a, 1);
        int x = 0, y = 0;
        GetAsciiCaretPosition(font, 9, text, 30, x, y);
        FitAsciiTextToBox(font, text, 30, 20, 20);
    }
    FreeAsciiFonts();
    return 0;
}
