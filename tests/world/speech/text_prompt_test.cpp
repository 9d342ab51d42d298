// The speech line driven by scripted characters and keys: mode characters, Backspace, the
// history, the line's limits, prompt answers (golden bytes), party notes and the drawn line.
#include <gtest/gtest.h>

#include "app/settings/config_values.h"
#include "gfx/draw/back_buffer.h"
#include "net/handlers/general_info/party_table.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "platform/input_state.h"
#include "speech_fixture.h"
#include "testkit/scoped_value.h"
#include "windows/world/overlays/speech_line_gump.h"
#include "world/objects/player_mobile.h"
#include "world/speech/incoming_speech.h"
#include "world/speech/speech.h"
#include "world/speech/speech_line.h"

namespace speech_test {
namespace {

using Bytes = std::vector<uint8_t>;

std::vector<Bytes> g_sent;
// Copies the packet, because the span is only a view of the sender's buffer.
bool Capture(std::span<const uint8_t> packet) {
    g_sent.emplace_back(packet.begin(), packet.end());
    return true;
}

// Feeds a prompt owned by the fixture one character at a time and catches the resulting speech
// packets in g_sent. The prompt is registered globally while a test runs.
class TextPromptTest : public SpeechDisplayTest {
protected:
    TextPromptTest() {
        // The list lives longer than a test, so packets from the one before are dropped first.
        g_sent.clear();
        SetSpeechPacketSender(Capture);
        harness.SetInWorld(true);
        SetTextPrompt(&prompt);
        ClearPendingServerPrompt();
        ResetStaffRun();
    }
    // This body runs before the prompt member is destroyed, so the global pointer is cleared while
    // the prompt still exists.
    ~TextPromptTest() override {
        SetTextPrompt(nullptr);
        SetSpeechPacketSender(nullptr);
        ClearPendingServerPrompt();
    }
    // Control characters go the same way as letters: \b acts as Backspace and \r as Enter.
    void Type(std::u16string_view chars) {
        for (char16_t c : chars) {
            prompt.OnChar(c);
        }
    }

    CTextPrompt prompt;
};

TEST_F(TextPromptTest, ModeCharactersOnAnEmptyLine) {
    struct Case {
        const char* name;
        std::u16string typed;
        bool ignoreGuild;
        int32_t mode;
        std::u16string line;
    };
    // Emote, whisper, yell and the return to speech take effect when a blank follows the mode
    // character; guild, alliance and party switch at once. With guild chat ignored, the backslash
    // stays as text until a blank follows it. A mode character after other text is plain text, as
    // in "a: ".
    const Case cases[] = {
        {"emote", u": ", false, kModeEmote, u""},
        {"whisper", u"; ", false, kModeWhisper, u""},
        {"yell", u"! x", false, kModeYell, u"x"},
        {"back to speech", u": ' ", false, kModeSpeech, u""},
        {"guild", u"\\", false, kModeGuild, u""},
        {"guild ignored", u"\\", true, kModeSpeech, u"\\"},
        {"guild by space", u"\\ ", true, kModeGuild, u""},
        {"alliance", u"|", false, kModeAlliance, u""},
        {"party", u"/", false, kModeParty, u""},
        {"staff needs the run", u"[", false, kModeSpeech, u"["},
        {"dot needs the body", u".", false, kModeSpeech, u"."},
        {"colon inside a line", u"a: ", false, kModeSpeech, u"a: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::ScopedValue guild(g_IgnoreGuildChat, uint8_t{c.ignoreGuild});
        // A new prompt for each case keeps the mode and text of one case out of the next. The
        // fixture's own prompt is registered again after the loop, since these are gone by then.
        CTextPrompt fresh;
        SetTextPrompt(&fresh);
        for (char16_t ch : c.typed) {
            fresh.OnChar(ch);
        }
        EXPECT_EQ(fresh.GetMode(), c.mode);
        EXPECT_EQ(fresh.GetLine(), c.line);
    }
    SetTextPrompt(&prompt);
}

TEST_F(TextPromptTest, BackspaceReturnsToSpeechExceptInStaffMode) {
    // Emote mode ends with the Backspace that empties the line. Guild mode survives that one and
    // needs another on the empty line, while staff mode stays even then.
    Type(u": a\b");
    EXPECT_EQ(prompt.GetMode(), kModeSpeech);
    Type(u"\\a\b");
    EXPECT_EQ(prompt.GetMode(), kModeGuild);
    Type(u"\b");
    EXPECT_EQ(prompt.GetMode(), kModeSpeech);
    prompt.SetMode(kModeStaff);
    Type(u"\b");
    EXPECT_EQ(prompt.GetMode(), kModeStaff);
}

TEST_F(TextPromptTest, EnterSaysTheLineWithItsModeAsTheSpeechType) {
    Type(u": waves\r");
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0][0], 0xAD);
    EXPECT_EQ(g_sent[0][3], kModeEmote);
    EXPECT_EQ(prompt.GetMode(), kModeSpeech);
    EXPECT_TRUE(prompt.GetLine().empty());
    // Enter on an empty line sends nothing, so the count stays at one.
    Type(u"\r");
    EXPECT_EQ(g_sent.size(), 1u);
}

TEST_F(TextPromptTest, TheHistoryKeepsFiftyLinesAndRecallDropsTheNextCharacter) {
    // Control stays down for the whole test, as Q and W recall lines together with it.
    harness.HoldKey(platform::kVkControl, true);
    for (int i = 0; i < 51; ++i) {
        Type(std::u16string(u"line") + static_cast<char16_t>(u'A' + i % 26) + u"\r");
        harness.clock.Advance(100000);
        FlushSpeechQueue();
    }
    EXPECT_EQ(prompt.GetHistorySize(), kSpeechHistoryMax);
    EXPECT_TRUE(prompt.OnKeyDown('Q', 0));
    // The last index is 50, and 50 % 26 = 24 gives Y. With fifty records the 51st line overwrites
    // record 0, so the oldest line left is in record 1: "lineB", which W reaches by stepping
    // forward from record 0.
    EXPECT_EQ(prompt.GetLine(), u"lineY");  // the 51st line, in record 0
    // The key press that recalled the line also produces a character, and without this drop a q
    // would be added to the recalled text.
    prompt.OnChar('q');
    EXPECT_EQ(prompt.GetLine(), u"lineY");
    EXPECT_TRUE(prompt.OnKeyDown('W', 0));
    EXPECT_EQ(prompt.GetLine(), u"lineB");
    harness.HoldKey(platform::kVkControl, false);
}

TEST_F(TextPromptTest, KeysTheLineClaims) {
    EXPECT_TRUE(prompt.OnKeyDown('Q', 0));
    EXPECT_TRUE(prompt.OnKeyDown('V', 0));
    EXPECT_TRUE(prompt.OnKeyDown(0x26, 0));
    EXPECT_FALSE(prompt.OnKeyDown('A', 0));
    // Outside the world the line claims even A, which it passed on before, and typed characters
    // are ignored.
    harness.SetInWorld(false);
    EXPECT_TRUE(prompt.OnKeyDown('A', 0));
    prompt.OnChar('a');
    EXPECT_TRUE(prompt.GetLine().empty());
}

TEST_F(TextPromptTest, TheLineStopsAtItsLengthAndAt600Pixels) {
    Type(u"/x");
    Type(std::u16string(130, u' '));  // 4-pixel spaces: the length limit comes first
    EXPECT_EQ(prompt.GetLine().size(), kPartyLineMax);
    // Changing the mode keeps the text, so the blanks typed next add to the party line until the
    // speech limit stops them.
    prompt.SetMode(kModeSpeech);
    Type(std::u16string(30, u' '));
    EXPECT_EQ(prompt.GetLine().size(), kSpeechLineMax);

    // As many Backspaces as the longest line holds empty it, whatever its length was.
    Type(std::u16string(kSpeechLineMax, u'\b'));
    // The width is tested before a character is added: at 99 characters the line is 594 wide and
    // takes one more, at 600 it takes none.
    Type(std::u16string(120, u'x'));  // 6 pixels each: the hundredth reaches 600
    EXPECT_EQ(prompt.GetLine().size(), 100u);
}

TEST_F(TextPromptTest, PromptAnswersGoOutAsAsciiOrUnicodeReplies) {
    // 0x9A: serial, prompt id, reply type, the text and its NUL; answered in any mode.
    SetPendingServerPrompt(false, 0x01020304, 0x0A0B0C0D);
    // The slash switches to party mode and is not part of the answer. The length 0x13 is 15 bytes
    // up to the reply type, three letters and the NUL: 19.
    Type(u"/yes\r");
    ASSERT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(g_sent[0], (Bytes{0x9A, 0x00, 0x13, 1, 2, 3, 4, 0x0A, 0x0B, 0x0C, 0x0D, 0, 0, 0, 1,
                                'y', 'e', 's', 0}));
    EXPECT_FALSE(prompt.IsServerPromptPending());
    EXPECT_EQ(prompt.GetMode(), kModeSpeech);

    // 0xC2: the same, the language code, and the text in little-endian units.
    SetPendingServerPrompt(true, 5, 6);
    Type(u"ok\r");
    ASSERT_EQ(g_sent.size(), 2u);
    // This form has no closing zero: 15 + 4 for the language + 4 for two units = 23, or 0x17.
    EXPECT_EQ(g_sent[1], (Bytes{0xC2, 0x00, 0x17, 0,   0,   0,   5, 0,   0, 0,   6, 0,
                                0,    0,    1,    'e', 'n', 'u', 0, 'o', 0, 'k', 0}));

    // A UTF-16 answer to an 8-bit prompt keeps its ASCII characters; a cancel is type 0.
    SetPendingServerPrompt(false, 7, 8);
    prompt.SendWidePromptReply(1, u"a\u00e9b");
    // An answer uses up the pending prompt, so another is set before each reply.
    SetPendingServerPrompt(false, 7, 8);
    prompt.SendPromptReply(0, "");
    ASSERT_EQ(g_sent.size(), 4u);
    EXPECT_EQ(g_sent[2],
              (Bytes{0x9A, 0x00, 0x12, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 1, 'a', 'b', 0}));
    EXPECT_EQ(g_sent[3], (Bytes{0x9A, 0x00, 0x10, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 0, 0}));
}

TEST_F(TextPromptTest, PartyLinesOutsideAPartyAreNotesToSelf) {
    // The tell command and its number are cut off but the blank after them is kept, so the note
    // shows two blanks before "hello".
    Type(u"/t3 hello\r");
    Type(u"/rem\r");
    Type(u"/accept\r");
    Type(u"/just me\r");
    EXPECT_EQ(JournalTexts(), (std::vector<std::string>{
                                  "Note to self:  hello",
                                  "You are not in a party.",
                                  "No one has invited you to be in a party.",
                                  "Note to self: just me",
                              }));
    EXPECT_TRUE(g_sent.empty());
}

TEST_F(TextPromptTest, PartyLinesInAPartyGoToTheServer) {
    // Party commands are read from this connection's send queue, not from g_sent, because they do
    // not pass through the speech sender.
    CGameConnection* connection = NewGameConnection();
    SetCurrentConnection(connection);
    harness.MakePlayer();
    const uint32_t members[] = {1, 0x200};
    CPartyTable::SetMembers(members);
    Type(u"/hi\r");
    // Member numbers count from one, so t2 picks the second entry, 0x200. The length is 6 + 4 for
    // the serial + 6 for three units + 2 for the zero = 18, or 0x12.
    Type(u"/t2 yo\r");  // the tell keeps the blank after its member number
    Type(u"/quit\r");
    const auto queue = connection->SendQueue();
    EXPECT_EQ(
        Bytes(queue.begin(), queue.end()),
        (Bytes{0xBF, 0x00, 0x0C, 0x00, 0x06, 0x04, 0x00, 'h',  0x00, 'i',  0x00, 0x00, 0xBF, 0x00,
               0x12, 0x00, 0x06, 0x03, 0x00, 0x00, 0x02, 0x00, 0x00, ' ',  0x00, 'y',  0x00, 'o',
               0x00, 0x00, 0xBF, 0x00, 0x0A, 0x00, 0x06, 0x02, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_TRUE(g_sent.empty());
    // The party table, the player pointer and the connections are global, so they are reset here
    // for the tests that follow.
    CPartyTable::Clear();
    g_Player = nullptr;
    ShutdownConnections();
}

TEST_F(TextPromptTest, TheStaffBodyTypesShardCommandsAndStaffSpeech) {
    Type(u".next");
    EXPECT_EQ(prompt.GetMode(), kModeSpeech);  // no staff body: the dot is typed
    // One Backspace here and four below remove the five characters of ".next". The dot has to be
    // typed on an empty line to act as a mode character.
    prompt.OnChar(u'\b');
    Type(u"\b\b\b\b");
    CPlayerMobile* player = harness.MakePlayer();
    player->graphic = kStaffBody;
    Type(u".");
    ASSERT_EQ(prompt.GetMode(), kModeStaffCommand);
    Type(u"NEXT go on\r");
    Type(u"=");
    Type(u"who\r");
    ASSERT_EQ(g_sent.size(), 2u);
    // The command word is matched without regard to case and is not sent: the byte 218 takes its
    // place, followed by the rest of the line and a NUL. That makes 4 + 5 + 1 = 10 bytes.
    EXPECT_EQ(g_sent[0], (Bytes{0x12, 0x00, 0x0A, 218, 'g', 'o', ' ', 'o', 'n', 0}));
    EXPECT_EQ(g_sent[1][0], 0xAD);
    EXPECT_EQ(g_sent[1][3], kModeSpeech);
    EXPECT_EQ(g_sent[1].size(), 12u + 2 * 5);  // "=who" and its zero unit
    g_Player = nullptr;
}

TEST_F(TextPromptTest, TheLineIsDrawnAtTheBottomWithItsCaret) {
    Type(u"hi");
    CSpeechLineGump* line = GetSpeechLineGump();
    ASSERT_NE(line, nullptr);
    const int32_t narrow = line->width;
    EXPECT_EQ(line->y + line->height, GetScreenHeight());
    Type(u": ");
    // The same gump is reused while typing, which is why the pointer taken above can still be read
    // for the new width.
    EXPECT_EQ(GetSpeechLineGump(), line);  // redrawn, not made again
    Type(u"hi");
    EXPECT_GT(line->width, narrow);  // "Emote: " in front
    delete line;
}

}  // namespace
}  // namespace speech_test
