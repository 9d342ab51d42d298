// The real program under a private X server: it starts on a data set of qm-mkdata, quietly (no
// sound card needed, nothing on standard error), shows its window with the main menu (compared
// with a small reference picture, and its title read back by the glyph shapes), ends with status
// 0 when the window is closed (leak checking included, as its CTest entry runs it), and leaves
// its settings written. Runs under Xvfb (its own CTest entry); elsewhere it is skipped. What it saw
// is kept as PNG files in the build folder.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testkit/png_image.h"
#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"
#include "tests/system/child_process.h"
#include "tests/system/demo_data.h"
#include "tests/system/x_client.h"

// X11's macros (None, Bool, Status) would break the test framework's own names: last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;
using systemtest::Capture;
using systemtest::CountLitPixels;
using systemtest::FindClientWindow;
using systemtest::HasRealVideo;
using systemtest::IgnoreXError;
using systemtest::ReadGlyphText;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The client started on a fresh demo data set under the test's X server, until it is closed.
class ClientUnderX : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasRealVideo()) {
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        }
        const std::string dir = (data.Path() / "data").string();
        ASSERT_EQ(systemtest::WriteDemoData(dir), "");
        // The shipped settings of a fresh installation: the first start writes the user's own.
        data.WriteText("data/qm.cfg", "ClientFirstLaunch=on\r\n");

        // As a user starts it: the audio driver is the client's own choice (this machine has no
        // sound card).
        client.emplace(std::vector<std::string>{QM_PROGRAM, "-r", dir},
                       systemtest::EnvChanges{{"SDL_AUDIODRIVER", std::nullopt}}, data.Path());
        ASSERT_TRUE(client->Started());
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr);
        XSetErrorHandler(IgnoreXError);
        for (int i = 0; i < 400 && !window; ++i) {
            std::this_thread::sleep_for(50ms);
            window = FindClientWindow(display);
            ASSERT_FALSE(client->HasEnded()) << "qm ended before its window: " << client->Errors();
        }
        ASSERT_NE(window, 0u) << "no window named \"Quillmoor Online\"";
    }

    void TearDown() override {
        if (display) {
            XCloseDisplay(display);
        }
    }

    // Waits until the main loop has drawn the main menu's picture (at least half the window
    // lit) and two captures in a row agree; the last capture. A loaded machine may take a while:
    // the limit is generous.
    testkit::RgbImage WaitForMainMenu() {
        // The start-up splash stays five seconds first; the menu shows its blue sea in the
        // bottom-right corner, where the splash is dark.
        std::this_thread::sleep_for(5s);
        auto seaShown = [](const testkit::RgbImage& image) {
            const uint8_t* p = image.At(600, 460);
            return p[2] > 50 && p[2] > p[0];
        };
        testkit::RgbImage shot, previous;
        for (int i = 0; i < 400; ++i) {
            std::this_thread::sleep_for(50ms);
            window = FindClientWindow(display);
            if (!window) {
                continue;
            }
            previous = std::move(shot);
            shot = Capture(display, window);
            if (CountLitPixels(shot) >= 640 * 480 / 2 && shot.rgb == previous.rgb &&
                seaShown(shot)) {
                break;
            }
        }
        return shot;
    }

    int Close() {
        systemtest::AskToClose(display, window);
        return client->Wait(30s);
    }

    testkit::TempUserDirs user;
    testkit::TempDir data;
    // Killed when the test ends without closing it.
    std::optional<systemtest::ChildProcess> client;
    Display* display = nullptr;
    Window window = 0;
};

TEST_F(ClientUnderX, ShowsItsWindowAndEndsWithItsSettingsWrittenWhenClosed) {
    testkit::RgbImage shot = WaitForMainMenu();
    ASSERT_NE(window, 0u) << "the window went away";
    EXPECT_GE(CountLitPixels(shot), 640 * 480 / 2) << "the main menu is not shown";
    EXPECT_EQ(Close(), 0) << client->Errors();
    EXPECT_EQ(client->Errors(), "") << "a start is quiet";

    const std::string settings = ReadFile(user.ConfigHome() / "quillmoor" / "qm.cfg");
    EXPECT_NE(settings.find("ClientFirstLaunch=no"), std::string::npos) << settings;
    EXPECT_NE(settings.find("GamePlayWindowSize=800x600"), std::string::npos) << settings;
}

// The reference is the main menu shrunk four times (160 x 120, each pixel a block's mean); a
// few blocks may differ (the blend of a glyph edge, a one-step colour rounding). To renew it
// after the demo set's menu changed, copy main_menu_small.png from the build folder over it.
TEST_F(ClientUnderX, MainMenuMatchesItsReferencePictureAndShowsReadableText) {
    testkit::RgbImage shot = WaitForMainMenu();
    ASSERT_NE(window, 0u) << "the window went away";
    const std::filesystem::path seen = QM_SCREENSHOT_DIR;
    testkit::WritePng(seen / "main_menu.png", shot);
    testkit::RgbImage small = testkit::Shrink(shot, 4);
    testkit::WritePng(seen / "main_menu_small.png", small);

    std::optional<testkit::RgbImage> reference =
        testkit::ReadPng(std::filesystem::path(QM_REFERENCE_DIR) / "main_menu_reference.png");
    ASSERT_TRUE(reference) << "no reference picture";
    EXPECT_LE(testkit::CountDifferingPixels(small, *reference, 24), 40)
        << "the main menu differs from its reference; it is in " << (seen / "main_menu.png");

    // The product name, seven pixels to a shape cell, in gold.
    const uint8_t gold[3] = {248, 208, 120};
    EXPECT_EQ(ReadGlyphText(shot, 134, 16, 7, 9, gold), "Quillmoor");
    EXPECT_EQ(Close(), 0);
}

}  // namespace
