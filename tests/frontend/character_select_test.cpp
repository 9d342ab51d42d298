// The character selection: rows added and removed, New hidden at six, clicks and double clicks,
// play with and without a character password, delete with its confirmation, and Escape.
#include <gtest/gtest.h>

#include "app/settings/char_data.h"
#include "app/settings/config_values.h"
#include "app/shell/main_loop.h"
#include "frontend/character_dialogs.h"
#include "frontend/character_select_gump.h"
#include "frontend/login_screens.h"
#include "frontend/main_menu_gump.h"
#include "gump/controls/input_control.h"
#include "tests/frontend/front_end_fixture.h"

namespace {

using fronttest::FrontEndTest;

class CharacterSelectTest : public FrontEndTest {
protected:
    // Sets up the screen with the given rows, whose number is the key of the character and not the
    // row: Cora can stand in row 1 with key 2. The screen takes its first selection from
    // g_CurrentCharacterSlot, so a test that depends on the selection sets it before calling this.
    CCharacterSelectGump* Open(const std::vector<std::pair<std::string, int32_t>>& rows) {
        ReplaceMainMenu();
        CreateCharacterSelection();
        for (const auto& [name, key] : rows)
            AddCharacterToSelection(name, key);
        ShowCharacterSelection();
        return GetCharacterSelectGump();
    }
    static std::vector<std::string> Names(const CCharacterSelectGump* screen) {
        std::vector<std::string> names;
        for (int32_t row = 0; row < screen->GetCount(); ++row)
            names.emplace_back(screen->slots[static_cast<size_t>(row)]->Text());
        return names;
    }
    // The row's field centre on the screen.
    static void RowPoint(const CCharacterSelectGump* screen, int32_t row, int32_t& x, int32_t& y) {
        // A point inside the field in its own coordinates, which LocalToScreen turns into screen
        // coordinates in place.
        x = 40;
        y = 15;
        screen->slots[static_cast<size_t>(row)]->LocalToScreen(x, y);
    }
    // Read when the fixture object is made, before SetUp and the test body can change it.
    int32_t savedSlot = g_CurrentCharacterSlot;
    void TearDown() override {
        g_CurrentCharacterSlot = savedSlot;
        FrontEndTest::TearDown();
    }
};

TEST_F(CharacterSelectTest, RemovingMovesLaterRowsUpAndHidesTheEmptiedRow) {
    CCharacterSelectGump* screen = Open({{"Bram", 0}, {"Cora", 2}, {"Dov", 4}});
    EXPECT_EQ(Names(screen), (std::vector<std::string>{"Bram", "Cora", "Dov"}));
    // The argument is a key. No row has key 9, so nothing is removed and the result is 3; the
    // result after the removal below is 6.
    EXPECT_EQ(screen->RemoveCharacter(9), 3);
    EXPECT_EQ(screen->RemoveCharacter(0), 6);
    EXPECT_EQ(Names(screen), (std::vector<std::string>{"Cora", "Dov"}));
    // The keys move up together with the names, and the freed rows at the end hold -1.
    EXPECT_EQ(screen->keys, (std::array<int32_t, 6>{2, 4, -1, -1, -1, -1}));
    EXPECT_FALSE(screen->slots[2]->visible);
    EXPECT_TRUE(screen->slots[1]->visible);
    screen->AddCharacter("", 5);
    EXPECT_EQ(screen->GetCount(), 2);
}

TEST_F(CharacterSelectTest, SixRowsHideNewAndRemovingOneShowsItAgain) {
    CCharacterSelectGump* screen =
        Open({{"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"E", 4}, {"F", 5}});
    EXPECT_FALSE(screen->newButton->visible);
    screen->AddCharacter("G", 6);
    EXPECT_EQ(screen->GetCount(), 6);
    // Called directly because the button is hidden; the limit is checked here as well.
    screen->OnNewCharacter();
    EXPECT_EQ(BoxText(), "You already have the maximum number of characters.");
    screen->RemoveCharacter(3);
    EXPECT_TRUE(screen->newButton->visible);
}

TEST_F(CharacterSelectTest, AClickSelectsAndADoubleClickPlays) {
    controltest::SentPackets sent;
    g_CurrentCharacterSlot = 0;
    CCharacterSelectGump* screen = Open({{"Bram", 0}, {"Cora", 2}});
    EXPECT_EQ(g_AllowWindowResize, 0) << "the front end holds the window at its size";
    EXPECT_EQ(screen->selected, 0);
    int32_t x, y;
    RowPoint(screen, 1, x, y);
    harness.Click(x, y);
    // Enough time passes for the next click to start a new pair; the Tick(10) further down keeps
    // two clicks close enough to be a double click.
    harness.Tick(600);
    EXPECT_EQ(screen->selected, 1);
    EXPECT_TRUE(screen->slots[1]->selected);
    EXPECT_FALSE(screen->slots[0]->selected);
    EXPECT_TRUE(sent.Bytes().empty());

    harness.Click(x, y);
    harness.Tick(10);
    harness.Click(x, y);
    const std::vector<uint8_t> bytes = sent.Bytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], 0x5D);
    EXPECT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 9), "Cora");
    // The slot takes Cora's key, 2, while the default character is saved as 1, which matches her
    // row.
    EXPECT_EQ(g_CurrentCharacterSlot, 2);
    EXPECT_EQ(ReadConfigValue(ConfigKind::DefaultChar), "1");
    EXPECT_EQ(ReadConfigValue(ConfigKind::PlayerName), "Cora");
    EXPECT_FALSE(screen->visible);
    EXPECT_EQ(BoxText(), "Entering Velmaren...");
    EXPECT_EQ(g_AllowWindowResize, 1) << "playing lets the window be resized again";
    // Put back by hand after playing has set it to 1.
    g_AllowWindowResize = 0;
}

TEST_F(CharacterSelectTest, PlayingAnEmptyRowSaysSoAndEnterPlaysTheSelectedRow) {
    controltest::SentPackets sent;
    g_CurrentCharacterSlot = 3;
    CCharacterSelectGump* screen = Open({{"Bram", 0}});
    // Slot 3 is within the six rows, so it stays selected although row 3 is empty; that is how
    // Enter reaches the message.
    EXPECT_EQ(screen->selected, 3);
    HandleGameKey(13);
    EXPECT_EQ(BoxText(), "No character to login with.");
    EXPECT_TRUE(sent.Bytes().empty());
    // The box's OK shows the screen again.
    CGump* ok = GetFrontEndMessageBox()->firstChild;
    // The children are walked to the first button, which is taken as the box's OK.
    while (ok != nullptr && !ok->IsButtonGump())
        ok = ok->nextSibling;
    ASSERT_NE(ok, nullptr);
    int32_t okX = 4, okY = 4;
    ok->LocalToScreen(okX, okY);
    harness.Click(okX, okY);
    ASSERT_TRUE(screen->visible);
    // A click on a row selects it and leaves the keys with the screen.
    int32_t x, y;
    RowPoint(screen, 0, x, y);
    harness.Click(x, y);
    harness.Tick(600);
    EXPECT_EQ(screen->selected, 0);
    EXPECT_TRUE(sent.Bytes().empty());
    HandleGameKey(13);
    ASSERT_FALSE(sent.Bytes().empty());
    EXPECT_EQ(sent.Bytes()[0], 0x5D);
}

TEST(CharacterSelectRow, AnOutOfRangeNumberTakesTheFirstFilledRow) {
    // Rows 2 and 3 are filled. 7 and -1 lie outside 0 to 5 and give row 2, the first with a key; 5
    // is in range and stays although its key is -1. With no filled row the result is 0.
    const std::array<int32_t, 6> keys{-1, -1, 4, 5, -1, -1};
    EXPECT_EQ(ClampSelectedRow(7, keys), 2);
    EXPECT_EQ(ClampSelectedRow(-1, keys), 2);
    EXPECT_EQ(ClampSelectedRow(5, keys), 5);
    EXPECT_EQ(ClampSelectedRow(9, {-1, -1, -1, -1, -1, -1}), 0);
}

TEST_F(CharacterSelectTest, ACharacterPasswordAsksFirstAndCancelReturns) {
    controltest::SentPackets sent;
    g_CurrentCharacterSlot = 0;
    CCharacterSelectGump* screen = Open({{"Bram", 0}});
    GetLoginState().slots[0].slot = 0;
    // A stored password for slot 0 makes Enter open a dialog instead of sending the play request.
    GetLoginState().slots[0].password = "key";
    screen->OnEnter();
    EXPECT_FALSE(screen->visible);
    auto* dialog = dynamic_cast<CPlayCharGump*>(GetTopLevelGumps());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(sent.Bytes().empty());
    dialog->OnEscape();
    EXPECT_TRUE(screen->visible);
    EXPECT_TRUE(sent.Bytes().empty());

    screen->OnEnter();
    // The first dialog was cancelled, so the pointer is fetched afresh.
    dialog = dynamic_cast<CPlayCharGump*>(GetTopLevelGumps());
    ASSERT_NE(dialog, nullptr);
    for (char c : std::string("key"))
        dialog->password->OnKey(static_cast<uint8_t>(c));
    dialog->OnEnter();
    ASSERT_FALSE(sent.Bytes().empty());
    EXPECT_EQ(sent.Bytes()[0], 0x5D);
}

TEST_F(CharacterSelectTest, DeleteAsksAndSendsTheRequestForTheRowsKey) {
    controltest::SentPackets sent;
    g_CurrentCharacterSlot = 1;
    CCharacterSelectGump* screen = Open({{"Bram", 0}, {"Cora", 3}});
    OnDeleteCharacter(screen);
    auto* dialog = dynamic_cast<CDeleteCharGump*>(GetTopLevelGumps());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(sent.Bytes().empty());
    // A right click backs out of the question; the size check of 39 bytes below also shows that it
    // sent nothing.
    dialog->OnRButtonUp(0, 0);
    EXPECT_TRUE(screen->visible);

    OnDeleteCharacter(screen);
    dialog = dynamic_cast<CDeleteCharGump*>(GetTopLevelGumps());
    ASSERT_NE(dialog, nullptr);
    dialog->OnEnter();
    const std::vector<uint8_t> bytes = sent.Bytes();
    ASSERT_EQ(bytes.size(), 39u);
    EXPECT_EQ(bytes[0], 0x83);
    // Bytes 31 to 34 hold the key, high byte first: 3 for Cora, not her row 1.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 31, bytes.begin() + 35),
              (std::vector<uint8_t>{0, 0, 0, 3}));
    EXPECT_EQ(BoxText(), "Deleting character... ");
    EXPECT_FALSE(screen->visible);
}

TEST_F(CharacterSelectTest, EscapeSendsTheDisconnectAndShowsAFreshMainMenu) {
    // Runs once with the rows untouched and once after a click on a row, since that click must not
    // take the Escape key from the screen. The packet recorder is made anew in each round, so the
    // bytes start empty.
    for (const bool clickFirst : {false, true}) {
        controltest::SentPackets sent;
        CCharacterSelectGump* screen = Open({{"Bram", 0}});
        ASSERT_NE(GetCurrentConnection(), nullptr);
        if (clickFirst) {
            int32_t x, y;
            RowPoint(screen, 0, x, y);
            harness.Click(x, y);
            harness.Tick(600);
        }
        HandleGameKey(27);
        EXPECT_EQ(GetCharacterSelection(), nullptr) << clickFirst;
        ASSERT_NE(GetMainMenuGump(), nullptr);
        // The disconnect has to leave before the connection is closed, so both are checked: the
        // bytes here and the closed connection below.
        EXPECT_EQ(sent.Bytes(), (std::vector<uint8_t>{0x01, 0xFF, 0xFF, 0xFF, 0xFF})) << clickFirst;
        EXPECT_FALSE(IsConnected());
        EXPECT_FALSE(IsGameServerPhase());
    }
}

TEST_F(CharacterSelectTest, TheBackArrowShowsConnectingBeforeItConnects) {
    Open({{"Bram", 0}});
    g_LoginServers.clear();  // no login server: the connect fails at once
    harness.Click(590, 440);
    EXPECT_EQ(BoxText(),
              "Couldn't connect to Quillmoor Online.  Please try again in a few moments.");
    // The last frame presented is the one drawn before the connect: it shows the box.
    CWaitingGump* box = GetFrontEndMessageBox();
    ASSERT_NE(box, nullptr);
    int32_t x = 2, y = 2;
    box->LocalToScreen(x, y);
    // The box exists after the failed connect in either case, so the picture shown is read to
    // prove that it was drawn earlier.
    EXPECT_EQ(harness.ShownPixel(x, y), fronttest::ArtColour(2600));
}

}  // namespace
