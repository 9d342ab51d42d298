/*
 * Sends window messages to the main window and checks what they change: the back buffer size, the
 * settings behind the accelerators, the screen mode, the keys a focused gump receives and the end
 * of the loop. Some tests call the window procedure directly, others post a message and run a loop
 * pass, which also covers the translation of keys into commands. The settings touched here are
 * program-wide variables, so the fixture keeps their values and puts them back. Modifier keys are
 * read from the input state at the time a message is handled, not from the message.
 */
#include "app/shell/main_window.h"

#include <gtest/gtest.h>

#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "app/shell/main_loop.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "gfx/draw/back_buffer.h"
#include "gump/core/cursor.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "platform/virtual_keys.h"
#include "testkit/gump_harness.h"
#include "tests/app/shell/shell_gumps.h"

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearMessages();
        ResetMainWindowState();
        ResetMainLoop();
    }
    void TearDown() override {
        platform::ClearMessages();
        // The close test leaves this flag set, and later tests would otherwise run in a program
        // that seems to be ending.
        SetTearingDown(false);
        g_AllowWindowResize = saved.allowResize;
        g_Footsteps = saved.footsteps;
        g_ObscenityFilter = saved.obscenity;
    }

    // A key as the window delivers it: modifiers held, the message through one loop pass.
    void Key(uint32_t vk, bool ctrl = false, bool shift = false, bool alt = false) {
        // The order matters: the modifiers must be down before the loop pass handles the message
        // and may be released only after it. With Alt held, the key arrives as a system key
        // message, as on Windows.
        platform::SetKeyDown(platform::kVkControl, ctrl);
        platform::SetKeyDown(platform::kVkShift, shift);
        platform::SetKeyDown(platform::kVkMenu, alt);
        platform::PostMessage(
            {alt ? platform::kMessageSysKeyDown : platform::kMessageKeyDown, vk, 1});
        RunMainLoopPass();
        platform::ResetInputState();
    }

    testkit::GumpHarness harness;
    // The initializers read the settings when the fixture is built, before SetUp and the test can
    // change them, and TearDown writes them back.
    struct {
        uint8_t allowResize = g_AllowWindowResize;
        uint8_t footsteps = g_Footsteps;
        uint8_t obscenity = g_ObscenityFilter;
    } saved;
};

TEST(MainWindowSize, ViewSizeRules) {
    struct Case {
        int32_t clientW, clientH;
        bool resize;
        int32_t gameW, gameH;
        int32_t viewW, viewH;
    };
    // With resizing on, each side is rounded up to a multiple of 4, so 901 becomes 904 and 481
    // becomes 484, and does not fall below the game view, so 500x300 gives 640x480. With resizing
    // off, the client size is ignored and the game view is the result.
    for (Case c :
         {Case{901, 700, true, 640, 480, 904, 700}, Case{904, 481, true, 640, 480, 904, 484},
          Case{500, 300, true, 640, 480, 640, 480}, Case{700, 500, true, 800, 600, 800, 600},
          Case{1001, 900, false, 640, 480, 640, 480}, Case{1001, 900, false, 800, 600, 800, 600}}) {
        int32_t w = 0, h = 0;
        ComputeViewSize(c.clientW, c.clientH, c.resize, c.gameW, c.gameH, w, h);
        EXPECT_EQ(w, c.viewW) << c.clientW << "x" << c.clientH;
        EXPECT_EQ(h, c.viewH) << c.clientW << "x" << c.clientH;
    }
}

// An idle screen is presented once; the window system's paint message (the window uncovered,
// the render device reset) shows it again.
TEST_F(MainWindowTest, AnIdleScreenIsPresentedOnceUntilThePaintMessage) {
    harness.Frame();
    // The count is taken after the first frame, so whatever that one presented does not matter to
    // the comparison.
    const int shown = harness.display.frames;
    harness.Frame();
    harness.Frame();
    EXPECT_EQ(harness.display.frames, shown);
    platform::PostMessage({platform::kMessagePaint, 0, 0});
    RunMainLoopPass();
    harness.Frame();
    EXPECT_EQ(harness.display.frames, shown + 1);
}

TEST_F(MainWindowTest, ASizeMessageSizesTheBackBuffer) {
    g_AllowWindowResize = 1;
    MainWndProc({platform::kMessageSize, 0, platform::MakePointParam(901, 700)});
    EXPECT_EQ(GetBackBufferWidth(), 904);
    EXPECT_EQ(GetBackBufferHeight(), 700);
    g_AllowWindowResize = 0;
    MainWndProc({platform::kMessageSize, 0, platform::MakePointParam(1001, 900)});
    EXPECT_EQ(GetBackBufferWidth(), 640) << "without resizing the view is the game view";
    EXPECT_EQ(GetBackBufferHeight(), 480);
    g_AllowWindowResize = 1;
    // A size of 0x0 is what a minimized window reports, and it must not reach the back buffer as a
    // size.
    MainWndProc({platform::kMessageSize, 0, platform::MakePointParam(0, 0)});
    EXPECT_EQ(GetBackBufferWidth(), 640) << "a minimized window changes nothing";
}

TEST_F(MainWindowTest, AcceleratorsRunTheirCommands) {
    const uint8_t footsteps = g_Footsteps;
    Key('F', true, true);
    EXPECT_NE(g_Footsteps, footsteps) << "Ctrl+Shift+F toggles the footsteps";
    Key('F', true, false);
    // Alt turns this into a system key message, so the extra modifier has to be refused on that
    // path too.
    Key('F', true, true, true);
    EXPECT_NE(g_Footsteps, footsteps) << "only exactly Ctrl+Shift";
    Key('F', true, true);
    EXPECT_EQ(g_Footsteps, footsteps);

    const uint8_t obscenity = g_ObscenityFilter;
    const uint8_t music = MusicEnabled();
    const uint8_t sound = SoundEnabled();
    Key('Z', true);
    Key('Z', false, false, true);
    EXPECT_EQ(g_Footsteps, footsteps) << "Ctrl+Z and Alt+Z do nothing";
    EXPECT_EQ(g_ObscenityFilter, obscenity);

    // Menu commands take the same route as accelerators but need no key, so they are sent straight
    // to the window procedure.
    MainWndProc({platform::kMessageCommand, kCommandObscenityFilter, 0});
    MainWndProc({platform::kMessageCommand, kCommandMusic, 0});
    MainWndProc({platform::kMessageCommand, kCommandSound, 0});
    EXPECT_NE(g_ObscenityFilter, obscenity);
    EXPECT_NE(MusicEnabled(), music);
    EXPECT_NE(SoundEnabled(), sound);
    // Music and sound are not among the values the fixture saves, so a second toggle of each
    // brings back the state the test found.
    MainWndProc({platform::kMessageCommand, kCommandMusic, 0});
    MainWndProc({platform::kMessageCommand, kCommandSound, 0});
}

TEST_F(MainWindowTest, AltEnterSwitchesBetweenWindowAndFullScreen) {
    ASSERT_FALSE(IsFullScreen());
    Key(platform::kVkReturn, false, false, true);
    EXPECT_TRUE(IsFullScreen());
    EXPECT_TRUE(g_FullScreen);
    // The second switch also leaves the program in a window, which the assertion at the top
    // expects of any run.
    Key(platform::kVkReturn, false, false, true);
    EXPECT_FALSE(IsFullScreen());
    EXPECT_FALSE(g_FullScreen);
    SetFullScreen(false);
    EXPECT_FALSE(IsFullScreen()) << "asking for the mode it has changes nothing";
}

TEST_F(MainWindowTest, NavigationKeysGoToTheFocusAsPrivateCodes) {
    KeyGump* focus = new KeyGump();
    SetKeyboardFocus(focus);
    // A code is 0xE000 plus the Windows virtual-key code, so Home, 0x24, arrives as 0xE024. The
    // offset lies in Unicode's private use area and keeps Left, 0x25, apart from a typed percent
    // sign. A and F10 give no code here: a letter comes with its character message, and sending it
    // on key down as well would deliver it twice.
    for (uint32_t vk : {platform::kVkHome, platform::kVkEnd, platform::kVkLeft, platform::kVkUp,
                        platform::kVkRight, platform::kVkDown, platform::kVkDelete, uint32_t{'A'},
                        platform::kVkF10}) {
        Key(vk);
    }
    EXPECT_EQ(focus->keys,
              (std::vector<uint32_t>{0xE024, 0xE023, 0xE025, 0xE026, 0xE027, 0xE028, 0xE02E}));
    platform::PostMessage({platform::kMessageChar, 'a', 1});
    platform::PostMessage({platform::kMessageChar, 27, 1});
    // One pass empties the queue, so both characters arrive, in the order they were posted.
    RunMainLoopPass();
    EXPECT_EQ(focus->keys.back(), 27u);
    EXPECT_EQ(focus->keys[focus->keys.size() - 2], uint32_t{'a'});
}

TEST_F(MainWindowTest, ClosingOutsideTheWorldEndsTheLoopWithCodeZero) {
    MainWndProc({platform::kMessageClose, 0, 0});
    EXPECT_TRUE(IsTearingDown());
    // The close message has already posted the quit message, so the loop returns at once; without
    // it this call would not end.
    EXPECT_EQ(RunMainLoop(), 0);
}

TEST_F(MainWindowTest, ResetMouseCursorPicksTheDirectionOrTheNormalCursor) {
    harness.SetInWorld(true);
    // Two ranges give the direction cursor, 1 to 8 and 31 to 38. The second list holds the values
    // just outside them, 0, 9, 30 and 39, and one from the gap.
    for (int32_t mode : {1, 5, 8, 31, 35, 38}) {
        ResetMouseCursor(mode);
        EXPECT_EQ(GetCursorType(), kCursorDirection) << mode;
    }
    for (int32_t mode : {0, 9, 20, 30, 39}) {
        ResetMouseCursor(mode);
        EXPECT_EQ(GetCursorType(), kCursorNormal) << mode;
    }
}

}  // namespace
