/*
 * Checks how the back buffer is sized, how the first pixel of a scrolled frame is found, when a
 * frame is handed to the display, and how full screen is entered and left. All of this is global
 * state, so the fixture resets it before and after each test. A MemoryDisplay attached through
 * SetDisplay() plays the screen: it counts the frames, keeps the last picture and can refuse
 * modes. PresentFrame() needs both a buffer and a display before it shows anything.
 */
#include "gfx/draw/back_buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <numeric>

#include "app/settings/settings.h"
#include "gump/core/gump_frame.h"
#include "net/login/in_world.h"
#include "testkit/memory_display.h"

namespace {

class BackBufferTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    static void Reset() {
        InitBackBuffer();
        SetGameAreaOffset(0, 0);
        InWorldFlag = 0;
        g_Use565 = 0;
        std::strcpy(g_FullScreenRes, "640x480");
    }
};

}  // namespace

// 800 by 600 is taken only when both sides match; a pair with one matching side falls back to 640
// by 480 like the rest.
TEST_F(BackBufferTest, ScreenSizeIsOneOfTwo) {
    struct Case {
        int w, h, expectedW, expectedH;
    } cases[] = {{640, 600, 640, 480},
                 {800, 480, 640, 480},
                 {1024, 768, 640, 480},
                 {800, 600, 800, 600},
                 {0, 0, 640, 480}};
    for (const Case& c : cases) {
        SetScreenSize(c.w, c.h);
        EXPECT_EQ(GetScreenWidth(), c.expectedW) << c.w << "x" << c.h;
        EXPECT_EQ(GetScreenHeight(), c.expectedH) << c.w << "x" << c.h;
        EXPECT_EQ(GetScreenHalfWidth(), c.expectedW / 2);
    }
}

TEST_F(BackBufferTest, NeverShrinksAndGrowsTheSaveUnderBuffer) {
    EXPECT_FALSE(HasBackBuffer());
    SetScreenSize(800, 600);
    ASSERT_TRUE(HasBackBuffer());
    EXPECT_EQ(GetBackBufferEnd() - GetBackBufferStart(), 800 * 600);
    EXPECT_EQ(GetSaveUnderBuffer().size(), 800u * 600 * 2);
    // Kept to tell a reused buffer from a new one of the same size after the screen shrinks.
    uint8_t* saveUnder = GetSaveUnderBuffer().data();
    SetScreenSize(640, 480);
    EXPECT_EQ(GetBackBufferWidth(), 800);
    EXPECT_EQ(GetBackBufferHeight(), 600);
    EXPECT_EQ(GetSaveUnderBuffer().data(), saveUnder);  // large enough: kept
    SetBackBufferSize(1024, 700);
    ResizeBackBuffer();
    // 1024 * 700 = 716800 pixels exceed the 480000 held so far, so the buffer has to grow, at two
    // bytes a pixel.
    EXPECT_EQ(GetSaveUnderBuffer().size(), 1024u * 700 * 2);
    EXPECT_EQ(*GetBackBufferStart(), 0);  // a rebuilt buffer starts cleared
    DestroyBackBuffer();
    EXPECT_FALSE(HasBackBuffer());
}

TEST_F(BackBufferTest, FrameStartUndoesScrollAndGameAreaOffset) {
    struct Case {
        const char* name;
        int32_t w, h, s, offX, offY;
        int32_t expected;
    } cases[] = {
        {"unscrolled", 8, 4, 0, 0, 0, 0},
        {"whole rows (x = 0, y > 0)", 8, 4, 16, 0, 0, 16},
        {"one pixel left (y = 0, x > 0)", 8, 4, 1, 0, 0, 1},
        {"both", 8, 4, 19, 0, 0, 19},
        {"offset makes it negative", 8, 4, 3, 2, 1, 8 * 4 - 7},
        {"S = W * H acts as 0", 8, 4, 32, 0, 0, 0},
        {"offset and scroll cancel", 8, 4, 10, 2, 1, 0},
    };
    for (const Case& c : cases) {
        // The result is s - (offY * w + offX), wrapped into 0 to w * h - 1: with s = 3 and offset
        // (2, 1) that is 3 - 10 = -7, and adding 32 gives 25.
        int32_t start = ComputeFrameStart(c.s, c.offX, c.offY, c.w, c.h);
        EXPECT_EQ(start, c.expected) << c.name;
    }
}

TEST_F(BackBufferTest, PresentsTheWholeBufferInTheChosenFormat) {
    testkit::MemoryDisplay display;
    PresentFrame();  // neither buffer nor display: nothing happens
    SetDisplay(&display);
    PresentFrame();
    EXPECT_EQ(display.frames, 0);

    SetScreenSize(640, 480);
    // Numbering the pixels makes buffer index 0 recognisable by its value in the presented
    // picture.
    std::iota(GetBackBufferStart(), GetBackBufferEnd(), uint16_t{0});
    SetGameAreaOffset(3, 2);
    PresentFrame();
    ASSERT_EQ(display.frames, 1);
    EXPECT_EQ(display.last.width, 640);
    // This is 1283 pixels before the end, at 305917; 1283 pixels into the picture the read wraps
    // to buffer index 0.
    EXPECT_EQ(display.last.start, 640 * 480 - (2 * 640 + 3));
    EXPECT_EQ(display.last.format, platform::PixelFormat16::Rgb555);
    EXPECT_EQ(display.picture[2 * 640 + 3], 0);  // the view origin shows at the game-area offset

    g_Use565 = 1;
    PresentFrame();
    EXPECT_EQ(display.last.format, platform::PixelFormat16::Rgb565);
}

// A frame equal to the one on screen is not presented again; any change of its pixels, its
// rotation, its format or the display's mode is, and so is the next frame after the window
// system lost the picture.
TEST_F(BackBufferTest, AnUnchangedFrameIsNotPresentedAgain) {
    testkit::MemoryDisplay display;
    SetDisplay(&display);
    SetScreenSize(640, 480);
    PresentFrame();
    ASSERT_EQ(display.frames, 1);
    // The steps build on each other: each is compared with the frame the steps before left on
    // screen, so their order matters.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool presents;
    } steps[] = {
        {"nothing changed", [] {}, false},
        {"one pixel", [] { GetBackBufferStart()[1234] = 0x7FFF; }, true},
        {"the same pixel again", [] { GetBackBufferStart()[1234] = 0x7FFF; }, false},
        {"the rotation", [] { SetGameAreaOffset(1, 0); }, true},
        {"the format", [] { g_Use565 = 1; }, true},
        {"full screen", [&] { display.SetFullScreenMode(640, 480); }, true},
        {"the picture lost", [] { InvalidateShownFrame(); }, true},
        {"nothing after it", [] {}, false},
    };
    for (const Step& s : steps) {
        const int before = display.frames;
        s.change();
        PresentFrame();
        EXPECT_EQ(display.frames - before, s.presents ? 1 : 0) << s.what;
    }
    // display is a local, so it is detached before it is destroyed.
    SetDisplay(nullptr);
}

TEST_F(BackBufferTest, FullScreenFallsBackTo640x480) {
    testkit::MemoryDisplay display;
    SetDisplay(&display);
    SetScreenSize(640, 480);
    struct Case {
        const char* name;
        int inWorld;
        const char* res;
        // Modes the display turns down; asked counts the attempts, so a second try at 640x480
        // shows as 2.
        std::vector<std::pair<int32_t, int32_t>> refused;
        bool active;
        int32_t w, h;
        size_t asked;
    } cases[] = {
        {"in the world at the setting", 1, "1024x768", {}, true, 1024, 768, 1},
        {"refused: 640x480", 1, "1024x768", {{1024, 768}}, true, 640, 480, 2},
        {"both refused: stays windowed",
         1,
         "1024x768",
         {{1024, 768}, {640, 480}},
         false,
         640,
         480,
         2},
        {"a setting that does not parse", 1, "big", {}, true, 640, 480, 1},
        {"outside the world always 640x480", 0, "1024x768", {}, true, 640, 480, 1},
        {"outside, refused", 0, "1024x768", {{640, 480}}, false, 640, 480, 1},
    };
    for (const Case& c : cases) {
        // Each case starts windowed at 640x480, because the one before may have left full screen
        // on and a larger buffer.
        ReleaseDirectDraw();
        SetBackBufferSize(640, 480);
        display.modesAsked.clear();
        display.refusedModes = c.refused;
        InWorldFlag = c.inWorld;
        std::strcpy(g_FullScreenRes, c.res);
        // Not zero, so that the check below shows that entering full screen clears the offset.
        SetGameAreaOffset(5, 5);
        CreateDirectDrawSurfaces();
        EXPECT_EQ(IsFullScreenActive(), c.active) << c.name;
        // Outside the world the first mode asked is already 640x480, so a refusal ends after one
        // attempt.
        EXPECT_EQ(display.modesAsked.size(), c.asked) << c.name;
        EXPECT_EQ(GetBackBufferWidth(), c.w) << c.name;
        EXPECT_EQ(GetBackBufferHeight(), c.h) << c.name;
        if (c.active) {
            EXPECT_EQ(GetGameAreaOffsetX(), 0) << c.name;
            EXPECT_TRUE(display.vsync) << c.name;  // "PageFlip" is on by default
        }
    }
    ReleaseDirectDraw();
    EXPECT_FALSE(display.IsFullScreen());
}
