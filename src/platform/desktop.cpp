#include "platform/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace platform {
namespace {

bool g_ownsVideo = false;
SDL_Cursor* g_busyCursor = nullptr;
std::string g_videoFailure;

// Drivers that show nothing to anyone. SDL falls back to them when no display opens, and a
// client running unseen would hold its instance lock for ever; they serve only when the
// environment names them (as the tests do).
bool IsInvisibleDriver(std::string_view name) {
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

bool EnvironmentNamesDriver() {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    return named && *named;
}

// Tries each driver that shows a window, in SDL's order; the reasons of those that fail are
// kept for the user.
bool InitVisibleDriver() {
    std::string reasons;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || IsInvisibleDriver(name)) {
            continue;
        }
        // Without a runtime directory there is no Wayland socket to find, and the Wayland
        // library would only say so on standard error.
        if (std::string_view(name) == "wayland" && !std::getenv("XDG_RUNTIME_DIR")) {
            reasons += reasons.empty() ? "" : "; ";
            reasons += "wayland: XDG_RUNTIME_DIR is not set";
            continue;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
        const bool opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (opened) {
            return true;
        }
        reasons += reasons.empty() ? "" : "; ";
        reasons += name;
        reasons += ": ";
        reasons += SDL_GetError();
    }
    const char* display = std::getenv("DISPLAY");
    std::string failure = display && *display
                              ? "DISPLAY " + std::string(display) + " does not answer"
                              : std::string("DISPLAY is not set");
    g_videoFailure = failure + "; " + (reasons.empty() ? "no video driver is built in" : reasons);
    return false;
}

}  // namespace

bool InitVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        return true;
    }
    if (EnvironmentNamesDriver()) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            g_videoFailure = SDL_GetError();
            return false;
        }
    } else if (!InitVisibleDriver()) {
        return false;
    }
    g_videoFailure.clear();
    g_ownsVideo = true;
    return true;
}

std::string_view VideoFailureReason() {
    return g_videoFailure;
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

bool GetUsableDesktopArea(DesktopArea& area) {
    SDL_Rect bounds;
    if (!InitVideo() || SDL_GetDisplayUsableBounds(0, &bounds) != 0 || bounds.w <= 0 ||
        bounds.h <= 0) {
        return false;
    }
    area = {bounds.x, bounds.y, bounds.w, bounds.h};
    return true;
}

int32_t WindowScaleToFit(int32_t areaWidth, int32_t areaHeight, int32_t clientWidth,
                         int32_t clientHeight) {
    if (clientWidth <= 0 || clientHeight <= 0) {
        return 1;
    }
    const int32_t across = (areaWidth - kWindowFrameRoomWidth) / clientWidth;
    const int32_t down = (areaHeight - kWindowFrameRoomHeight) / clientHeight;
    return std::max(1, std::min(across, down));
}

void PlaceWindowInArea(const DesktopArea& area, int32_t width, int32_t height, int32_t& x,
                       int32_t& y) {
    x = area.x + std::max(0, (area.width - width) / 2);
    // Short of the title bar's room the window goes as low as it fits, leaving what room there is.
    const int32_t spare = area.height - height;
    y = area.y +
        (spare < kWindowTitleRoom ? std::max(0, spare) : std::max(kWindowTitleRoom, spare / 2));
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
