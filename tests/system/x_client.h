// What the system tests that look at the real program's window share: whether an X server is
// there, finding the client's window by its title, and reading its pixels back.
#pragma once

#include <string>

#include "testkit/png_image.h"

// X11's macros (None, Bool, Status) would break the test framework's own names: last.
#include <X11/Xlib.h>

namespace systemtest {

// An X display is named and SDL is not told to use its dummy driver.
bool HasRealVideo();
// The first window whose title starts with `name`, or 0.
Window FindWindowNamed(Display* display, const std::string& name);
// The first window whose title starts with "Quillmoor Online", or 0.
Window FindClientWindow(Display* display);
// The client's window can be replaced while it starts (SDL makes a new one when its renderer
// needs another visual), so a request can name a window that has just gone. Such errors are
// expected: the tests find the window again instead of letting Xlib end the process.
int IgnoreXError(Display*, XErrorEvent*);
// Sends the window the window manager's close request (what its close button sends).
void AskToClose(Display* display, Window window);
// The window's top-left 640x480 (all black when it cannot be read).
testkit::RgbImage Capture(Display* display, Window window);
// The whole window at its present size (640x480 black when it cannot be read).
testkit::RgbImage CaptureWhole(Display* display, Window window);
int CountLitPixels(const testkit::RgbImage& shot);
// Reads `count` characters drawn in the 5x7 shapes at `scale` from (x, y): each shape cell is
// ink when its middle pixel is within 24 of `ink` in every channel; a cell pattern that is no
// printable character reads as '?'.
std::string ReadGlyphText(const testkit::RgbImage& shot, int x, int y, int scale, int count,
                          const uint8_t (&ink)[3]);
// Whether `text` is drawn anywhere in the shot in the 5x7 shapes at scale 1 in `ink`.
bool FindGlyphText(const testkit::RgbImage& shot, const std::string& text, const uint8_t (&ink)[3]);

}  // namespace systemtest
