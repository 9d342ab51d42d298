// The chat window through the mouse and real frames: its layout and dividers, the conference
// and command menus with their prompt dialogs, picking a member, the chat-name dialog, and the
// minimized picture with its new-message mark.
#include <string>

#include "chat/conference/chat_packets.h"
#include "chat/conference/chat_window_gump.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/chat_list_popup.h"
#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/text_pane_control.h"
#include "testkit/chat_packet_writer.h"
#include "tests/chat/conference/chat_fixture.h"

namespace chattest {
namespace {

using testkit::ChatCommandPacket;

// The defaulted == compares all four fields, so one expectation checks position and size together.
// The brace lists in the tests depend on the order x, y, width, height.
struct Box {
    int32_t x, y, w, h;
    bool operator==(const Box&) const = default;
};

Box BoxOf(const CGump* g) {
    return {g->x, g->y, g->width, g->height};
}

// The text of the 0xB3 packets in the send queue, as "code:text" each.
std::vector<std::u16string> SentChatTexts(const Bytes& sent) {
    // Walks the queue packet by packet, using the big-endian length at offset 1, and steps over
    // packets with another id. The queue keeps growing during a test, so callers look at back() or
    // at the whole list.
    std::vector<std::u16string> out;
    size_t at = 0;
    while (at + 3 <= sent.size()) {
        const size_t length = size_t{sent[at + 1]} << 8 | sent[at + 2];
        // The code sits at offset 7 behind the id, two length bytes and four language bytes, and
        // the text starts at 9. With the two-byte terminator, 11 is the length of a packet whose
        // text is empty.
        if (sent[at] == 0xB3 && length >= 11) {
            std::u16string line(1, static_cast<char16_t>(sent[at + 7] << 8 | sent[at + 8]));
            line += u':';
            // The bound leaves out the terminator. "Bob" makes a packet of 9 + 6 + 2 = 17 bytes,
            // so i takes 9, 11 and 13 and stops at 15.
            for (size_t i = at + 9; i + 1 < at + length - 2; i += 2) {
                line.push_back(static_cast<char16_t>(sent[i] << 8 | sent[i + 1]));
            }
            out.push_back(line);
        }
        // A length of zero would keep the walk at the same place for good, so it jumps to the end
        // instead.
        at += length == 0 ? sent.size() : length;
    }
    return out;
}

class ChatWindow : public ChatTest {
protected:
    CChatGump* Open() {
        // Sub-command 1005 carries the player's chat name and opens the window. The fixture's
        // TearDown deletes whatever GetChatGump still returns, so tests don't delete it
        // themselves.
        Dispatch(ChatCommandPacket(1005, u"Me"));
        return GetChatGump();
    }
    // The centre of a child, on screen.
    static void CentreOf(const CGump* g, int32_t& sx, int32_t& sy) {
        g->GetScreenPosition(sx, sy);
        // Integer halves: the 6 x 6 grip at 434, 354 gives 437, 357.
        sx += g->width / 2;
        sy += g->height / 2;
    }
    void ClickOn(const CGump* g) {
        int32_t sx, sy;
        CentreOf(g, sx, sy);
        harness.Click(sx, sy);
    }
    // Line i of a list popup's list, on screen.
    void ClickPopupLine(const CChatListPopup* popup, int32_t i) {
        int32_t sx, sy;
        popup->list->GetScreenPosition(sx, sy);
        harness.Click(sx + 5, sy + i * kPaneMinLineHeight + 5);
    }
    void Type(std::u16string_view text) {
        // Keys carry no target, so the chat or dialog meant to receive them must already have the
        // keyboard focus.
        for (char16_t unit : text) {
            HandleGameKey(unit);
        }
    }
};

TEST_F(ChatWindow, LayoutFollowsTheDividers) {
    CChatGump* chat = Open();
    // Strips 3 high and 3 wide, arrows 16: dividers at x 640 - 200 and y 480 - 120.
    EXPECT_EQ(chat->GetMinWidth(), 440);
    EXPECT_EQ(chat->GetMinHeight(), 360);
    // The log starts after the 3 wide strip and the 16 wide scroll bar, 3 + 16 = 19, and below the
    // strip, the 16 high line and another strip, 22. It ends at the dividers: 440 - 19 = 421 and
    // 360 - 22 = 338.
    EXPECT_EQ(BoxOf(chat->log), (Box{19, 22, 421, 338}));
    EXPECT_EQ(BoxOf(chat->input), (Box{3, 363, 437, 114}));
    // 440 + 3 + 16 = 459 on the left; the right and bottom strips take 3 each, so 640 - 459 - 3 =
    // 178 and 480 - 22 - 3 = 455.
    EXPECT_EQ(BoxOf(chat->members), (Box{459, 22, 178, 455}));
    EXPECT_EQ(BoxOf(chat->conferenceLine), (Box{19, 3, 421, 16}));
    // Narrower than the member list because it stops at the minimize button: 621 - 459 = 162.
    EXPECT_EQ(BoxOf(chat->commandLine), (Box{459, 3, 162, 16}));
    // The grip's lower right corner touches the crossing of the dividers, 440 - 6 and 360 - 6.
    EXPECT_EQ(BoxOf(chat->dividerGrip), (Box{434, 354, 6, 6}));
    EXPECT_EQ(BoxOf(chat->resizeGrip), (Box{631, 471, 6, 6}));
    // The two 8 wide buttons stand side by side against the right strip: 640 - 3 - 8 = 629, then
    // 629 - 8 = 621.
    EXPECT_EQ(chat->closeButton->x, 629);
    EXPECT_EQ(chat->minimizeButton->x, 621);
    EXPECT_EQ(chat->commandArrow->x, 443);
    EXPECT_EQ(chat->logScrollBar->x, 3);
    EXPECT_EQ(chat->memberScrollBar->x, 443);

    // Dragging the divider grip sets the distances from the right and bottom edges.
    int32_t sx, sy;
    CentreOf(chat->dividerGrip, sx, sy);
    harness.LeftDown(sx, sy);
    harness.MoveMouse(300, 200);
    harness.Tick();
    harness.LeftUp(300, 200);
    // The divider goes to the pointer itself, whatever point of the grip was pressed: 640 - 300 =
    // 340 and 480 - 200 = 280. Moving by the distance dragged from 437 would have put it at 303.
    EXPECT_EQ(chat->memberWidth, 340);
    EXPECT_EQ(chat->inputHeight, 280);
    EXPECT_EQ(BoxOf(chat->log), (Box{19, 22, 281, 178}));
    EXPECT_EQ(BoxOf(chat->dividerGrip), (Box{294, 194, 6, 6}));

    // The resize grip sets the size; the dividers keep their distances, but never pass 34, 90.
    CentreOf(chat->resizeGrip, sx, sy);
    harness.LeftDown(sx, sy);
    harness.MoveMouse(360, 300);
    harness.Tick();
    harness.LeftUp(360, 300);
    EXPECT_EQ(chat->width, 360);
    EXPECT_EQ(chat->height, 300);
    // The kept distances would put the dividers at 360 - 340 = 20 and 300 - 280 = 20, both under
    // the limits, so the limits 34 and 90 apply.
    EXPECT_EQ(chat->GetMinWidth(), 34);
    EXPECT_EQ(chat->GetMinHeight(), 90);
    harness.Tick(600);
    EXPECT_EQ(GetCapturedGump(), nullptr) << "no second resize frame from a held grip";
}

TEST_F(ChatWindow, ConferenceMenuJoinsAndAsksForANewConference) {
    CChatGump* chat = Open();
    // The second parameter says whether a password is needed, "1" for yes. It decides below
    // whether a picked line is sent or waits.
    Dispatch(ChatCommandPacket(1000, u"Lobby", u"0"));
    Dispatch(ChatCommandPacket(1000, u"Secret", u"1"));
    int32_t sx, sy;
    chat->GetScreenPosition(sx, sy);
    harness.Click(sx + 5, sy + 5);  // the arrow
    ASSERT_NE(chat->conferencePopup, nullptr);
    EXPECT_EQ(chat->conferencePopup->x, 0);
    // Directly under the line: 3 for the strip plus 16 for the arrow.
    EXPECT_EQ(chat->conferencePopup->y, 19);
    harness.Click(sx + 5, sy + 5);
    EXPECT_EQ(chat->conferencePopup, nullptr) << "the arrow closes it again";

    // A press on the start of the conference line opens it too; a conference without a
    // password is joined at once.
    harness.Click(sx + 21, sy + 5);
    ASSERT_NE(chat->conferencePopup, nullptr);
    ClickPopupLine(chat->conferencePopup, 1);
    EXPECT_EQ(chat->conferencePopup, nullptr);
    EXPECT_EQ(SentChatTexts(Sent()), std::vector<std::u16string>{u"b:\"Lobby\""});
    // One with a password waits in the input line.
    harness.Click(sx + 21, sy + 5);
    ClickPopupLine(chat->conferencePopup, 2);
    EXPECT_EQ(chat->input->GetEditText(), u"/join \"Secret\" ");
    EXPECT_EQ(GetKeyboardFocus(), chat);
    Type(u"pw");
    HandleGameKey(13);
    EXPECT_EQ(SentChatTexts(Sent()).back(), u"b:\"Secret\" pw");

    // The first line asks for a name and a password.
    harness.Click(sx + 21, sy + 5);
    ClickPopupLine(chat->conferencePopup, 0);
    CChatWindowGump* dialog = nullptr;
    // Looks through all children and keeps the last match, so the test doesn't depend on where the
    // dialog stands among the chat's other children.
    for (CGump* c = chat->firstChild; c; c = c->nextSibling) {
        if (auto* d = dynamic_cast<CChatWindowGump*>(c)) {
            dialog = d;
        }
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->prompt->Lines().back().text, u"New conference?");
    ASSERT_NE(dialog->secondEntry, nullptr);
    EXPECT_EQ(dialog->width, kChatDialogWidth);
    // Prompt 18 + OK 8 + 4 x 3 + 18, and 3 + 18 for the second row.
    EXPECT_EQ(dialog->height, 18 + 8 + 12 + 18 + 21);
    EXPECT_EQ(dialog->x, (640 - 200) / 2);
    // Typed without a click first: a new dialog already has the focus, with its first entry
    // active.
    Type(u"Den");
    int32_t ex, ey;
    CentreOf(dialog->secondEntry, ex, ey);
    harness.Click(ex, ey);
    EXPECT_EQ(dialog->activeEntry, dialog->secondEntry);
    Type(u"42");
    ClickOn(dialog->okButton);
    // Name and password travel as one text with the password in braces. Code c belongs to table
    // entry 66, "/Conf ".
    EXPECT_EQ(SentChatTexts(Sent()).back(), u"c:Den{42}");
    EXPECT_EQ(GetKeyboardFocus(), chat);
}

TEST_F(ChatWindow, CommandMenuSendsOrAsksForTheArgument) {
    CChatGump* chat = Open();
    int32_t sx, sy;
    chat->commandLine->GetScreenPosition(sx, sy);
    const auto openMenu = [&] {
        harness.Click(sx + 2, sy + 5);
        ASSERT_NE(chat->commandPopup, nullptr);
        EXPECT_EQ(chat->commandPopup->x, chat->GetMinWidth());
    };
    // "List" ends in "$": sent at once.
    openMenu();
    ClickPopupLine(chat->commandPopup, 2);
    EXPECT_EQ(chat->commandPopup, nullptr);
    // The "$" only marks the command as complete and is not sent, which leaves code u with an
    // empty text.
    EXPECT_EQ(SentChatTexts(Sent()), std::vector<std::u16string>{u"u:"});

    // "Ignore" (the second command to ask) asks with entry 97 and sends once answered.
    openMenu();
    ClickPopupLine(chat->commandPopup, 1);
    // The open dialog is expected to be the chat's first child; the cast gives null if another
    // gump stands there.
    auto* dialog = dynamic_cast<CChatWindowGump*>(chat->firstChild);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->kind, 3);
    EXPECT_EQ(dialog->prompt->Lines().back().text, u"Who to ignore?");
    EXPECT_EQ(dialog->secondEntry, nullptr);
    Type(u"Bob");
    HandleGameKey(13);
    EXPECT_EQ(SentChatTexts(Sent()).back(), u"h:Bob");

    // "Private", the first command, waits in the input line for the message.
    openMenu();
    ClickPopupLine(chat->commandPopup, 0);
    dialog = dynamic_cast<CChatWindowGump*>(chat->firstChild);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->prompt->Lines().back().text, u"Whom?");
    Type(u"Ann");
    HandleGameKey(13);
    EXPECT_EQ(chat->input->GetEditText(), u"/msg Ann ");
    // Still only the List and Ignore packets: answering "Whom?" fills the input line, and sending
    // is left to the player's own Enter.
    EXPECT_EQ(SentChatTexts(Sent()).size(), 2u);

    // Cancelled, nothing changes.
    openMenu();
    ClickPopupLine(chat->commandPopup, 1);
    dialog = dynamic_cast<CChatWindowGump*>(chat->firstChild);
    ASSERT_NE(dialog, nullptr);
    Type(u"Zed");
    ClickOn(dialog->cancelButton);
    EXPECT_EQ(SentChatTexts(Sent()).size(), 2u);
    // "Zed" went into the dialog's entry and is dropped with it, so the line prepared by the
    // Private command is untouched.
    EXPECT_EQ(chat->input->GetEditText(), u"/msg Ann ");
}

TEST_F(ChatWindow, PickingAMemberStartsAPrivateLine) {
    CChatGump* chat = Open();
    // The first unit of the parameter is the member's kind digit and the name follows it.
    Dispatch(ChatCommandPacket(1006, u"0Ann"));
    Dispatch(ChatCommandPacket(1006, u"0Bob"));
    int32_t sx, sy;
    chat->members->GetScreenPosition(sx, sy);
    harness.Click(sx + 5, sy + 5);
    EXPECT_EQ(chat->input->GetEditText(), u"/msg Ann ");
    harness.Click(sx + 5, sy + kPaneMinLineHeight + 5);
    // Only a pick into an empty line writes the "/msg " prefix. With text already there the bare
    // name is appended, so Bob becomes part of the message to Ann.
    EXPECT_EQ(chat->input->GetEditText(), u"/msg Ann Bob");
    EXPECT_EQ(GetKeyboardFocus(), chat);
    HandleGameKey(13);
    EXPECT_EQ(SentChatTexts(Sent()), std::vector<std::u16string>{u"e:Ann Bob"});
}

TEST_F(ChatWindow, ChatNameDialogWithoutAWindow) {
    Dispatch(ChatCommandPacket(1003));
    CChatWindowGump* dialog = nullptr;
    // With no chat window to hold it, the dialog is a top-level gump, so the search runs over
    // those instead of the chat's children.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (auto* d = dynamic_cast<CChatWindowGump*>(g)) {
            dialog = d;
        }
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->kind, -1);
    EXPECT_EQ(dialog->prompt->Lines().back().text, u"Chat name?");
    EXPECT_EQ(dialog->firstLabel->Lines().back().text, u"Name");
    EXPECT_EQ(dialog->x, 320 - 100);
    EXPECT_EQ(GetKeyboardFocus(), dialog);
    Type(u"Ann");
    HandleGameKey(13);
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        EXPECT_EQ(dynamic_cast<CChatWindowGump*>(g), nullptr) << "Enter closes the dialog";
    }
    EXPECT_TRUE(Sent().empty()) << "no open request without a game connection";
}

TEST_F(ChatWindow, MinimizedPictureMarksAPrivateMessage) {
    CChatGump* chat = Open();
    ClickOn(chat->minimizeButton);
    ASSERT_TRUE(chat->minimized);
    chat->MoveTo(50, 60, false);
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(51, 61), kMinimizedColour);
    // This point lies inside the 640 x 480 window's old area but outside the 20 x 16 picture, so
    // the world must show through.
    EXPECT_EQ(harness.ShownPixel(120, 120), harness.WorldPixel(120, 120)) << "no children";

    Dispatch(ChatCommandPacket(38, u"0Ann", u"hi"));
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(51, 61), kMinimizedColour) << "only private messages mark";
    // Sub-command 39 is the private kind and 38 is not, though both log a line while the window is
    // minimized.
    Dispatch(ChatCommandPacket(39, u"0Ann", u"psst"));
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(51, 61), kAlertColour);
    // The mark covers only the picture's first 6 x 6 pixels: 51, 61 is the picture's pixel 1, 1
    // and lies under it, while 60, 70 is pixel 10, 10 and does not.
    EXPECT_EQ(harness.ShownPixel(60, 70), kMinimizedColour);
    EXPECT_EQ(chat->alertShown, 1);
    EXPECT_EQ(chat->log->Lines().back().text, u"*Ann* psst");

    // A drag moves it; a double click restores it and clears the mark.
    harness.LeftDown(55, 65);
    harness.MoveMouse(75, 85);
    harness.Tick();
    harness.LeftUp(75, 85);
    // The picture keeps its offset to the pointer: 50 + (75 - 55) = 70. A single press and release
    // must not restore the window.
    EXPECT_EQ(chat->x, 70);
    EXPECT_TRUE(chat->minimized);
    harness.Tick(600);
    // The picture now stands at 70, 80, so both clicks land on its pixel 2, 2, with 100 ms between
    // them.
    harness.Click(72, 82);
    harness.clock.Advance(100);
    harness.Click(72, 82);
    EXPECT_FALSE(chat->minimized);
    EXPECT_EQ(chat->alertShown, 0);
    // The picture's own pixels are checked, because a mark left in them would show again at the
    // next minimize.
    EXPECT_EQ(chat->frames[1].PixelAt(0, 0), kMinimizedColour);
}

TEST_F(ChatWindow, AFrameShowsTheFrameTheLinesAndTheLists) {
    CChatGump* chat = Open();
    Dispatch(ChatCommandPacket(1006, u"1Ann"));
    Dispatch(ChatCommandPacket(1000, u"Lobby", u"0"));
    Dispatch(ChatCommandPacket(1009, u"Lobby"));
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(100, 1), 0x0200) << "top strip";
    EXPECT_EQ(harness.ShownPixel(1, 100), 0x0210) << "left strip";
    EXPECT_EQ(harness.ShownPixel(440, 100), 0x0210) << "vertical divider";
    EXPECT_EQ(harness.ShownPixel(100, 361), 0x0200) << "horizontal divider";
    EXPECT_EQ(harness.ShownPixel(5, 5), 0x0300) << "conference arrow";
    EXPECT_EQ(harness.ShownPixel(17, 70), 0x0100) << "log scroll bar track";
    EXPECT_EQ(harness.ShownPixel(632, 5), 0x0600) << "close button";
    // Text pixels: some pixel of the member line carries the ops name colour.
    bool memberInk = false, logInk = false;
    // Scans an area instead of one pixel, since where the ink falls depends on the glyphs. The
    // digit 1 in "1Ann" selects the ops name colour.
    for (int32_t px = 459; px < 520; ++px) {
        for (int32_t py = 22; py < 40; ++py) {
            memberInk |= harness.ShownPixel(px, py) == g_ChatColorOpsName;
        }
    }
    for (int32_t px = 19; px < 200; ++px) {
        for (int32_t py = 22; py < 360; ++py) {
            logInk |= harness.ShownPixel(px, py) == g_ChatColorSystemMessage;
        }
    }
    EXPECT_TRUE(memberInk);
    EXPECT_TRUE(logInk);
    // The welcome line and the joined line; listing a member or a conference writes nothing to the
    // log.
    EXPECT_EQ(chat->log->Lines().size(), 2u);
}

}  // namespace
}  // namespace chattest
