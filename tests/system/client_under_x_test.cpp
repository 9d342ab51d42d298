// The real program under a private X server: it starts on a data set of qm-mkdata, quietly (no
// sound card needed, nothing on standard error), shows its window, ends with status 0 when the
// window is closed (leak checking included, as its CTest entry runs it), and leaves its
// settings written. Runs under Xvfb (its own CTest entry); elsewhere it is skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"
#include "tests/system/child_process.h"

// X11's macros (None, Bool, Status) would break the test framework's own names: last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

bool HasRealVideo() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* x = std::getenv("DISPLAY");
    return x && *x && !(driver && std::strcmp(driver, "dummy") == 0);
}

std::string WindowName(Display* display, Window window) {
    XTextProperty property;
    std::string name;
    if (XGetWMName(display, window, &property) && property.value) {
        name.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return name;
}

Window FindWindowNamed(Display* display, Window root, const std::string& name) {
    Window parent = 0, rootReturn = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
        return 0;
    }
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        if (WindowName(display, children[i]).rfind(name, 0) == 0) {
            found = children[i];
        } else {
            found = FindWindowNamed(display, children[i], name);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

// The client's window can be replaced while it starts (SDL makes a new one when its renderer needs
// another visual), so a request can name a window that has just gone. Such errors are expected:
// the test finds the window again instead of letting Xlib end the process.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

Window FindClientWindow(Display* display) {
    return FindWindowNamed(display, DefaultRootWindow(display), "Quillmoor Online");
}

// How many pixels of the window's top-left 640x480 are not black.
int CountLitPixels(Display* display, Window window) {
    XSync(display, False);
    XImage* image = XGetImage(display, window, 0, 0, 640, 480, AllPlanes, ZPixmap);
    if (!image) {
        return 0;
    }
    int lit = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            lit += (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
        }
    }
    XDestroyImage(image);
    return lit;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(ClientUnderX, ShowsItsWindowAndEndsWithItsSettingsWrittenWhenClosed) {
    if (!HasRealVideo()) {
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    }
    testkit::TempUserDirs user;
    testkit::TempDir data;
    const std::string dir = (data.Path() / "data").string();
    {
        systemtest::ChildProcess mkdata({QM_MKDATA, dir}, {}, data.Path());
        ASSERT_EQ(mkdata.Wait(60s), 0) << "qm-mkdata: " << mkdata.Errors();
    }
    // The shipped settings of a fresh installation: the first start writes the user's own.
    data.WriteText("data/qm.cfg", "ClientFirstLaunch=on\r\n");

    // As a user starts it: the audio driver is the client's own choice (this machine has no
    // sound card).
    systemtest::ChildProcess client({QM_PROGRAM, "-r", dir}, {{"SDL_AUDIODRIVER", std::nullopt}},
                                    data.Path());
    ASSERT_TRUE(client.Started());

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetErrorHandler(IgnoreXError);
    Window window = 0;
    for (int i = 0; i < 400 && !window; ++i) {
        std::this_thread::sleep_for(50ms);
        window = FindClientWindow(display);
        ASSERT_FALSE(client.HasEnded()) << "qm ended before its window: " << client.Errors();
    }
    ASSERT_NE(window, 0u) << "no window named \"Quillmoor Online\"";
    // The main loop draws the main menu's picture into the window (a loaded machine may take
    // a while: the limit is generous).
    int lit = 0;
    for (int i = 0; i < 400 && lit < 640 * 480 / 2; ++i) {
        std::this_thread::sleep_for(50ms);
        window = FindClientWindow(display);
        lit = window ? CountLitPixels(display, window) : 0;
    }
    ASSERT_NE(window, 0u) << "the window went away";
    EXPECT_GE(lit, 640 * 480 / 2) << "the main menu is not shown";

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
    EXPECT_EQ(client.Wait(30s), 0) << client.Errors();
    XCloseDisplay(display);
    EXPECT_EQ(client.Errors(), "") << "a start is quiet";

    const std::string settings = ReadFile(user.ConfigHome() / "quillmoor" / "qm.cfg");
    EXPECT_NE(settings.find("ClientFirstLaunch=no"), std::string::npos) << settings;
    EXPECT_NE(settings.find("GamePlayWindowSize=800x600"), std::string::npos) << settings;
}

}  // namespace
