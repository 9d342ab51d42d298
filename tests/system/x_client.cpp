/*
 * Finds a window in the X server's tree by the start of its title, asks it to close, and copies
 * its pixels into RGB images for the glyph and pixel checks. A failed capture is a black image,
 * not an error, so the checks simply find nothing lit. ReadGlyphText reads characters at a known
 * place, while FindGlyphText searches the whole shot. IgnoreXError takes effect once a caller
 * installs it as Xlib's error handler.
 */
#include "tests/system/x_client.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include <X11/Xutil.h>

#include "testkit/ascii_glyphs.h"

namespace systemtest {

bool HasRealVideo() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* x = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none. An unset SDL_VIDEODRIVER is accepted, and its null test
    // must come before strcmp.
    return x && *x && !(driver && std::strcmp(driver, "dummy") == 0);
}

namespace {

std::string WindowName(Display* display, Window window) {
    XTextProperty property;
    std::string name;
    if (XGetWMName(display, window, &property) && property.value) {
        name.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return name;
}

Window FindWindowUnder(Display* display, Window root, const std::string& name) {
    Window parent = 0, rootReturn = 0, *children = nullptr;
    unsigned count = 0;
    // A window that went away during the search yields 0 here, and the caller's loop goes on with
    // the next sibling.
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
        return 0;
    }
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        // rfind from position 0 is a prefix test. A child's own title is tried before its
        // descendants, so the outermost match on a branch wins; the root's title is not looked at.
        if (WindowName(display, children[i]).rfind(name, 0) == 0) {
            found = children[i];
        } else {
            found = FindWindowUnder(display, children[i], name);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

}  // namespace

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

void AskToClose(Display* display, Window window) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    // The delete request travels as the first data word of a WM_PROTOCOLS message, and format 32
    // makes the data be read as longs. XSendEvent merely queues it, hence the flush; nothing waits
    // for the window to go.
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
}

Window FindWindowNamed(Display* display, const std::string& name) {
    return FindWindowUnder(display, DefaultRootWindow(display), name);
}

Window FindClientWindow(Display* display) {
    return FindWindowNamed(display, "Quillmoor Online");
}

namespace {

testkit::RgbImage CaptureSize(Display* display, Window window, int width, int height) {
    testkit::RgbImage shot{width, height,
                           std::vector<uint8_t>(static_cast<size_t>(width) * height * 3, 0)};
    // Requests already queued are carried out before the pixels are read.
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) {
        return shot;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* out = &shot.rgb[(static_cast<size_t>(y) * width + x) * 3];
            // This expects 8-bit channels with red on top: 0x102030 becomes 16, 32, 48.
            out[0] = static_cast<uint8_t>(pixel >> 16);
            out[1] = static_cast<uint8_t>(pixel >> 8);
            out[2] = static_cast<uint8_t>(pixel);
        }
    }
    XDestroyImage(image);
    return shot;
}

}  // namespace

testkit::RgbImage Capture(Display* display, Window window) {
    return CaptureSize(display, window, 640, 480);
}

testkit::RgbImage CaptureWhole(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width <= 0 ||
        attributes.height <= 0)
        return CaptureSize(display, window, 640, 480);
    return CaptureSize(display, window, attributes.width, attributes.height);
}

std::string ReadGlyphText(const testkit::RgbImage& shot, int x, int y, int scale, int count,
                          const uint8_t (&ink)[3]) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::array<uint8_t, testkit::kGlyphRows> rows{};
        for (int r = 0; r < testkit::kGlyphRows; ++r) {
            for (int c = 0; c < testkit::kGlyphColumns; ++c) {
                // Characters are 6 cells apart, 5 of shape and a gap. At scale 2 from x 10, the
                // second character's first cell is sampled at 10 + 12 + 1 = 23.
                const uint8_t* p =
                    shot.At(x + (i * 6 + c) * scale + scale / 2, y + r * scale + scale / 2);
                bool inked = std::abs(p[0] - ink[0]) <= 24 && std::abs(p[1] - ink[1]) <= 24 &&
                             std::abs(p[2] - ink[2]) <= 24;
                // The leftmost column goes into the highest of the shape's bits, the layout
                // AsciiGlyphRows is compared in.
                rows[r] |= static_cast<uint8_t>(inked << (testkit::kGlyphColumns - 1 - c));
            }
        }
        char read = '?';
        // The loop runs on after a match, so of two characters with one shape the later would be
        // read.
        for (char ch = 0x20; ch < 0x7F; ++ch) {
            if (testkit::AsciiGlyphRows(ch) == rows) {
                read = ch;
            }
        }
        text += read;
    }
    return text;
}

bool FindGlyphText(const testkit::RgbImage& shot, const std::string& text,
                   const uint8_t (&ink)[3]) {
    auto inked = [&](int x, int y) {
        const uint8_t* p = shot.At(x, y);
        return std::abs(p[0] - ink[0]) <= 24 && std::abs(p[1] - ink[1]) <= 24 &&
               std::abs(p[2] - ink[2]) <= 24;
    };
    auto drawnAt = [&](int x, int y) {
        for (size_t i = 0; i < text.size(); ++i) {
            const std::array<uint8_t, testkit::kGlyphRows> rows = testkit::AsciiGlyphRows(text[i]);
            for (int r = 0; r < testkit::kGlyphRows; ++r) {
                for (int c = 0; c < testkit::kGlyphColumns; ++c) {
                    const bool want = (rows[r] >> (testkit::kGlyphColumns - 1 - c)) & 1;
                    // Blank cells must be free of ink too, or a solid block of ink would match any
                    // text. The gap column between characters is not tested.
                    if (inked(x + static_cast<int>(i) * 6 + c, y + r) != want)
                        return false;
                }
            }
        }
        return true;
    };
    const int width = static_cast<int>(text.size()) * 6;
    for (int y = 0; y + testkit::kGlyphRows <= shot.height; ++y) {
        for (int x = 0; x + width <= shot.width; ++x) {
            if (drawnAt(x, y))
                return true;
        }
    }
    return false;
}

int CountLitPixels(const testkit::RgbImage& shot) {
    int lit = 0;
    for (size_t p = 0; p < shot.rgb.size(); p += 3) {
        // One non-zero channel is enough to count a pixel as lit.
        lit += (shot.rgb[p] | shot.rgb[p + 1] | shot.rgb[p + 2]) != 0;
    }
    return lit;
}

}  // namespace systemtest
