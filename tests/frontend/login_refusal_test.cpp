// A refused login on the test shard as the player meets it: the name and a wrong password typed
// into the panel, the log-in arrow; the refusal box's button or Enter brings the login fields
// back with the name kept, the password emptied and focused, and the right password then logs in.
#include <gtest/gtest.h>

#include <string_view>

#include "app/shell/main_loop.h"
#include "frontend/acct_login_gump.h"
#include "frontend/login_screens.h"
#include "frontend/main_menu_gump.h"
#include "frontend/server_select_gump.h"
#include "gump/controls/input_control.h"
#include "tests/frontend/front_end_fixture.h"
#include "tests/frontend/shard_fixture.h"

namespace {

class LoginRefusalTest : public fronttest::WithTestShard<fronttest::FrontEndTest> {
protected:
    static void Type(std::string_view text) {
        for (char c : text)
            HandleGameKey(static_cast<uint8_t>(c));
    }
    // The account name and the password typed into the panel's fields, each clicked first.
    void TypeLogin(std::string_view name, std::string_view password) {
        harness.Click(400, 350);
        Type(name);
        harness.Click(400, 390);
        Type(password);
    }
};

TEST_F(LoginRefusalTest, TheBoxsButtonOrEnterBringsTheLoginFieldsBackWithTheNameKept) {
    for (bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "the button");
        g_AccountName.clear();  // else the fresh menu shows the name of the last round
        ReplaceMainMenu();
        CAcctLoginGump* panel = GetAcctLoginGump();
        TypeLogin("alice", "nope");
        harness.Click(615, 440);
        ASSERT_TRUE(Run([] { return !IsGameConnectionOpen(); }));
        CWaitingGump* box = GetFrontEndMessageBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetOpener(), panel);
        EXPECT_FALSE(panel->visible);
        EXPECT_EQ(GetKeyboardFocus(), box) << "the box has the keys, not a hidden field";

        if (byEnter) {
            HandleGameKey(13);
        } else {
            CGump* button = box->firstChild;
            ASSERT_NE(button, nullptr);
            int32_t bx = button->width / 2, by = button->height / 2;
            button->LocalToScreen(bx, by);
            harness.Click(bx, by);
        }
        EXPECT_EQ(GetFrontEndMessageBox(), nullptr);
        ASSERT_EQ(GetAcctLoginGump(), panel);
        EXPECT_TRUE(panel->visible);
        EXPECT_EQ(panel->account->Text(), "alice");
        EXPECT_EQ(panel->password->Text(), "");
        EXPECT_EQ(GetKeyboardFocus(), panel->password);

        Type("pw");
        HandleGameKey(13);
        ASSERT_TRUE(Run([] { return GetServerSelection() != nullptr; }));
        EXPECT_EQ(g_AccountName, "alice");
        DeleteServerSelection();
        CloseGameConnection();
    }
}

// A login server that goes away after the account login sends no answer: the "Verifying
// Account... " box stays, and its OK brings the login fields back for another try.
TEST_F(LoginRefusalTest, ALoginServerGoneWithoutAnAnswerLeavesTheFieldsToTryAgain) {
    ASSERT_TRUE(shard->Command("scenario:drop-after-login"));
    ReplaceMainMenu();
    CAcctLoginGump* panel = GetAcctLoginGump();
    TypeLogin("alice", "pw");
    HandleGameKey(13);
    ASSERT_TRUE(Run([] { return !IsGameConnectionOpen(); }));
    CWaitingGump* box = GetFrontEndMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), "Verifying Account... ");
    EXPECT_FALSE(panel->visible);

    HandleGameKey(13);
    EXPECT_EQ(GetFrontEndMessageBox(), nullptr);
    ASSERT_EQ(GetAcctLoginGump(), panel);
    EXPECT_TRUE(panel->visible);

    ASSERT_TRUE(shard->Command("scenario:none"));
    harness.Click(615, 440);
    ASSERT_TRUE(Run([] { return GetServerSelection() != nullptr; }));
    DeleteServerSelection();
    CloseGameConnection();
}

// A game server's refusal at the game login with no character list yet (code 5, and the codes
// without a box of their own): the box's Enter brings the login fields back, and starts no
// second login from the hidden fields.
TEST_F(LoginRefusalTest, AGameServersRefusalBeforeTheCharacterListLeavesTheFieldsToTryAgain) {
    for (const char* scenario : {"scenario:game-error:5", "scenario:game-error:4"}) {
        SCOPED_TRACE(scenario);
        ASSERT_TRUE(shard->Command(scenario));
        g_AccountName.clear();  // else the fresh menu shows the name of the last round
        ReplaceMainMenu();
        CAcctLoginGump* panel = GetAcctLoginGump();
        TypeLogin("alice", "pw");
        HandleGameKey(13);
        ASSERT_TRUE(Run([] { return GetServerSelection() != nullptr; }));
        static_cast<CServerSelectGump*>(GetServerSelection())->SelectServer(1, {});
        ASSERT_TRUE(Run([panel] {
            CWaitingGump* box = GetFrontEndMessageBox();
            return box != nullptr && box->GetOpener() == panel;
        }));
        EXPECT_FALSE(panel->visible);
        EXPECT_EQ(GetKeyboardFocus(), GetFrontEndMessageBox());

        HandleGameKey(13);
        EXPECT_EQ(GetFrontEndMessageBox(), nullptr);
        ASSERT_EQ(GetAcctLoginGump(), panel);
        EXPECT_TRUE(panel->visible);
        EXPECT_EQ(panel->account->Text(), "alice");
        EXPECT_EQ(GetKeyboardFocus(), panel->password);
        EXPECT_FALSE(IsGameConnectionOpen()) << "the next login starts at the login server";
    }
    ASSERT_TRUE(shard->Command("scenario:none"));
    Type("pw");
    HandleGameKey(13);
    ASSERT_TRUE(Run([] { return GetServerSelection() != nullptr; }));
    DeleteServerSelection();
    CloseGameConnection();
}

}  // namespace
