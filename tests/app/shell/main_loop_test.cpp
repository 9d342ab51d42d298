/*
 * Drives the main loop and its key handling from outside: keys, pastes and window messages go in,
 * and recording gumps and a recording prompt show who received them. A key is offered to the
 * waiting server prompt, then the target cursor, then the keyboard focus, and characters nobody
 * takes end in the speech line. The message queue, the tick times and the loop's pace are shared
 * by the whole program, so the fixture clears them before each test. Time comes from the harness
 * clock, which moves only when a test advances it.
 */
#include "app/shell/main_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "app/data/file_manager.h"
#include "app/shell/clipboard.h"
#include "app/shell/main_window.h"
#include "gump/core/cursor.h"
#include "platform/clipboard.h"
#include "platform/desktop.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "testkit/gump_harness.h"
#include "tests/app/shell/shell_gumps.h"

namespace {

class ShellLoopTest : public ::testing::Test {
protected:
    // The harness and the prompt are members, so they exist before this runs and the loop's pace
    // starts from the harness clock.
    void SetUp() override {
        platform::ClearMessages();
        ResetGameTick();
        ResetMainLoop();
    }
    void TearDown() override {
        // A message posted behind a quit message is not dispatched, so the queue may still hold
        // one when a test ends.
        platform::ClearMessages();
        SetTearingDown(false);
    }

    testkit::GumpHarness harness;
    ScopedPrompt speech;
};

// Widens each UTF-16 unit to the type in which the recorders store keys, so that whole vectors can
// be compared.
std::vector<uint32_t> Units(std::u16string_view text) {
    return std::vector<uint32_t>(text.begin(), text.end());
}

TEST_F(ShellLoopTest, EscapeGoesToWhatWaitsForItFirst) {
    RecordingPrompt& prompt = speech.prompt;
    KeyGump* focus = new KeyGump();
    SetKeyboardFocus(focus);
    // All three takers of Escape wait at once here, so each press shows which one comes first.
    prompt.serverPrompt = true;
    BeginTargeting();
    HandleGameKey(27);
    EXPECT_EQ(prompt.replies, std::vector<std::u16string>{u""})
        << "the prompt gets an empty answer";
    EXPECT_TRUE(focus->keys.empty());
    EXPECT_TRUE(IsTargeting()) << "the target cursor stays";

    // The recorded reply cleared serverPrompt, so this second press passes the prompt and stops at
    // the target cursor.
    HandleGameKey(27);
    EXPECT_TRUE(focus->keys.empty()) << "the target cursor is answered before the focus";
    EndTargeting();

    HandleGameKey(27);
    EXPECT_EQ(focus->keys, std::vector<uint32_t>{27});
    KillKeyboardFocus();
    HandleGameKey(27);
    EXPECT_EQ(focus->keys, std::vector<uint32_t>{27});
    EXPECT_TRUE(prompt.chars.empty()) << "Escape never reaches the speech line";
}

TEST_F(ShellLoopTest, CharactersGoToTheFocusElseToTheSpeechLineAndTabOnlyToTheFocus) {
    RecordingPrompt& prompt = speech.prompt;
    HandleGameKey('a');
    // Without a focus Tab has no taker: it is dropped and does not become a character of the
    // speech line.
    HandleGameKey(9);
    EXPECT_EQ(prompt.chars, std::vector<uint32_t>{'a'});
    KeyGump* focus = new KeyGump();
    SetKeyboardFocus(focus);
    HandleGameKey(9);
    HandleGameKey(0x20AC);
    EXPECT_EQ(focus->keys, (std::vector<uint32_t>{9, 0x20AC}));
    EXPECT_EQ(prompt.chars, std::vector<uint32_t>{'a'});
}

TEST_F(ShellLoopTest, PasteTakesWhatTheFocusTakes) {
    RecordingPrompt& prompt = speech.prompt;
    // The limit belongs to the receiver and counts for one paste: 240 for the speech line, 80 for
    // a text field, 1000 for other gumps. The first three kinds of receiver hold one line and stop
    // at a line break, while a plain gump gets the whole text.
    PasteText(std::u16string(300, u'x'));
    EXPECT_EQ(prompt.chars.size(), 240u) << "the speech line takes 240";
    prompt.chars.clear();
    PasteText(u"ab\ncd");
    EXPECT_EQ(prompt.chars, Units(u"ab")) << "a line break ends a speech-line paste";

    KeyGump* field = new KeyGump(KeyGump::Kind::TextField);
    SetKeyboardFocus(field);
    PasteText(u"one\r\ntwo");
    EXPECT_EQ(field->keys, Units(u"one"));
    field->keys.clear();
    PasteText(std::u16string(100, u'y'));
    EXPECT_EQ(field->keys.size(), 80u);

    KeyGump* wide = new KeyGump(KeyGump::Kind::UnicodeTextField);
    SetKeyboardFocus(wide);
    PasteText(u"\u00FFz\rq");
    EXPECT_EQ(wide->keys, (std::vector<uint32_t>{255, 'z'}));

    KeyGump* other = new KeyGump();
    SetKeyboardFocus(other);
    // "\r\n" must count as one line end; converting each character by itself would send two
    // returns after the a.
    PasteText(u"a\r\nb\nc");
    EXPECT_EQ(other->keys, Units(u"a\rb\rc")) << "any line end is one carriage return";
    other->keys.clear();
    PasteText(std::u16string(1200, u'z'));
    EXPECT_EQ(other->keys.size(), 1000u);
}

TEST_F(ShellLoopTest, CtrlVPastesTheClipboardsText) {
    ASSERT_TRUE(platform::InitVideo());
    // The two escaped bytes are the UTF-8 form of U+00E9 and must arrive as one character, not
    // two.
    ASSERT_TRUE(platform::SetClipboardText("h\xC3\xA9llo\nworld"));
    // The key message carries only the V, so the handler learns of Control from the input state,
    // which is reset afterwards to keep Control from staying down.
    platform::SetKeyDown(platform::kVkControl, true);
    MainWndProc({platform::kMessageKeyDown, 'V', 1});
    platform::ResetInputState();
    EXPECT_EQ(speech.prompt.chars, Units(u"h\u00E9llo"));
    platform::ShutdownVideo();
}

TEST_F(ShellLoopTest, APassDispatchesTicksOnItsPaceAndEndsOnTheQuitMessage) {
    const uint32_t start = harness.clock.TickMs();
    // The reset in SetUp took the harness time as the start of the pace, so a full interval
    // remains; 45 ms later 5 are left.
    EXPECT_EQ(GetMainLoopWait(start), kGameTickInterval) << "an idle loop sleeps until the tick";
    EXPECT_EQ(GetMainLoopWait(start + 45), 5u);
    ASSERT_TRUE(RunMainLoopPass());
    harness.clock.Advance(50);
    ASSERT_TRUE(RunMainLoopPass());
    EXPECT_EQ(GetTickMilliseconds(), start + 50) << "the tick ran and sampled its clock";
    EXPECT_EQ(GetMainLoopWait(start + 50), 0u) << "no wait right after a tick";

    KeyGump* focus = new KeyGump();
    SetKeyboardFocus(focus);
    // The messages are handled in posting order, so q still arrives, while z lies behind the quit
    // message.
    platform::PostMessage({platform::kMessageChar, 'q', 0});
    platform::PostQuitMessage(7);
    platform::PostMessage({platform::kMessageChar, 'z', 0});
    EXPECT_EQ(RunMainLoop(), 7);
    EXPECT_EQ(focus->keys, std::vector<uint32_t>{'q'}) << "nothing after the quit message";
}

TEST(ShellPaths, DataPathsTakeOneSeparator) {
    testkit::TempDir data;
    FileManager::Shutdown();
    // A named string is needed because argv keeps a pointer into it; a temporary would be gone
    // before Init reads it.
    const std::string dir = data.Path().string();
    const char* argv[] = {"qm", "-r", dir.c_str()};
    FileManager::Init(3, argv);
    EXPECT_EQ(MakeDataPath("verinfo"), dir + "/verinfo");
    EXPECT_EQ(MakeDataPath("Desktop/common"), dir + "/Desktop/common");
    FileManager::Shutdown();
}

}  // namespace
