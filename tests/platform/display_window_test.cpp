// Presents a known frame in a real window and reads the window's pixels back from the X server.
// Runs under Xvfb (its own CTest entry); elsewhere it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/desktop.h"
#include "platform/display.h"
#include "platform/window.h"

// X11's macros (None, Bool, Status) would break the test framework's own names: last.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/x_window_icon.h"

namespace {

bool HasRealVideo() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* x = std::getenv("DISPLAY");
    return x && *x && !(driver && std::strcmp(driver, "dummy") == 0);
}

bool GetX11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// The window's pixels as 0x00RRGGBB, or empty when they cannot be read.
std::vector<uint32_t> ReadWindow(int w, int h, SDL_Window* window = SDL_GetWindowFromID(1)) {
    SDL_SysWMinfo info;
    if (!GetX11Info(window, info)) {
        return {};
    }
    XSync(info.info.x11.display, False);
    XImage* image =
        XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, w, h, AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<uint32_t> out(size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            out[size_t(y) * w + x] = XGetPixel(image, x, y) & 0xFFFFFF;
    }
    XDestroyImage(image);
    return out;
}

// The window's _NET_WM_ICON: width, height, then the pixels; empty when it has none.
std::vector<unsigned long> ReadIcon(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!GetX11Info(window, info)) {
        return {};
    }
    XSync(info.info.x11.display, False);
    return testx::ReadWindowIcon(info.info.x11.display, info.info.x11.window);
}

}  // namespace

TEST(DisplayWindow, ShowsTheFrameScaledByAWholeFactor) {
    if (!HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    constexpr int kW = 64, kH = 48;
    auto display = platform::OpenWindowDisplay("display test", 2 * kW, 2 * kH);
    ASSERT_TRUE(display) << SDL_GetError();

    // Four quadrants of distinct colours, stored rotated by 5 rows and 7 pixels.
    auto colourAt = [](int x, int y) -> uint16_t {
        return x < kW / 2 ? (y < kH / 2 ? 0x7C00 : 0x03E0) : (y < kH / 2 ? 0x001F : 0x7FFF);
    };
    const int32_t start = 5 * kW + 7;
    std::vector<uint16_t> pixels(kW * kH);
    for (int k = 0; k < kW * kH; ++k)
        pixels[(start + k) % (kW * kH)] = colourAt(k % kW, k / kW);
    platform::Frame16 frame{pixels.data(), kW, kH, start, platform::PixelFormat16::Rgb555};

    std::vector<uint32_t> seen;
    bool same = false;
    for (int attempt = 0; attempt < 100 && !same; ++attempt) {
        SDL_PumpEvents();
        ASSERT_TRUE(display->Present(frame));
        SDL_Delay(20);
        seen = ReadWindow(2 * kW, 2 * kH);
        same = !seen.empty();
        for (int y = 0; same && y < 2 * kH; ++y) {
            for (int x = 0; same && x < 2 * kW; ++x) {
                same = seen[size_t(y) * 2 * kW + x] ==
                       platform::PixelToXrgb(colourAt(x / 2, y / 2), frame.format);
            }
        }
    }
    ASSERT_FALSE(seen.empty()) << "the window's pixels could not be read";
    EXPECT_TRUE(same) << "top-left " << std::hex << seen[0] << ", bottom-right "
                      << seen[seen.size() - 1];
}

// Full screen keeps the desktop's mode (no switch to 640x480, which the test server's screen
// does not offer): the window covers the desktop, the frame is placed in its middle by the
// largest whole factor, and the mouse maps back through the same placement. The test server
// has no window manager to resize the window, so the pixels themselves are not read here.
TEST(DisplayWindow, FullScreenCentresTheFrameOnTheDesktopAndMapsTheMouseBack) {
    if (!HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    constexpr int kW = 640, kH = 480;
    int32_t deskW = 0, deskH = 0;
    ASSERT_TRUE(platform::GetDesktopSize(deskW, deskH)) << SDL_GetError();
    auto window = platform::Window::Open("full screen test", kW, kH, false);
    ASSERT_TRUE(window) << SDL_GetError();
    auto display = platform::OpenWindowDisplay(*window);
    ASSERT_TRUE(display);
    EXPECT_FALSE(display->SetFullScreenMode(deskW + 1, deskH)) << "larger than the desktop";
    ASSERT_TRUE(display->SetFullScreenMode(kW, kH)) << SDL_GetError();
    EXPECT_TRUE(display->IsFullScreen());
    EXPECT_EQ(SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              uint32_t{SDL_WINDOW_FULLSCREEN_DESKTOP});
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0);
    EXPECT_EQ(mode.w, deskW) << "the desktop keeps its mode";
    EXPECT_EQ(mode.h, deskH);

    std::vector<uint16_t> pixels(kW * kH, 0x7FFF);
    platform::Frame16 frame{pixels.data(), kW, kH, 0, platform::PixelFormat16::Rgb555};
    SDL_PumpEvents();
    ASSERT_TRUE(display->Present(frame));
    const platform::FramePlacement place = platform::PlaceFrame(deskW, deskH, kW, kH);
    EXPECT_EQ(place.left, (deskW - kW * place.factor) / 2);
    int32_t x = place.left + 5 * place.factor, y = place.top + 7 * place.factor;
    window->MapToFrame(x, y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    x = place.left - 1;
    y = place.top - 1;
    window->MapToFrame(x, y);
    EXPECT_LT(x, 0) << "left of the frame is outside it";
    EXPECT_LT(y, 0);

    display->LeaveFullScreen();
    EXPECT_FALSE(display->IsFullScreen());
    display.reset();
    window.reset();
    platform::ShutdownVideo();
}

// The main window on a large desktop: the client area shown three times as large, placed with
// room for a title bar, the mouse mapped into the client's pixels before the first frame, and
// the icon the desktop shows.
TEST(DisplayWindow, AScaledWindowShowsTheFrameLargerWithItsIconAndPlace) {
    if (!HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    constexpr int kW = 64, kH = 48, kScale = 3;
    auto window = platform::Window::Open("scaled test", kW, kH, false, kScale);
    ASSERT_TRUE(window) << SDL_GetError();
    platform::DesktopArea area;
    ASSERT_TRUE(platform::GetUsableDesktopArea(area));
    int32_t x = 0, y = 0, expectedX = 0, expectedY = 0;
    window->GetPosition(x, y);
    platform::PlaceWindowInArea(area, kW * kScale, kH * kScale, expectedX, expectedY);
    EXPECT_EQ(x, expectedX);
    EXPECT_EQ(y, expectedY);
    EXPECT_GE(y, area.y + platform::kWindowTitleRoom) << "room above for a title bar";
    window->SetPosition(-100, area.y + area.height);
    window->GetPosition(x, y);
    EXPECT_EQ(x, area.x) << "kept on the desktop";
    EXPECT_EQ(y, area.y + area.height - kH * kScale);

    int32_t mx = 5 * kScale + 2, my = 7 * kScale;
    window->MapToFrame(mx, my);
    EXPECT_EQ(mx, 5);
    EXPECT_EQ(my, 7);

    std::vector<uint32_t> icon(16 * 16, 0xFF204060);
    icon[0] = 0x80FFFFFF;
    window->SetIcon(icon.data(), 16, 16);
    const std::vector<unsigned long> seenIcon = ReadIcon(window->Handle());
    ASSERT_EQ(seenIcon.size(), 2u + 16 * 16) << "_NET_WM_ICON";
    EXPECT_EQ(seenIcon[0], 16u);
    EXPECT_EQ(seenIcon[1], 16u);
    EXPECT_EQ(seenIcon[2] & 0xFFFFFFFF, 0x80FFFFFFu);
    EXPECT_EQ(seenIcon[3] & 0xFFFFFFFF, 0xFF204060u);

    auto display = platform::OpenWindowDisplay(*window);
    ASSERT_TRUE(display);
    std::vector<uint16_t> pixels(kW * kH, 0x001F);
    pixels[0] = 0x7C00;
    platform::Frame16 frame{pixels.data(), kW, kH, 0, platform::PixelFormat16::Rgb555};
    std::vector<uint32_t> seen;
    bool same = false;
    for (int attempt = 0; attempt < 100 && !same; ++attempt) {
        SDL_PumpEvents();
        ASSERT_TRUE(display->Present(frame));
        SDL_Delay(20);
        seen = ReadWindow(kW * kScale, kH * kScale, window->Handle());
        same = seen.size() == size_t(kW * kScale * kH * kScale);
        for (int py = 0; same && py < kH * kScale; ++py) {
            for (int px = 0; same && px < kW * kScale; ++px) {
                const uint16_t want = px < kScale && py < kScale ? 0x7C00 : 0x001F;
                same = seen[size_t(py) * kW * kScale + px] ==
                       platform::PixelToXrgb(want, frame.format);
            }
        }
    }
    EXPECT_TRUE(same) << "the frame fills the window, each pixel a 3x3 block";
    display.reset();
    window.reset();
    platform::ShutdownVideo();
}
