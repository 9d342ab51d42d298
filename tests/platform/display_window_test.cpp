// Presents a known frame in a real window and reads the window's pixels back from the X server.
// Runs under Xvfb (its own CTest entry); elsewhere it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/display.h"

// X11's macros (None, Bool, Status) would break the test framework's own names: last.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

bool HasRealVideo() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const char* x = std::getenv("DISPLAY");
    return x && *x && !(driver && std::strcmp(driver, "dummy") == 0);
}

// The window's pixels as 0x00RRGGBB, or empty when they cannot be read.
std::vector<uint32_t> ReadWindow(int w, int h) {
    SDL_Window* window = SDL_GetWindowFromID(1);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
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
