// The icon a window shows on the desktop, read back from the X server for the tests that look
// at real windows: _NET_WM_ICON's width, height and 0xAARRGGBB pixels; empty when it has none.
#pragma once

#include <vector>

// X11's macros (None, Bool, Status) would break the test framework's own names: last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace testx {

inline std::vector<unsigned long> ReadWindowIcon(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 16,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        out.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return out;
}

}  // namespace testx
