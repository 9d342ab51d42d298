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

// The system's busy pointer in place of the normal one while start-up runs, and back.
void ShowBusyCursor(bool busy);

}  // namespace platform
