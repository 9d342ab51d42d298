/*
 * Outlines rendered text in place in one pass, treating 0 as empty and key as outline already
 * drawn.
 */
#include "windows/world/overlays/text_outline.h"

#include <cstddef>

void AddTextOutline(uint16_t* pixels, int32_t width, int32_t height, uint16_t key) {
    if (!pixels || height <= 2 || width <= 2) {
        return;
    }
    static constexpr int kSteps[8][2] = {{0, -1}, {1, -1}, {1, 0},  {1, 1},
                                         {0, 1},  {-1, 1}, {-1, 0}, {-1, -1}};
    // Staying one pixel inside the block keeps all eight neighbours within the buffer, so text
    // touching the edge gets no outline from its edge pixels.
    for (int32_t y = 1; y < height - 1; ++y) {
        for (int32_t x = 1; x < width - 1; ++x) {
            const uint16_t p = pixels[static_cast<size_t>(y) * width + x];
            if (p == 0 || p == key) {
                continue;
            }
            for (const auto& step : kSteps) {
                uint16_t& n = pixels[static_cast<size_t>(y + step[1]) * width + (x + step[0])];
                if (n == 0) {
                    n = key;
                }
            }
        }
    }
}
