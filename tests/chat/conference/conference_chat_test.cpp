// The conference chat driven by its packets, the mouse and the keys: system texts and member
// messages, the conference and member lists, the menus and prompt dialogs, the typed line's
// commands, the bytes sent, the layout and the minimized picture.
#include <string>

#include "chat/conference/chat_packets.h"
#include "chat/conference/chat_window_gump.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/chat_list_popup.h"
#include "gump/controls/text_pane_control.h"
#include "testkit/chat_packet_writer.h"
#include "tests/chat/conference/chat_fixture.h"

namespace chattest {
namespace {

using testkit::ChatCommandPacket;
using testkit::ChatTextPacket;

// Comparing the whole list also catches extra or missing lines, which a look at the last line
// would not.
std::vector<std::u16string> Texts(const CTextPaneControl* pane) {
    std::vector<std::u16string> out;
    for (const PaneLine& line : pane->Lines()) {
        out.push_back(line.text);
    }
    return out;
}

// The log must have at least one line. Opening the chat ensures that, since the welcome line is
// added even when its text is empty.
const PaneLine& LastLog(const CChatGump* chat) {
    return chat->log->Lines().back();
}

// The bytes of a 0xB3 the client sends: own language "enu", the action code and the text.
Bytes ChatTextBytes(char16_t code, std::u16string_view text) {
    Bytes b = {0xB3,
               0,
               0,
               'e',
               'n',
               'u',
               0,
               static_cast<uint8_t>(code >> 8),
               static_cast<uint8_t>(code & 0xFF)};
    // Units go out high byte first, followed by a two-byte terminator.
    for (char16_t unit : text) {
        b.push_back(static_cast<uint8_t>(unit >> 8));
        b.push_back(static_cast<uint8_t>(unit & 0xFF));
    }
    b.push_back(0);
    b.push_back(0);
    // Filled in last, once the size is known. Only the low length byte is written, so the text may
    // have at most 122 units: 9 + 2 * 122 + 2 = 255. "Lobby" gives 9 + 10 + 2 = 21.
    b[2] = static_cast<uint8_t>(b.size());
    return b;
}

class ConferenceChat : public ChatTest {
protected:
    // The name given here becomes the player's own, which decides whose messages take the self
    // colours.
    CChatGump* Open(std::u16string_view name = u"Me") {
        Dispatch(ChatCommandPacket(1005, name));
        return GetChatGump();
    }
};

TEST_F(ConferenceChat, OpensOnTheServersWordWithItsFirstLines) {
    // Before a window exists this is dropped silently; with one open the same sub-command logs
    // "Error", as the system text test shows.
    Dispatch(ChatCommandPacket(1002));
    EXPECT_EQ(GetChatGump(), nullptr) << "no sub-command but 1003 and 1005 acts without a window";
    CChatGump* chat = Open(u"Ann");
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->x, 0);
    EXPECT_EQ(chat->width, 640);
    EXPECT_EQ(chat->height, 480);
    EXPECT_EQ(chat->ownName, u"Ann");
    EXPECT_EQ(Texts(chat->log), std::vector<std::u16string>{u"Welcome to chat"});
    EXPECT_EQ(chat->log->Lines().back().colour, g_ChatColorSystemMessage);
    EXPECT_EQ(Texts(chat->conferenceLine), std::vector<std::u16string>{u"No conference"});
    EXPECT_EQ(Texts(chat->commandLine), std::vector<std::u16string>{u"Commands"});
    EXPECT_EQ(chat->input->Lines().back().colour, g_ChatColorInput);
    // The list starts with the line that asks for a new conference, so conferences from the server
    // begin at index 1.
    ASSERT_EQ(chat->conferences.size(), 1u);
    EXPECT_EQ(chat->conferences[0].first, u"New conference");
    ASSERT_EQ(chat->commands.size(), 10u);
    // Each command pairs its menu name with the text it types. A trailing space means that more
    // input follows, a trailing "$" that it is sent at once.
    EXPECT_EQ(chat->commands[0],
              std::make_pair(std::u16string(u"Private"), std::u16string(u"/msg ")));
    EXPECT_EQ(chat->commands[2].second, u"/list$");

    Dispatch(ChatCommandPacket(1004));
    EXPECT_EQ(GetChatGump(), nullptr);
    EXPECT_TRUE(Sent().empty()) << "no close text without a connection";
}

TEST_F(ConferenceChat, SystemTextsFillInTheirParameters) {
    struct Case {
        uint16_t command;
        std::u16string first, second, shown;
    };
    // The table entry is the sub-command plus 20: 1 uses entry 21, 40 uses entry 60, and 5 uses
    // entry 25, which is empty but still adds a line.
    const Case cases[] = {
        {1, u"Ann", u"Lobby", u"Ann joined Lobby"},
        {2, u"Ann", u"x", u"Ann left %"},  // a "%" at the very end stays
        {40, u"Lobby", u"Hello", u"Topic Lobby: Hello"},
        {5, u"Ann", u"", u""},  // an empty entry
    };
    CChatGump* chat = Open();
    for (const Case& c : cases) {
        Dispatch(ChatCommandPacket(c.command, c.first, c.second));
        EXPECT_EQ(LastLog(chat).text, c.shown) << c.command;
        EXPECT_EQ(LastLog(chat).colour, g_ChatColorSystemMessage);
    }
    // Values around and between the known ranges. They show a fixed text in the normal text
    // colour, not in the system colour.
    for (uint16_t unknown : {0, 42, 999, 1002, 1010, 65535}) {
        Dispatch(ChatCommandPacket(unknown, u"a", u"b"));
        EXPECT_EQ(LastLog(chat).text, u"Error") << unknown;
        EXPECT_EQ(LastLog(chat).colour, g_ChatColorText);
    }
    // Sub-command 3 also takes the member off the list.
    Dispatch(ChatCommandPacket(1006, u"0Bob"));
    Dispatch(ChatCommandPacket(3, u"Bob"));
    EXPECT_EQ(LastLog(chat).text, u"Bob was kicked");
    EXPECT_TRUE(chat->members->Lines().empty());
}

TEST_F(ConferenceChat, MemberMessagesShowTheNameInTheKindsColours) {
    struct Case {
        uint16_t command;
        std::u16string member;
        int32_t text, name;
        std::u16string shown;
    };
    CChatGump* chat = Open(u"Me");
    // The digit picks the colours: 1 and 3 ops, 2 muted, 5 system, and 0 or the unknown 9 normal.
    // The sub-command picks only the brackets, through entries 57 to 59.
    const Case cases[] = {
        {37, u"0Ann", g_ChatColorText, g_ChatColorName, u"<Ann> hi"},
        {37, u"1Ann", g_ChatColorOpsText, g_ChatColorOpsName, u"<Ann> hi"},
        {38, u"3Ann", g_ChatColorOpsText, g_ChatColorOpsName, u"[Ann] hi"},
        {37, u"2Ann", g_ChatColorMutedText, g_ChatColorMutedName, u"<Ann> hi"},
        {39, u"5Ann", g_ChatColorSystemMessage, g_ChatColorSystemMessage, u"*Ann* hi"},
        {37, u"9Ann", g_ChatColorText, g_ChatColorName, u"<Ann> hi"},
        // The player's own name is shown in the self colours whatever the digit.
        {37, u"1Me", g_ChatColorSelfText, g_ChatColorSelfName, u"<Me> hi"},
    };
    for (const Case& c : cases) {
        Dispatch(ChatCommandPacket(c.command, c.member, u"hi", "deu"));
        const PaneLine& line = LastLog(chat);
        EXPECT_EQ(line.text, c.shown);
        EXPECT_EQ(line.colour, c.text) << std::string(c.member.begin(), c.member.end());
        EXPECT_EQ(line.selectionColour, c.name);
        // The name's range starts after the one-unit bracket. The digit is counted in member but
        // not shown, so "0Ann" ends at 1 + 4 - 1 = 4, one past the last letter.
        EXPECT_EQ(line.selectionStart, 1);
        EXPECT_EQ(line.selectionEnd, 1 + static_cast<int32_t>(c.member.size()) - 1);
        // The line keeps the language code of the packet, here different from the client's own
        // "enu".
        EXPECT_EQ(line.tag, "deu");
    }
    // The 0xB3 text: the kind's text colour, no range, no tag.
    Dispatch(ChatTextPacket(2, u"plain", "fra"));
    EXPECT_EQ(LastLog(chat).text, u"plain");
    EXPECT_EQ(LastLog(chat).colour, g_ChatColorMutedText);
    EXPECT_EQ(LastLog(chat).selectionStart, -1);
    EXPECT_TRUE(LastLog(chat).tag.empty());
}

TEST_F(ConferenceChat, LongParametersAreCutAndTheRestSkipped) {
    CChatGump* chat = Open();
    // Longer than kChatTextMaxUnits. The reader must go on to the terminator after the cut, or the
    // leftover units would be taken for the second parameter.
    const std::u16string longName(3000, u'n');
    Dispatch(ChatCommandPacket(1, longName, u"Lobby"));
    EXPECT_EQ(LastLog(chat).text, std::u16string(kChatTextMaxUnits, u'n') + u" joined Lobby")
        << "the second parameter is still read after the skipped units";
    Dispatch(ChatTextPacket(0, std::u16string(5000, u't')));
    EXPECT_EQ(LastLog(chat).text.size(), kChatTextMaxUnits);

    // Cut packets: nothing but what the bytes hold, and no failure.
    Bytes cut = ChatCommandPacket(1, u"Ann", u"Lobby");
    // Five bytes take the terminator, the "y" and half of the second "b". The lone byte left over
    // is not shown, which leaves "Lob".
    cut.resize(cut.size() - 5);
    // The length field has to agree with the shortened packet. One byte is enough, as the packet
    // is far below 256 bytes.
    cut[2] = static_cast<uint8_t>(cut.size());
    Dispatch(cut);
    EXPECT_EQ(LastLog(chat).text, u"Ann joined Lob");
    const size_t lines = chat->log->Lines().size();
    // Both packets end before any text, and the unchanged line count shows that they add nothing,
    // not even an empty line.
    Dispatch(Bytes{0xB2, 0, 5, 0, 1});
    Dispatch(Bytes{0xB3, 0, 6, 'e', 'n', 'u'});
    EXPECT_EQ(chat->log->Lines().size(), lines);
}

TEST_F(ConferenceChat, ConferencesAreListedUpdatedAndRemoved) {
    CChatGump* chat = Open();
    Dispatch(ChatCommandPacket(1000, u"Lobby", u"0"));
    Dispatch(ChatCommandPacket(1000, u"Secret", u"1"));
    ASSERT_EQ(chat->conferences.size(), 3u);
    EXPECT_EQ(chat->conferences[1].second, u"/join \"Lobby\"$");
    EXPECT_EQ(chat->conferences[2].second, u"/join \"Secret\" ");
    // Listing it again only changes whether the join waits for a password.
    Dispatch(ChatCommandPacket(1000, u"Lobby", u"1"));
    ASSERT_EQ(chat->conferences.size(), 3u);
    EXPECT_EQ(chat->conferences[1].second, u"/join \"Lobby\" ");
    Dispatch(ChatCommandPacket(1001, u"Lobby"));
    ASSERT_EQ(chat->conferences.size(), 2u);
    EXPECT_EQ(chat->conferences[1].first, u"Secret");
    // The name matches the first line exactly, so only its position protects it.
    Dispatch(ChatCommandPacket(1001, u"New conference"));
    EXPECT_EQ(chat->conferences.size(), 2u) << "the first line is never removed";
}

TEST_F(ConferenceChat, MembersAreAddedRecolouredAndRemoved) {
    CChatGump* chat = Open();
    Dispatch(ChatCommandPacket(1006, u"1Ann"));
    Dispatch(ChatCommandPacket(1006, u"0Bob"));
    Dispatch(ChatCommandPacket(1006, u"2Cid"));
    ASSERT_EQ(Texts(chat->members), (std::vector<std::u16string>{u"Ann", u"Bob", u"Cid"}));
    EXPECT_EQ(chat->members->Lines()[0].colour, g_ChatColorOpsName);
    EXPECT_EQ(chat->members->Lines()[1].colour, g_ChatColorName);
    EXPECT_EQ(chat->members->Lines()[2].colour, g_ChatColorMutedName);
    // A known name is updated in place: Ann stays first and turns from ops to muted instead of
    // appearing twice.
    Dispatch(ChatCommandPacket(1006, u"2Ann"));
    EXPECT_EQ(chat->members->Lines().size(), 3u);
    EXPECT_EQ(chat->members->Lines()[0].colour, g_ChatColorMutedName);
    // Removing a name that is not listed leaves the list as it is.
    Dispatch(ChatCommandPacket(1007, u"Dan"));
    EXPECT_EQ(chat->members->Lines().size(), 3u);
    Dispatch(ChatCommandPacket(1007, u"Bob"));
    EXPECT_EQ(Texts(chat->members), (std::vector<std::u16string>{u"Ann", u"Cid"}));

    Dispatch(ChatCommandPacket(1009, u"Lobby"));
    EXPECT_EQ(Texts(chat->conferenceLine), std::vector<std::u16string>{u"Lobby"});
    EXPECT_EQ(LastLog(chat).text, u"You joined Lobby (%x)") << "only %1 is replaced";
    // Leaving a conference empties the member list and puts the text of entry 1 back in the
    // conference line.
    Dispatch(ChatCommandPacket(1008));
    EXPECT_TRUE(chat->members->Lines().empty());
    EXPECT_EQ(Texts(chat->conferenceLine), std::vector<std::u16string>{u"No conference"});
}

TEST_F(ConferenceChat, TypedLinesSendTheirCommandsCode) {
    struct Case {
        std::u16string typed;
        char16_t code;
        std::u16string text;
    };
    // An entry is compared without its last unit and without regard to case, so "/join " matches
    // "/JOIN" and "/joinLobby" too. The code is the entry number plus 33: 65 gives 98, "b", and 68
    // gives 101, "e". A line that matches no entry goes out whole with code a.
    const Case cases[] = {
        {u"hello there", u'a', u"hello there"},
        {u"/JOIN Lobby", u'b', u"Lobby"},
        {u"/join  two", u'b', u" two"},  // one space stripped
        {u"/joinLobby", u'b', u"Lobby"},
        {u"/conf", u'c', u""},
        {u"/msg Ann hi", u'e', u"Ann hi"},
        {u"x", u'a', u"x"},  // a one-unit word compares nothing and never matches
        {u"/jo", u'a', u"/jo"},
    };
    CChatGump* chat = Open();
    for (const Case& c : cases) {
        // The queue keeps the packets of earlier cases, so the old size marks where this case's
        // packet begins.
        Bytes before = Sent();
        SetKeyboardFocus(chat);
        for (char16_t unit : c.typed) {
            HandleGameKey(unit);
        }
        HandleGameKey(13);
        const Bytes sent = Sent();
        const Bytes expected = ChatTextBytes(c.code, c.text);
        // Checked before the slice below, which relies on the queue having grown by exactly one
        // packet.
        ASSERT_EQ(sent.size(), before.size() + expected.size())
            << std::string(c.typed.begin(), c.typed.end());
        EXPECT_EQ(Bytes(sent.begin() + static_cast<std::ptrdiff_t>(before.size()), sent.end()),
                  expected);
        EXPECT_TRUE(chat->input->GetEditText().empty()) << "a new empty line";
    }
}

TEST_F(ConferenceChat, MissingTableGivesEmptyTextsAndKeepsMessages) {
    // The fixture has already loaded the full table, so the empty one takes effect only after both
    // caches are dropped, and the chat must open after that.
    WriteChatTable({});
    FreeStringTables();
    ResetChatStrings();
    CChatGump* chat = Open(u"Me");
    EXPECT_EQ(Texts(chat->log), std::vector<std::u16string>{u""});
    Dispatch(ChatCommandPacket(37, u"0Ann", u"hi"));
    // With entry 57 empty there is no pattern to fill in, so name and text are joined by a fixed
    // ": ".
    EXPECT_EQ(LastLog(chat).text, u"Ann: hi") << "the speaker and words are never lost";
    SetKeyboardFocus(chat);
    for (char16_t unit : std::u16string(u"/join x")) {
        HandleGameKey(unit);
    }
    HandleGameKey(13);
    // Empty entries match nothing, so a typed command is sent as ordinary text with its slash and
    // word intact.
    EXPECT_EQ(Sent(), ChatTextBytes(u'a', u"/join x"));
}

TEST_F(ConferenceChat, OpenRequestLayout) {
    struct Case {
        std::u16string name;
        size_t kept;
    };
    // No name, a name that needs padding, and one of 40 units that is cut to the 30 the packet has
    // room for.
    const Case cases[] = {{u"", 0}, {u"Ann", 3}, {std::u16string(40, u'z'), 30}};
    for (const Case& c : cases) {
        // Each case needs an empty queue, since the size and offsets below are counted from the
        // start of it.
        ResetSent();
        SendOpenChatRequest(c.name);
        const Bytes sent = Sent();
        ASSERT_EQ(sent.size(), 64u);
        EXPECT_EQ(sent[0], 0xB5);
        EXPECT_EQ(sent[1], 0);
        // Thirty units, high byte first, fill bytes 2 to 61, with zeros after a short name. For
        // "Ann" the units from index 3 on are zero. Bytes 62 and 63 stay zero even when the name
        // uses all thirty.
        for (size_t i = 0; i < 30; ++i) {
            const char16_t unit = i < c.kept ? c.name[i] : u'\0';
            EXPECT_EQ(sent[2 + 2 * i], unit >> 8);
            EXPECT_EQ(sent[3 + 2 * i], unit & 0xFF) << i;
        }
        EXPECT_EQ(sent[62], 0);
        EXPECT_EQ(sent[63], 0);
    }
}

}  // namespace
}  // namespace chattest
