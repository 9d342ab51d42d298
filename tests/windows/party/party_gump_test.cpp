// The party window and the party chat: each button's action or refusal, the loot toggle that
// tells the server only inside a party, the chat's layout and smallest size, and both windows
// drawn in a real frame.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/shell/main_loop.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/text_pane_control.h"
#include "gump/controls/tiled_art_control.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/gump_system.h"
#include "net/handlers/general_info/party_requests.h"
#include "net/handlers/general_info/party_table.h"
#include "net/login/in_world.h"
#include "testkit/scoped_value.h"
#include "tests/windows/bars/status_fixture.h"
#include "windows/world/party/party_gump.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/speech/speech_line.h"

namespace {

using statustest::Bytes;
using statustest::kPlayerSerial;
using statustest::SerialBytes;

constexpr uint32_t kAnn = 0x200;

// The length 0x0A covers six bytes of head and four of serial. Kicking and leaving both use
// command 2 and differ in the serial, the member's or the player's own; adding uses command 1 with
// serial 0.
Bytes PartyRequest(uint8_t command, uint32_t serial) {
    Bytes b = {0xBF, 0x00, 0x0A, 0x00, 0x06, command};
    const Bytes s = SerialBytes(serial);
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

// The party table and the current prompt are global, so each test sets the members and the leader
// it needs before it opens a window.
class PartyWindow : public statustest::StatusFixture {
protected:
    PartyWindow() { SetTextPrompt(&prompt); }
    // The prompt is a member of this fixture, so the global pointer to it is cleared here, before
    // the member is destroyed.
    ~PartyWindow() override { SetTextPrompt(nullptr); }

    // The window is moved to the corner of the screen, so the click points in the tests are also
    // points of the window.
    CPartyGump* Open() {
        CPartyGump* window = OpenPartyGump();
        window->x = 0;
        window->y = 0;
        return window;
    }
    // Call this before Open, because the window adds its leader's buttons when it is built and a
    // later change of the table does not add or remove them.
    void Members(std::vector<uint32_t> serials, bool leader) {
        CPartyTable::SetMembers(serials);
        CPartyTable::SetLeader(leader);
    }

    CTextPrompt prompt;
};

TEST_F(PartyWindow, EachButtonActsOrSaysWhyNot) {
    struct Case {
        const char* name;
        std::vector<uint32_t> members;
        // The leader flag is set twice, once for building the window and once for the click. A
        // kick button can thus exist while the player no longer leads, which is how the refusal is
        // reached.
        bool leaderWithButtons;
        bool leaderAtClick;
        int32_t x, y;
        // Null means that no message is checked.
        const char* message;
        Bytes sent;
        const char* line;
    };
    const std::vector<uint32_t> led = {kPlayerSerial, kAnn};
    // The rows are 25 pixels apart. Ann is the second member and is met at y 80, and y 105 is the
    // empty row below her. The tell button puts her row number into the line, hence "t2".
    const Case cases[] = {
        {"tell an empty row", {}, true, true, 40, 105, kNoOneInSlot, {}, ""},
        {"tell a member", led, true, true, 40, 80, nullptr, {}, "t2"},
        {"kick an empty row", led, true, true, 85, 105, kNoOneInSlot, {}, ""},
        {"kick without leading", led, true, false, 85, 80, kNotLeader, {}, ""},
        {"kick a member", led, true, true, 85, 80, nullptr, PartyRequest(2, kAnn), ""},
        {"add a member", {}, true, true, 75, 390, nullptr, PartyRequest(1, 0), ""},
        {"message outside a party", {}, true, true, 75, 315, kNotInParty, {}, ""},
        {"message the party", led, true, true, 75, 315, nullptr, {}, " "},
        {"leave outside a party", {}, true, true, 75, 365, kNotInParty, {}, ""},
        {"leave the party",
         {kAnn, kPlayerSerial},
         false,
         false,
         75,
         365,
         nullptr,
         PartyRequest(2, kPlayerSerial),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Members(c.members, c.leaderWithButtons);
        prompt.SetLine(u"");
        prompt.SetMode(0);
        CPartyGump* window = Open();
        CPartyTable::SetLeader(c.leaderAtClick);
        // Drops whatever setting up and opening may have sent, so that the comparison below sees
        // the click alone.
        TakeSent();
        // Cases share messages, and an earlier one may still be counted. The check is therefore
        // for one more than before.
        const int32_t before = c.message ? CountText(c.message) : 0;
        ui.Click(c.x, c.y);
        EXPECT_EQ(TakeSent(), c.sent);
        if (c.message) {
            EXPECT_EQ(CountText(c.message), before + 1);
        }
        const std::string line(prompt.GetLine().begin(), prompt.GetLine().end());
        EXPECT_EQ(line, c.line);
        // The mode is looked at where a line is expected; the other cases leave the prompt as it
        // was reset.
        if (*c.line) {
            EXPECT_EQ(prompt.GetMode(), kModeParty);
        }
        // Without this the next Open would return the same window with the buttons of the case
        // before.
        delete window;
    }
    // A kick empties the row at once, before the server's new list.
    Members({kPlayerSerial, kAnn}, true);
    Open();
    ui.Click(85, 80);
    // Rows are counted from 1, so 2 is Ann's. Nothing has come from the server at this point, so
    // the click itself must have emptied it.
    EXPECT_EQ(CPartyTable::GetMemberSerial(2), 0u);
    EXPECT_TRUE(CPartyTable::IsMember(kPlayerSerial));
    // The close button.
    ui.Click(225, 440);
    EXPECT_EQ(GetPartyGump(), nullptr);
}

// The message button starts the line with a blank: the player's words typed after it reach the
// server without it.
TEST_F(PartyWindow, TheMessageButtonsTextReachesTheServerWithoutTheBlankBeforeIt) {
    // The flag is set for this test and put back when the scope ends.
    testkit::ScopedValue inWorld(InWorldFlag, 1);
    Members({kPlayerSerial, kAnn}, true);
    Open();
    // The expected bytes come from sending the same words directly, so the test does not repeat
    // the packet's layout. Taking them also empties the list for the typed message.
    SendPartyMessage(u"hi all");
    const Bytes expected = TakeSent();
    ui.Click(75, 315);
    ASSERT_EQ(prompt.GetMode(), kModeParty);
    for (const char16_t unit : std::u16string_view(u"hi all"))
        HandleGameKey(unit);
    // Enter sends the line, which by now is " hi all" with the button's blank in front.
    HandleGameKey(13);
    EXPECT_EQ(TakeSent(), expected);
}

TEST_F(PartyWindow, TheLeadersButtonsFollowTheTable) {
    CPartyGump* window = Open();
    // Before any party the player leads.
    EXPECT_TRUE(CPartyTable::IsLeader());
    EXPECT_NE(window->kickButtons[0], nullptr);
    EXPECT_NE(window->addMemberButton, nullptr);
    CPartyTable::SetLeader(false);
    // The buttons are removed and added again after the flag changed. The add methods ask the
    // table, so for a member who does not lead they leave the pointers null.
    window->RemoveKickButtons();
    window->RemoveAddMemberButton();
    window->AddKickButtons();
    window->AddAddMemberButton();
    EXPECT_EQ(window->kickButtons[9], nullptr);
    EXPECT_EQ(window->addMemberButton, nullptr);
    // The window is one: opening it again raises the same.
    EXPECT_EQ(OpenPartyGump(), window);
}

TEST_F(PartyWindow, TheLootToggleTellsTheServerOnlyInsideAParty) {
    // Alone, the toggle still changes the setting but nothing is sent; in a party the new value
    // goes out as the last byte.
    for (const bool inParty : {false, true}) {
        SCOPED_TRACE(inParty ? "in a party" : "alone");
        CPartyTable::Clear();
        if (inParty) {
            Members({kPlayerSerial, kAnn}, true);
        }
        CPartyGump* window = Open();
        ui.Frame();
        TakeSent();
        ui.Click(75, 340);
        // The packet is looked for after a frame and not straight after the click.
        ui.Frame();
        EXPECT_EQ(CPartyTable::GetCanLoot(), 1);
        EXPECT_EQ(TakeSent(),
                  inParty ? (Bytes{0xBF, 0x00, 0x07, 0x00, 0x06, 0x06, 0x01}) : Bytes{});
        // A further frame with an unchanged setting must not send it again.
        ui.Frame();
        EXPECT_TRUE(TakeSent().empty());
        delete window;
        // The setting outlives the window, and the next round needs to start at 0 for its click to
        // turn it to 1.
        CPartyTable::SetCanLoot(0);
    }
}

TEST_F(PartyWindow, TheChatLaysItsPartsOutAndKeepsItsSmallestSize) {
    // Without a party there is no chat to open, and the result is null.
    EXPECT_EQ(OpenPartyChatGump(), nullptr);
    Members({kAnn, kPlayerSerial}, false);
    CPartyChatGump* chat = OpenPartyChatGump();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(OpenPartyChatGump(), chat);
    EXPECT_EQ((std::array{chat->x, chat->y, chat->width, chat->height}),
              (std::array{1, 1, 200, 100}));
    struct Case {
        int32_t w, h, shownW, shownH;
    };
    // The last size is too small and is raised to 93 by 98.
    for (const Case c : {Case{200, 100, 200, 100}, {300, 250, 300, 250}, {50, 40, 93, 98}}) {
        chat->Resize(c.w, c.h, 0);
        // Borders 4 thick (top art 4 high, side art 4 wide), the scroll bar 12 wide.
        EXPECT_EQ((std::array{chat->width, chat->height}), (std::array{c.shownW, c.shownH}));
        EXPECT_EQ((std::array{chat->borders[1]->y, chat->borders[3]->x}),
                  (std::array{c.shownH - 4, c.shownW - 4}));
        // The pane starts at 4 + 12 = 16, right of the border and the scroll bar, and loses the
        // right border as well, 20 in all. At the smallest size it is 73 by 90.
        EXPECT_EQ((std::array{chat->pane->x, chat->pane->y, chat->pane->width, chat->pane->height}),
                  (std::array{16, 4, c.shownW - 20, c.shownH - 8}));
        EXPECT_EQ((std::array{chat->scrollBar->x, chat->scrollBar->y}), (std::array{4, 4}));
        EXPECT_EQ((std::array{chat->grip->x, chat->grip->y}),
                  (std::array{c.shownW - 12, c.shownH - 12}));
    }
    chat->AddMessage(u"[Ann]: hello");
    // The heading is already in the pane, so one added message makes two lines.
    ASSERT_EQ(chat->pane->Lines().size(), 2u);
    EXPECT_EQ(chat->pane->Lines().front().text, u"Party Chat");
    EXPECT_EQ(chat->pane->Lines().back().text, u"[Ann]: hello");
    // Two pixels in is still on the border, so a right click there closes the chat too.
    ui.RightDown(chat->x + 2, chat->y + 2);
    ui.RightUp(chat->x + 2, chat->y + 2);
    EXPECT_EQ(GetPartyChatGump(), nullptr);
}

TEST_F(PartyWindow, TheWindowIsDrawnForTheLeaderAndForAMember) {
    CPartyTable::SetMembers(std::vector<uint32_t>{kPlayerSerial, kAnn});
    CPartyTable::SetMemberName(kPlayerSerial, "Ravel");
    CPartyTable::SetMemberName(kAnn, "Ann");
    CPartyTable::SetLeader(true);
    CPartyGump* window = Open();
    ui.Frame();
    EXPECT_TRUE(Matches(0, 0, window->width, window->height, "party_leader"));
    CPartyTable::SetLeader(false);
    // The open window keeps its leader's buttons until they are removed, so the change to a
    // member's view is made by hand before the next frame.
    window->RemoveKickButtons();
    window->RemoveAddMemberButton();
    ui.Frame();
    EXPECT_TRUE(Matches(0, 0, window->width, window->height, "party_member"));
    // The chat opens near the same corner, so the party window must be gone before the chat's
    // picture is taken.
    delete window;
    CPartyChatGump* chat = OpenPartyChatGump();
    chat->AddMessage(u"[Ann]: hello");
    ui.Frame();
    EXPECT_TRUE(Matches(chat->x, chat->y, chat->width, chat->height, "party_chat"));
}

}  // namespace
