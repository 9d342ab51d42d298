// The menubar through the frame and the mouse: made by the frame pass at the top, its buttons
// side by side from their arts' widths, hidden and unhit outside the world, collapsed to its
// stub, dragged and closed, the packets its buttons send, and the blinking help alert.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/language/cliloc.h"
#include "app/settings/settings.h"
#include "app/shell/main_loop.h"
#include "chat/conference/chat_gump.h"
#include "chat/help/context_help_gump.h"
#include "chat/help/help_index.h"
#include "gump/controls/text_button_gump.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/chat_packet_writer.h"
#include "testkit/cliloc_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/reference_image.h"
#include "tests/gump/test_fonts.h"
#include "windows/character/bars/menu_bar_gump.h"
#include "windows/character/skills/skill_gump.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The two widths differ so that a button's position tells which art came before it. Buttons 0 and
// 4 to 7 are 60 wide and buttons 1 to 3 are 80, so the row runs from 30 to 30 + 5 * 60 + 3 * 80 =
// 570, inside the bar's 610.
constexpr int32_t kNarrow = 60;
constexpr int32_t kWide = 80;
// The serial reappears big-endian in button 2's packet as 40 00 00 07.
constexpr uint32_t kPackSerial = 0x40000007;

// Every test starts in the world with a game connection but no frame drawn. The frame pass makes
// the bar, so a test calls harness.Frame() before it reads GetMenuBarGump().
class MenuBarTest : public ::testing::Test {
protected:
    // The order matters: arts and font files have to be written before OpenData() and
    // LoadUnicodeFonts() read them.
    void SetUp() override {
        // Each of the nine frame pieces gets its own colour, so one pixel tells which piece was
        // drawn there: 0x2100 can only be art 5054.
        for (uint32_t part = 0; part < 9; ++part) {
            harness.AddSolidGumpArt(5054 + part, 4, 4, static_cast<uint16_t>(0x2100 + part));
        }
        harness.AddSolidGumpArt(2443, kNarrow, 22, 0x0210);
        harness.AddSolidGumpArt(2445, kWide, 22, 0x0220);
        harness.AddSolidGumpArt(5537, 20, 20, 0x0300);
        harness.AddSolidGumpArt(5540, 20, 20, 0x0310);
        WriteTestUnicodeFonts(harness.DataDir());
        harness.OpenData();
        LoadUnicodeFonts();
        SetSpaceWidth(3);
        ClilocTable().LoadBytes(testkit::ClilocWriter()
                                    .Add(3000430, "Map")
                                    .Add(3001020, "Paperdoll")
                                    .Add(3000431, "Inventory")
                                    .Add(3000129, "Journal")
                                    .Add(3000130, "Skills")
                                    .Add(3000131, "Chat")
                                    .Add(3000134, "Help")
                                    .Take());
        harness.FillWorld([](int32_t, int32_t) { return kWorld; });
        player = harness.MakePlayer();
        harness.SetInWorld(true);
        // Zero lets the frame pass make the bar; TearDown sets it back to 1 for the tests that
        // follow.
        g_DisableMenubar = 0;
        CreateGameConnection();
        SetGamePhase(true);
        // The alert is state outside the bar, so it is cleared before and after each test.
        SetMenuBarHelpAlert(false);
    }
    void TearDown() override {
        g_DisableMenubar = 1;
        // Deleting a gump takes it out of the top-level list, so the loop reads the head afresh
        // each time and ends when the list is empty.
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        // The layer holds a raw pointer to an item that this fixture owns. As pack is declared
        // after harness it is destroyed first, so the player must let go of it here.
        if (player) {
            player->layers[21] = nullptr;
        }
        HelpIndex::Shutdown();
        SetMenuBarHelpAlert(false);
        SetSkillListFlag(false);
        ShutdownConnections();
        ClilocTable().LoadBytes(testkit::ClilocWriter().Take());
        UnloadUnicodeFonts();
    }

    // Copies the whole queue without emptying it, so bytes add up over a test until ResetSent()
    // starts a new connection.
    static Bytes Sent() {
        const auto queue = GetCurrentConnection()->SendQueue();
        return Bytes(queue.begin(), queue.end());
    }
    static void ResetSent() {
        ShutdownConnections();
        CreateGameConnection();
        SetGamePhase(true);
    }
    // The middle of button k on the screen.
    static void ButtonMiddle(int32_t k, int32_t& sx, int32_t& sy) {
        // The position is read from the button even when the bar is hidden or collapsed, which
        // lets a test click where a button would be. A bar must exist.
        CTextButtonGump* button = GetMenuBarGump()->buttons[k];
        button->GetScreenPosition(sx, sy);
        sx += button->width / 2;
        sy += button->height / 2;
    }
    void PressButton(int32_t k) {
        int32_t sx, sy;
        ButtonMiddle(k, sx, sy);
        harness.Click(sx, sy);
    }
    void ClickToggle() {
        // The toggle art is 20 by 20 at (5, 3) in the bar, so (10, 10) is on it whether the bar is
        // open or collapsed. The frame afterwards draws the new state.
        harness.Click(GetMenuBarGump()->x + 10, GetMenuBarGump()->y + 10);
        harness.Frame();
    }
    // Whether the gump under the screen point is the bar or one of its children.
    static bool BarAt(int32_t sx, int32_t sy) {
        // Looks one parent up only, which is enough for the buttons and the toggle as direct
        // children of the bar.
        const CGump* g = FindGumpAt(sx, sy, nullptr, false);
        return g && (g == GetMenuBarGump() || g->parent == GetMenuBarGump());
    }
    // Button 2 needs an item on layer 21 to send anything. The fixture keeps ownership and the
    // player gets a plain pointer.
    void WearPack() {
        pack = std::make_unique<CItem>(kPackSerial, 0x0E75, 0);
        player->layers[21] = pack.get();
    }

    // The colour of the world picture; reading it back at a point shows that no gump was drawn
    // there.
    static constexpr uint16_t kWorld = 0x1234;
    testkit::GumpHarness harness;
    CPlayerMobile* player = nullptr;
    std::unique_ptr<CItem> pack;
};

TEST_F(MenuBarTest, TheFrameMakesTheBarAtTheTopWithButtonsFromTheArtWidths) {
    harness.Frame();
    CMenuBarGump* bar = GetMenuBarGump();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(std::pair(bar->x, bar->y), std::pair(0, 0));
    EXPECT_EQ(std::pair(bar->width, bar->height), std::pair(610, 27));
    EXPECT_EQ(std::pair(bar->toggle->x, bar->toggle->y), std::pair(5, 3));
    const int32_t n = kNarrow, w = kWide;
    // With 60 and 80 the starts are 30, 90, 170, 250, 330, 390, 450 and 510.
    const int32_t expected[kMenuBarButtonCount] = {30,
                                                   30 + n,
                                                   30 + n + w,
                                                   30 + n + 2 * w,
                                                   30 + n + 3 * w,
                                                   30 + 2 * n + 3 * w,
                                                   30 + 3 * n + 3 * w,
                                                   30 + 4 * n + 3 * w};
    for (int32_t k = 0; k < kMenuBarButtonCount; ++k) {
        EXPECT_EQ(bar->buttons[k]->x, expected[k]) << k;
        EXPECT_EQ(bar->buttons[k]->y, 1) << k;
    }
    EXPECT_EQ(GetMenuBarContextHelpButton(), bar->buttons[7]);
    EXPECT_EQ(harness.ShownPixel(2, 2), 0x2100) << "the frame's corner";
    // Button 2 starts at (170, 1), so (171, 2) is one pixel inside its art.
    EXPECT_EQ(harness.ShownPixel(bar->buttons[2]->x + 1, 2), 0x0220) << "a wide button";
}

// Buttons past the 610 pixels of the bar are still drawn and pressed.
TEST_F(MenuBarTest, AButtonPastTheBarIsDrawnAndPressed) {
    harness.Frame();
    CMenuBarGump* bar = GetMenuBarGump();
    // Stretch the bar's buttons to the right: the last starts past 610.
    bar->buttons[7]->x = 600;
    harness.Frame();
    // The button now covers 600 to 659, so 630 is on it but 20 pixels beyond the bar's own width.
    EXPECT_EQ(harness.ShownPixel(630, 2), 0x0210);
    harness.Click(630, 12);
    EXPECT_NE(GetContextHelpGump(), nullptr);
}

TEST_F(MenuBarTest, OutsideTheWorldTheBarIsNeitherDrawnNorHit) {
    harness.SetInWorld(false);
    harness.Frame();
    CMenuBarGump* bar = GetMenuBarGump();
    ASSERT_NE(bar, nullptr) << "the bar exists at the main menu too";
    EXPECT_EQ(bar->visible, 0);
    EXPECT_EQ(harness.ShownPixel(2, 2), kWorld);
    // Button 4 sends a packet without needing a backpack, so an empty queue means that the click
    // did not reach it.
    PressButton(4);
    EXPECT_TRUE(Sent().empty());
    // (40, 10) would be on button 0 and (2, 2) on the frame, so both children and bar are checked.
    EXPECT_FALSE(BarAt(40, 10));
    EXPECT_FALSE(BarAt(2, 2));

    // The same bar object comes back into view; it was hidden, not deleted.
    harness.SetInWorld(true);
    harness.Frame();
    EXPECT_EQ(bar->visible, 1);
    EXPECT_EQ(harness.ShownPixel(2, 2), 0x2100);
}

TEST_F(MenuBarTest, CollapsedOnlyTheStubIsHit) {
    harness.Frame();
    ClickToggle();
    CMenuBarGump* bar = GetMenuBarGump();
    EXPECT_FALSE(bar->IsExpanded());
    EXPECT_EQ(bar->width, 30);
    EXPECT_EQ(harness.ShownPixel(2, 2), 0x2100);
    EXPECT_EQ(harness.ShownPixel(40, 2), kWorld) << "the buttons are not drawn";
    // The stub covers x 0 to 29 and y 0 to 26, so this is its last pixel and x = 30 is the first
    // one outside.
    EXPECT_TRUE(BarAt(29, 26));
    EXPECT_FALSE(BarAt(30, 10));
    EXPECT_FALSE(BarAt(40, 10)) << "the buttons are not hit";
    PressButton(4);
    EXPECT_TRUE(Sent().empty());

    // Opening the bar again proves that the silent click above was due to the collapse and not to
    // a wrong position.
    ClickToggle();
    EXPECT_TRUE(bar->IsExpanded());
    EXPECT_EQ(harness.ShownPixel(40, 2), 0x0210);
    PressButton(4);
    EXPECT_FALSE(Sent().empty());
}

TEST_F(MenuBarTest, DraggedItMovesAndARightClickClosesItUntilTheNextFrame) {
    harness.Frame();
    CMenuBarGump* bar = GetMenuBarGump();
    // This gives 30 + 300 + 240 + 10 = 580: beyond the last button's end at 570 and inside the 610
    // of the frame, so the press takes hold of the bar itself.
    const int32_t at = 30 + 5 * kNarrow + 3 * kWide + 10;  // past the last button, on the frame
    harness.LeftDown(at, 20);
    harness.MoveMouse(at + 15, 60);
    harness.Tick();
    harness.LeftUp(at + 15, 60);
    // The bar started at (0, 0), so it now stands at the pointer's own movement: 15 right and 60 -
    // 20 = 40 down.
    EXPECT_EQ(std::pair(bar->x, bar->y), std::pair(15, 40));
    EXPECT_EQ(bar->dragging, 0);
    EXPECT_EQ(GetCapturedGump(), nullptr);
    // Collapsed before closing, so that the expanded bar at the end proves the state is not
    // carried over.
    ClickToggle();
    ASSERT_FALSE(bar->IsExpanded());

    harness.RightDown(bar->x + 20, bar->y + 20);
    harness.RightUp(bar->x + 20, bar->y + 20);
    // The old bar is deleted here and the local pointer is stale, so the checks below ask
    // GetMenuBarGump() again.
    EXPECT_EQ(GetMenuBarGump(), nullptr);
    harness.Frame();
    ASSERT_NE(GetMenuBarGump(), nullptr);
    EXPECT_EQ(std::pair(GetMenuBarGump()->x, GetMenuBarGump()->y), std::pair(0, 0));
    EXPECT_TRUE(GetMenuBarGump()->IsExpanded()) << "a new bar starts expanded";
}

// What each button sends, byte for byte.
TEST_F(MenuBarTest, EachButtonSendsItsRequest) {
    // Without the pack button 2 would send nothing and its case would fail.
    WearPack();
    Bytes help(258, 0);
    help[0] = 0x9B;
    Bytes chat(64, 0);
    chat[0] = 0xB5;
    struct Case {
        int32_t button;
        Bytes bytes;
    };
    // Both 0x06 requests carry a big-endian serial: button 1 sends 1 with the top bit set, button
    // 2 sends kPackSerial. Buttons 0, 3 and 7 are left out because they open windows on the
    // client.
    const Case cases[] = {
        {1, {0x06, 0x80, 0x00, 0x00, 0x01}},
        {2, {0x06, 0x40, 0x00, 0x00, 0x07}},
        {4, {0x34, 0xED, 0xED, 0xED, 0xED, 0x05, 0x00, 0x00, 0x00, 0x01}},
        {5, chat},
        {6, help},
    };
    harness.Frame();
    for (const Case& c : cases) {
        // A fresh connection for each case makes the comparison cover exactly one button's bytes.
        ResetSent();
        PressButton(c.button);
        EXPECT_EQ(Sent(), c.bytes) << c.button;
    }
    EXPECT_TRUE(GetSkillListFlag()) << "the skills answer opens the window";
}

TEST_F(MenuBarTest, ButtonsThatSendNothing) {
    harness.Frame();
    PressButton(2);
    EXPECT_TRUE(Sent().empty()) << "no backpack on layer 21";

    // At (500, 400) with 300 by 200 the window reaches (800, 600), past the 640 by 480 screen, so
    // raising it must also move it back in.
    auto* chat = new CChatGump(500, 400, 300, 200, u"Ann");
    CGump* other = new CGump(0, 0, nullptr, nullptr, 1, 10, 10);
    other->Link(nullptr);
    PressButton(5);
    EXPECT_TRUE(Sent().empty()) << "the open chat window is raised instead";
    EXPECT_EQ(GetTopLevelGumps(), chat) << "in front of the window opened after it";
    EXPECT_LE(chat->x + chat->width, 640) << "and kept on the screen";
    EXPECT_LE(chat->y + chat->height, 480);

    PressButton(0);
    PressButton(3);
    EXPECT_TRUE(Sent().empty()) << "the radar and the journal open here";
    bool radar = false, journal = false;
    // The new windows are found by kind in the top-level list, since the test has no pointer to
    // them.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        radar = radar || g->IsRadarGump();
        journal = journal || g->IsTextGump();
    }
    EXPECT_TRUE(radar);
    EXPECT_TRUE(journal);
}

// The server's help topic raises the alert: the help button blinks from frame to frame until
// the button opens the help window, which clears it.
TEST_F(MenuBarTest, TheHelpAlertBlinksUntilTheHelpWindowOpens) {
    HelpIndex::Init();
    harness.Frame();
    const std::vector<uint8_t> topic = testkit::HelpTopicPacket(5, false);
    // The first byte is the packet id that selects the handler. It is called directly, so nothing
    // has to arrive over the connection.
    FindPacketHandler(topic[0])(topic);
    ASSERT_TRUE(IsMenuBarHelpAlertRaised());
    CTextButtonGump* help = GetMenuBarContextHelpButton();
    std::vector<uint8_t> looks;
    // The look is sampled after each of 40 ticks and frames. Both values must turn up, but the
    // length of a blink is left open.
    for (int32_t k = 0; k < 40; ++k) {
        harness.Tick();
        harness.Frame();
        looks.push_back(help->cachedLook);
    }
    EXPECT_NE(std::count(looks.begin(), looks.end(), 1), 0);
    EXPECT_NE(std::count(looks.begin(), looks.end(), 2), 0) << "lit now and then";

    PressButton(7);
    EXPECT_NE(GetContextHelpGump(), nullptr);
    EXPECT_FALSE(IsMenuBarHelpAlertRaised());
    EXPECT_EQ(help->flashArt, 0);
}

// The help alert outlives a bar: a bar made later blinks too.
TEST_F(MenuBarTest, ANewBarShowsARaisedAlert) {
    SetMenuBarHelpAlert(true);
    // No bar exists when the alert is raised, so the one made in this frame has to pick the state
    // up by itself.
    harness.Frame();
    EXPECT_NE(GetMenuBarContextHelpButton()->flashArt, 0);
}

TEST_F(MenuBarTest, DrawnOpenCollapsedAndAlerted) {
    harness.Frame();
    // Cuts the top 30 rows from the shown picture, three more than the bar's 27, so that the world
    // under its edge is compared too.
    const auto region = [this](int32_t w) {
        return testkit::PixelRegion{
            harness.display.picture.data(), harness.display.last.width, 0, 0, w, 30, false};
    };
    EXPECT_TRUE(testkit::MatchesReference(region(640), QM_WINDOWS_REFERENCE_DIR,
                                          QM_WINDOWS_OUTPUT_DIR, "menu_bar_open"));
    SetMenuBarHelpAlert(true);
    CTextButtonGump* help = GetMenuBarContextHelpButton();
    // Stops on the first frame that shows the lit look, so the picture does not depend on where in
    // the blink the test began.
    for (int32_t k = 0; k < 40 && help->cachedLook != 2; ++k) {
        harness.Frame();
    }
    EXPECT_TRUE(testkit::MatchesReference(region(640), QM_WINDOWS_REFERENCE_DIR,
                                          QM_WINDOWS_OUTPUT_DIR, "menu_bar_alert"));
    ClickToggle();
    // Forty pixels hold the 30 of the stub and 10 of bare world where the first button was.
    EXPECT_TRUE(testkit::MatchesReference(region(40), QM_WINDOWS_REFERENCE_DIR,
                                          QM_WINDOWS_OUTPUT_DIR, "menu_bar_collapsed"));
}

}  // namespace
