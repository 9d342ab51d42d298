// The window system as a whole: started on first use, the desktop's size and colour depth, and
// the busy pointer shown while the program starts.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Starts the window system unless it runs; false when there is no display to talk to. Only a
// driver that shows its windows is taken, unless SDL_VIDEODRIVER names one (the tests' dummy
// driver, for one).
bool InitVideo();
// Why the last InitVideo failed, for the user; empty after a success.
std::string_view VideoFailureReason();
// Ends it again when InitVideo started it; every window must be closed first.
void ShutdownVideo();

// The desktop's size in pixels and its colour depth in bits per pixel; false (and nothing
// written), or 0, when the window system cannot tell.
bool GetDesktopSize(int32_t& width, int32_t& height);
int32_t GetDesktopBitsPerPixel();

// The part of the desktop a window may take (the desktop less its panels and bars); false when
// the window system cannot tell.
struct DesktopArea {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
};
bool GetUsableDesktopArea(DesktopArea& area);

// Room a window manager's frame and title bar take around a window's client area. Side frames
// are thin or none with most window managers, and one off the desktop's edge hides nothing.
constexpr int32_t kWindowFrameRoomWidth = 0;
constexpr int32_t kWindowFrameRoomHeight = 64;
// Above the client area, for the title bar.
constexpr int32_t kWindowTitleRoom = 48;

// The largest whole factor by which a client area of clientWidth x clientHeight, with the
// frame's room, fits an area of areaWidth x areaHeight; at least 1.
int32_t WindowScaleToFit(int32_t areaWidth, int32_t areaHeight, int32_t clientWidth,
                         int32_t clientHeight);
// Where a client area of width x height lies in the area: centred, with the title bar's room
// above it when the area has it, and at the area's corner when it does not fit.
void PlaceWindowInArea(const DesktopArea& area, int32_t width, int32_t height, int32_t& x,
                       int32_t& y);

// The system's busy pointer in place of the normal one while start-up runs, and back.
void ShowBusyCursor(bool busy);

}  // namespace platform
