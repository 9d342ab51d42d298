// The main window's record: the game area's place in the window, the window's place and size
// and whether it was maximized.
#include <algorithm>

#include "app/shell/main_window.h"
#include "gfx/draw/back_buffer.h"
#include "gump/core/gump_frame.h"
#include "gump/desktop/desktop_files.h"
#include "gump/desktop/desktop_records.h"
#include "platform/desktop.h"

namespace {

// The smallest game view; a back buffer never gets smaller than it.
constexpr int32_t kSmallestViewWidth = 640;
constexpr int32_t kSmallestViewHeight = 480;

bool g_geometryPending = false;

}  // namespace

bool IsWindowGeometryPending() {
    return g_geometryPending;
}

void SetWindowGeometryPending(bool pending) {
    g_geometryPending = pending;
}

void ApplyMainWindowRecord(int32_t offsetX, int32_t offsetY, int32_t left, int32_t top,
                           int32_t width, int32_t height, bool maximize) {
    int32_t screenWidth = 0, screenHeight = 0;
    if (!platform::GetDesktopSize(screenWidth, screenHeight)) {
        screenWidth = GetBackBufferWidth();
        screenHeight = GetBackBufferHeight();
    }
    // The record holds the view's size; on the desktop the window is that times its scale.
    const int32_t scale = std::max(1, GetMainWindowScale());
    width =
        std::clamp(width, kSmallestViewWidth, std::max(screenWidth / scale, kSmallestViewWidth));
    height = std::clamp(height, kSmallestViewHeight,
                        std::max(screenHeight / scale, kSmallestViewHeight));
    SetBackBufferSize(width, height);
    ResetScreenDC();
    if (IsFullScreenActive()) {
        SetGameAreaOffset(0, 0);
        return;
    }
    // The game area lies inside the back buffer, and the window on the desktop.
    SetGameAreaOffset(std::clamp(offsetX, 0, std::max(0, width - GetScreenWidth())),
                      std::clamp(offsetY, 0, std::max(0, height - GetScreenHeight())));
    SetMainWindowRect(std::clamp(left, 0, std::max(0, screenWidth - width * scale)),
                      std::clamp(top, 0, std::max(0, screenHeight - height * scale)), width,
                      height);
    if (maximize) {
        MaximizeMainWindow();
    }
    g_geometryPending = false;
}
