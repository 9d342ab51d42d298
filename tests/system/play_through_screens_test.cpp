// The real program under a private X server against the test shard over loopback, driven
// through the front-end screens by synthetic input as a player does it: the account name and
// password typed, log in pressed, the shard chosen, the character played. The shard saw the
// client's version and screen reports; the world's first frame is kept as a PNG.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "testkit/png_image.h"
#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"
#include "tests/system/child_process.h"
#include "tests/system/x_client.h"

// X11's macros (None, Bool, Status) would break the test framework's own names: last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class PlayThroughScreens : public ::testing::Test {
protected:
    void TearDown() override {
        if (display)
            XCloseDisplay(display);
    }

    void Send(XEvent& event, long mask) {
        XSendEvent(display, window, True, mask, &event);
        XFlush(display);
        std::this_thread::sleep_for(30ms);
    }
    void Click(int x, int y) {
        XEvent event{};
        event.xbutton.window = window;
        event.xbutton.root = DefaultRootWindow(display);
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.same_screen = True;
        event.xbutton.button = Button1;
        event.type = MotionNotify;
        event.xmotion.x = x;
        event.xmotion.y = y;
        Send(event, PointerMotionMask);
        event.type = ButtonPress;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.button = Button1;
        Send(event, ButtonPressMask);
        event.type = ButtonRelease;
        event.xbutton.state = Button1Mask;
        Send(event, ButtonReleaseMask);
    }
    void Key(KeySym sym) {
        XEvent event{};
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(display);
        event.xkey.same_screen = True;
        event.xkey.keycode = XKeysymToKeycode(display, sym);
        event.type = KeyPress;
        Send(event, KeyPressMask);
        event.type = KeyRelease;
        Send(event, KeyReleaseMask);
    }
    void Type(const std::string& text) {
        for (char c : text)
            Key(XStringToKeysym(std::string(1, c).c_str()));
    }
    // The window as last found (the world's title may no longer begin with the product name).
    testkit::RgbImage Shot() {
        if (Window found = systemtest::FindClientWindow(display))
            window = found;
        return systemtest::Capture(display, window);
    }

    testkit::TempUserDirs user;
    testkit::TempDir data;
    Display* display = nullptr;
    Window window = 0;
};

TEST_F(PlayThroughScreens, LogsInChoosesAShardAndPlaysIntoTheWorld) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    const std::filesystem::path dir = data.Path() / "data";
    {
        systemtest::ChildProcess mkdata({QM_MKDATA, dir.string()}, {}, data.Path());
        ASSERT_EQ(mkdata.Wait(60s), 0) << "qm-mkdata: " << mkdata.Errors();
    }
    std::filesystem::create_directories(data.Path() / "shard");
    systemtest::ChildProcess shard(
        {QM_TESTSHARD, "--data", dir.string(), "--open", "--port", "0", "--ping-port", "0",
         "--client-config", (dir / "login.cfg").string()},
        {}, data.Path() / "shard");
    ASSERT_TRUE(shard.Started());
    for (int i = 0; i < 200 && ReadFile(dir / "login.cfg").empty(); ++i)
        std::this_thread::sleep_for(50ms);
    ASSERT_FALSE(ReadFile(dir / "login.cfg").empty()) << shard.Errors();

    std::filesystem::create_directories(data.Path() / "client");
    systemtest::ChildProcess client(
        {QM_PROGRAM, "-r", dir.string()},
        systemtest::EnvChanges{{"SDL_AUDIODRIVER", std::nullopt},
                               {"QM_REPORT_LOG", (data.Path() / "report.log").string()}},
        data.Path() / "client");
    ASSERT_TRUE(client.Started());
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetErrorHandler(systemtest::IgnoreXError);

    // The splash first (five seconds), then the main menu, drawn and steady.
    for (int i = 0; i < 400 && !window; ++i) {
        std::this_thread::sleep_for(50ms);
        window = systemtest::FindClientWindow(display);
    }
    std::this_thread::sleep_for(6s);
    testkit::RgbImage shot, previous;
    for (int i = 0; i < 600; ++i) {
        std::this_thread::sleep_for(50ms);
        ASSERT_FALSE(client.HasEnded()) << client.Errors();
        window = systemtest::FindClientWindow(display);
        if (!window)
            continue;
        previous = std::move(shot);
        shot = systemtest::Capture(display, window);
        if (systemtest::CountLitPixels(shot) >= 640 * 480 / 2 && shot.rgb == previous.rgb)
            break;
    }
    ASSERT_NE(window, 0u);
    std::this_thread::sleep_for(500ms);

    Click(400, 355);  // the account name field
    Type("alice");
    Click(400, 395);  // the password field
    Type("pw");
    testkit::WritePng(std::filesystem::path(QM_SCREENSHOT_DIR) / "play_login_typed.png", Shot());
    Click(628, 448);  // log in
    std::this_thread::sleep_for(3s);
    testkit::WritePng(std::filesystem::path(QM_SCREENSHOT_DIR) / "play_servers.png", Shot());
    Click(628, 448);  // the server selection's accept arrow: the default shard
    std::this_thread::sleep_for(3s);
    testkit::WritePng(std::filesystem::path(QM_SCREENSHOT_DIR) / "play_characters.png", Shot());
    Click(628, 448);  // the character selection's play arrow
    std::this_thread::sleep_for(1s);

    bool world = false;
    for (int i = 0; i < 200 && !world; ++i) {
        std::this_thread::sleep_for(100ms);
        ASSERT_FALSE(client.HasEnded()) << client.Errors();
        world = shard.Output().find("screen size report") != std::string::npos;
    }
    std::this_thread::sleep_for(1500ms);
    shot = Shot();
    testkit::WritePng(std::filesystem::path(QM_SCREENSHOT_DIR) / "world_first_frame.png", shot);
    ASSERT_TRUE(world) << "shard output: " << shard.Output() << shard.Errors()
                       << "\nclient: " << client.Output() << client.Errors()
                       << ReadFile(data.Path() / "report.log");
    // Land around the player at the middle of the view: hardly a black pixel, many colours.
    ASSERT_GE(shot.width, 320);
    ASSERT_GE(shot.height, 240);
    std::set<uint32_t> colours;
    int black = 0, pixels = 0;
    for (int y = shot.height / 2 - 100; y < shot.height / 2 + 100; ++y) {
        for (int x = shot.width / 2 - 150; x < shot.width / 2 + 150; ++x, ++pixels) {
            const uint8_t* p = shot.At(x, y);
            colours.insert(uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
            black += p[0] == 0 && p[1] == 0 && p[2] == 0 ? 1 : 0;
        }
    }
    EXPECT_LT(black, pixels / 20) << "the world's first frame is black around the player";
    EXPECT_GT(colours.size(), 16u) << "the world's first frame is one colour";
    EXPECT_NE(shard.Output().find("client version "), std::string::npos) << shard.Output();
    EXPECT_NE(shard.Output().find("screen size report"), std::string::npos) << shard.Output();

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
    client.Wait(30s);
}

}  // namespace
