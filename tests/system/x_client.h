// What the system tests that look at the real program's window share: whether an X server is
// there, finding the client's window by its title, and reading its pixels back.
#pragma once

#include "testkit/png_image.h"

// X11's macros (None, Bool, Status) would break the test framework's own names: last.
#include <X11/Xlib.h>

namespace systemtest {

// An X display is named and SDL is not told to use its dummy driver.
bool HasRealVideo();
// The first window whose title starts with "Quillmoor Online", or 0.
Window FindClientWindow(Display* display);
// The client's window can be replaced while it starts (SDL makes a new one when its renderer
// needs another visual), so a request can name a window that has just gone. Such errors are
// expected: the tests find the window again instead of letting Xlib end the process.
int IgnoreXError(Display*, XErrorEvent*);
// The window's top-left 640x480 (all black when it cannot be read).
testkit::RgbImage Capture(Display* display, Window window);
// The whole window at its present size (640x480 black when it cannot be read).
testkit::RgbImage CaptureWhole(Display* display, Window window);
int CountLitPixels(const testkit::RgbImage& shot);

}  // namespace systemtest
