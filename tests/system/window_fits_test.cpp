// The real program on a desktop larger than twice its view (its CTest entry gives the test's X
// server a 1920x1080 screen): the window opens at the largest whole scale that fits, centred
// with room for a title bar and left there by the main menu, sharp (every view pixel a 2x2
// block, the menu as its reference picture shows it), with the game's icon, and the mouse
// mapped through the same scale: clicks at doubled points log in; a saved window record larger
// than the desktop holds at that scale is kept on the desktop. PNGs: fits_*.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "testkit/desktop_file_writer.h"
#include "tests/system/front_end_points.h"
#include "tests/system/game_session.h"
#include "tests/system/x_client.h"

// X11's macros (None, Bool, Status) would break the test framework's own names: last.
#include <X11/Xlib.h>

#include "tests/x_window_icon.h"

namespace {

using namespace std::chrono_literals;
using namespace systemtest::front;

constexpr int kScale = 2;
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

Point Scaled(Point p) {
    return {p.x * kScale + 1, p.y * kScale + 1};
}

bool IsSteadyMenu(const testkit::RgbImage& view) {
    if (view.width != 640 || view.height != 480 || systemtest::CountLitPixels(view) < 640 * 480 / 2)
        return false;
    // The sea in the bottom-right corner, where the splash is dark.
    const uint8_t* p = view.At(600, 460);
    return p[2] > 50 && p[2] > p[0];
}

// 2x2 blocks of the shot whose four pixels are not all alike.
int CountBlurredBlocks(const testkit::RgbImage& shot) {
    int blurred = 0;
    for (int y = 0; y + 1 < shot.height; y += 2) {
        for (int x = 0; x + 1 < shot.width; x += 2) {
            const uint8_t* a = shot.At(x, y);
            for (const uint8_t* b : {shot.At(x + 1, y), shot.At(x, y + 1), shot.At(x + 1, y + 1)}) {
                if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) {
                    ++blurred;
                    break;
                }
            }
        }
    }
    return blurred;
}

// The test's X server, when its screen is the large one these tests need.
Display* OpenLargeScreen() {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    XSetErrorHandler(systemtest::IgnoreXError);
    const Screen* screen = DefaultScreenOfDisplay(display);
    if (screen->width != kScreenWidth || screen->height != kScreenHeight) {
        XCloseDisplay(display);
        return nullptr;
    }
    return display;
}

}  // namespace

TEST(WindowFits, ALargeDesktopShowsTheViewTwiceAsLargeSharpPlacedWithItsIconAndMouse) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under Xvfb)";
    Display* display = OpenLargeScreen();
    if (!display)
        GTEST_SKIP() << "needs a " << kScreenWidth << "x" << kScreenHeight << " screen";

    systemtest::GameSession session;
    std::string error;
    ASSERT_TRUE(session.Start("", error)) << error;
    testkit::RgbImage shot, previous;
    ASSERT_TRUE(session.WaitUntil(
        [&] {
            previous = std::move(shot);
            shot = session.Shot();
            return shot.rgb == previous.rgb && IsSteadyMenu(testkit::Shrink(shot, kScale));
        },
        40s))
        << "no main menu at twice the size; the window is " << shot.width << "x" << shot.height
        << "\n"
        << session.Diagnostics();
    session.Keep("fits_main_menu");
    EXPECT_EQ(shot.width, 640 * kScale);
    EXPECT_EQ(shot.height, 480 * kScale);
    EXPECT_EQ(CountBlurredBlocks(shot), 0) << "each view pixel is a sharp 2x2 block";
    std::optional<testkit::RgbImage> reference =
        testkit::ReadPng(std::filesystem::path(QM_REFERENCE_DIR) / "main_menu_reference.png");
    ASSERT_TRUE(reference) << "no reference picture";
    EXPECT_LE(testkit::CountDifferingPixels(testkit::Shrink(shot, 4 * kScale), *reference, 24), 40)
        << "the enlarged main menu differs from the reference of the plain one";

    // The main menu leaves the window where it opened: centred, the title bar's room above.
    const Window window = systemtest::FindClientWindow(display);
    ASSERT_NE(window, 0u);
    int x = -1, y = -1;
    Window child = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    EXPECT_EQ(x, (kScreenWidth - 640 * kScale) / 2);
    EXPECT_EQ(y, (kScreenHeight - 480 * kScale) / 2);

    const std::vector<unsigned long> icon = testx::ReadWindowIcon(display, window);
    ASSERT_GE(icon.size(), 2u) << "the window has no icon";
    EXPECT_EQ(icon[0], 32u);
    EXPECT_EQ(icon[1], 32u);
    ASSERT_EQ(icon.size(), 2u + 32 * 32);
    EXPECT_EQ(icon[2 + 16 * 32 + 16] >> 24 & 0xFF, 0xFFu) << "the icon's middle is opaque";
    EXPECT_EQ(icon[2] >> 24 & 0xFF, 0u) << "its corner is clear";
    XCloseDisplay(display);

    // Clicks at the doubled points reach the fields and the arrow.
    const Point account = Scaled(kAccountField), password = Scaled(kPasswordField),
                forward = Scaled(kForwardArrow);
    session.Click(account.x, account.y);
    session.Type("alice");
    session.Click(password.x, password.y);
    session.Type("pw");
    std::optional<testkit::RgbImage> typed = session.WaitForChange(shot, 20 * kScale * kScale, 5s);
    session.Keep("fits_login_typed");
    ASSERT_TRUE(typed) << "typing changed nothing on the main menu";
    session.Click(forward.x, forward.y);
    EXPECT_TRUE(session.WaitUntil([&] { return session.ShardNoted("account alice"); }, 20s))
        << session.Diagnostics();
    EXPECT_TRUE(session.WaitForChange(*typed, 2000 * kScale * kScale, 20s).has_value())
        << "no server list";
    session.Keep("fits_servers");
    EXPECT_EQ(session.Close(), 0) << session.Diagnostics();
}

// The desktop file's window record holds the view's size; at twice the size a record of
// 1000 x 700 would make a window of 2000 x 1400, past the desktop's edges. Entering the world
// with it, the window is kept whole on the desktop at its scale.
TEST(WindowFits, ASavedWindowTooLargeForTheDesktopAtItsScaleIsKeptOnIt) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under Xvfb)";
    Display* display = OpenLargeScreen();
    if (!display)
        GTEST_SKIP() << "needs a " << kScreenWidth << "x" << kScreenHeight << " screen";

    systemtest::GameSession session;
    std::string error;
    ASSERT_TRUE(session.Start("", error)) << error;
    const std::vector<uint8_t> desktop =
        testkit::DesktopFileWriter().MainWindow(0, 0, 900, 500, 1000, 700, 0).Bytes();
    std::ofstream(session.DataDir() / "desktop.nwb", std::ios::binary)
        .write(reinterpret_cast<const char*>(desktop.data()),
               static_cast<std::streamsize>(desktop.size()));
    testkit::RgbImage shot, previous;
    ASSERT_TRUE(session.WaitUntil(
        [&] {
            previous = std::move(shot);
            shot = session.Shot();
            return shot.rgb == previous.rgb && IsSteadyMenu(testkit::Shrink(shot, kScale));
        },
        40s))
        << session.Diagnostics();
    const Point account = Scaled(kAccountField), password = Scaled(kPasswordField),
                forward = Scaled(kForwardArrow);
    session.Click(account.x, account.y);
    session.Type("alice");
    session.Click(password.x, password.y);
    session.Type("pw");
    std::optional<testkit::RgbImage> typed = session.WaitForChange(shot, 20 * kScale * kScale, 5s);
    ASSERT_TRUE(typed) << "typing changed nothing on the main menu";
    testkit::RgbImage before = *typed;
    for (const char* note : {"account alice", "game login alice"}) {
        session.Click(forward.x, forward.y);
        ASSERT_TRUE(session.WaitUntil([&] { return session.ShardNoted(note); }, 20s))
            << session.Diagnostics();
        std::optional<testkit::RgbImage> shown =
            session.WaitForChange(before, 2000 * kScale * kScale, 20s);
        ASSERT_TRUE(shown) << "no screen after " << note;
        before = *shown;
    }
    session.Click(forward.x, forward.y);
    ASSERT_TRUE(session.WaitUntil([&] { return session.ShardNoted("screen size report"); }, 30s))
        << session.Diagnostics();
    ASSERT_TRUE(session.WaitForChange(before, 640 * 480, 30s).has_value()) << "no world";

    const Window window = systemtest::FindClientWindow(display);
    ASSERT_NE(window, 0u);
    XWindowAttributes attributes{};
    int x = -1, y = -1;
    ASSERT_TRUE(session.WaitUntil(
        [&] {
            XGetWindowAttributes(display, window, &attributes);
            Window child = 0;
            XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y,
                                  &child);
            return attributes.width != 640 * kScale;
        },
        10s))
        << "the saved record did not size the window";
    // The world drawn anew at the record's size, for the PNG.
    session.WaitForChange(session.Shot(), 100000, 10s);
    session.Keep("fits_saved_window");
    XCloseDisplay(display);
    EXPECT_EQ(attributes.width, kScreenWidth) << "the view as wide as the desktop holds at 2x";
    EXPECT_EQ(attributes.height, kScreenHeight);
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + attributes.width, kScreenWidth) << "the window's right edge on the desktop";
    EXPECT_LE(y + attributes.height, kScreenHeight) << "its bottom edge on the desktop";
    EXPECT_EQ(session.Close(), 0) << session.Diagnostics();
}
