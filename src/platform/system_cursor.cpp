/*
 * Shows or hides the mouse pointer through SDL and turns a 16-bit image into a colour cursor. Two
 * file-wide variables carry the state: the visibility last asked for, and the image cursor this
 * code owns. Setting a new image or resetting to the default arrow frees the cursor held before.
 */
#include "platform/system_cursor.h"

#include <SDL.h>

#include <vector>

#include "platform/display.h"

namespace platform {

namespace {

SDL_Cursor* g_cursor = nullptr;
bool g_shown = true;

}  // namespace

void ShowSystemCursor(bool show) {
    g_shown = show;
    // The request is remembered even without SDL video, where no SDL call is made.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    }
}

bool IsSystemCursorShown() {
    return g_shown;
}

bool SetColorCursor(std::span<const uint16_t> pixels, int32_t width, int32_t height, bool rgb565,
                    int32_t hotX, int32_t hotY) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || width <= 0 || height <= 0 ||
        pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return false;
    }
    PixelFormat16 format = rgb565 ? PixelFormat16::Rgb565 : PixelFormat16::Rgb555;
    std::vector<uint32_t> argb(pixels.size());
    for (size_t i = 0; i < argb.size(); ++i) {
        argb[i] = pixels[i] ? 0xFF000000u | PixelToXrgb(pixels[i], format) : 0;
    }
    // The surface borrows the memory of argb rather than copying it, so the vector must outlive
    // the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return false;
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    if (!cursor) {
        return false;
    }
    SDL_SetCursor(cursor);
    // The old cursor is freed after the new one is in place, so the pointer in use is not
    // destroyed.
    if (g_cursor) {
        SDL_FreeCursor(g_cursor);
    }
    g_cursor = cursor;
    return true;
}

void ResetColorCursor() {
    if (g_cursor) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(g_cursor);
        g_cursor = nullptr;
    }
}

}  // namespace platform
