#include "platform/desktop.h"

#include <SDL.h>

namespace platform {
namespace {

bool g_ownsVideo = false;
SDL_Cursor* g_busyCursor = nullptr;

}  // namespace

bool InitVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    g_ownsVideo = true;
    return true;
}

void ShutdownVideo() {
    if (!g_ownsVideo) {
        return;
    }
    if (g_busyCursor) {
        SDL_FreeCursor(g_busyCursor);
        g_busyCursor = nullptr;
    }
    g_ownsVideo = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GetDesktopSize(int32_t& width, int32_t& height) {
    SDL_Rect bounds;
    if (!InitVideo() || SDL_GetDisplayBounds(0, &bounds) != 0) {
        return false;
    }
    width = bounds.w;
    height = bounds.h;
    return true;
}

int32_t GetDesktopBitsPerPixel() {
    SDL_DisplayMode mode;
    if (!InitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return 0;
    }
    return static_cast<int32_t>(SDL_BITSPERPIXEL(mode.format));
}

void ShowBusyCursor(bool busy) {
    if (!InitVideo()) {
        return;
    }
    if (busy) {
        if (!g_busyCursor) {
            g_busyCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAITARROW);
        }
        if (g_busyCursor) {
            SDL_SetCursor(g_busyCursor);
        }
    } else {
        SDL_SetCursor(SDL_GetDefaultCursor());
    }
}

}  // namespace platform
