// Counts the frames the client presents, as the X server sees them: the server's DAMAGE
// extension reports each drawing into the client's window, and a presented frame is one put of
// the whole picture. The count comes from the server, not from the client's own bookkeeping.
#pragma once

#include <string>

// X11's macros (None, Bool, Status) would break the test framework's own names: last.
#include <X11/Xlib.h>

namespace systemtest {

class PresentedFrames {
public:
    PresentedFrames() = default;
    ~PresentedFrames();
    PresentedFrames(const PresentedFrames&) = delete;
    PresentedFrames& operator=(const PresentedFrames&) = delete;

    // Watches `window` over a connection of its own; false with `error` set when the server
    // has no DAMAGE extension or the window cannot be watched.
    bool Watch(Window window, std::string& error);
    // The drawings into the window reported since Watch.
    long Count();

private:
    Display* display_ = nullptr;
};

}  // namespace systemtest
