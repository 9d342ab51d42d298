// A log-out from the world on either shard of the test shard, after a click in the world, brings
// the main menu back with its login fields taking the clicks and keys: the password typed there
// shows in the field, and logs in again.
#include <gtest/gtest.h>

#include <string_view>

#include "app/shell/main_loop.h"
#include "frontend/acct_login_gump.h"
#include "frontend/character_select_gump.h"
#include "frontend/login_screens.h"
#include "frontend/main_menu_gump.h"
#include "frontend/server_select_gump.h"
#include "gfx/world/world_view.h"
#include "gump/controls/input_control.h"
#include "net/login/in_world.h"
#include "platform/input_state.h"
#include "tests/frontend/front_end_fixture.h"
#include "tests/frontend/shard_fixture.h"

namespace {

class LoginAfterLogoutTest : public fronttest::WithTestShard<fronttest::FrontEndTest> {
protected:
    static void Type(std::string_view text) {
        for (char c : text)
            HandleGameKey(static_cast<uint8_t>(c));
    }
    // The password typed into its field, clicked first, shows there; the log-in arrow logs in.
    void LogIn() {
        CAcctLoginGump* panel = GetAcctLoginGump();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->account->Text(), "alice");
        harness.Click(400, 390);
        Type("pw");
        ASSERT_EQ(panel->password->Text(), "pw");
        harness.Click(615, 440);
        ASSERT_TRUE(Run([] { return GetServerSelection() != nullptr; }));
    }
    // The shard chosen on the server list, and its first character played.
    void Play(uint16_t server) {
        static_cast<CServerSelectGump*>(GetServerSelection())->SelectServer(server, {});
        ASSERT_TRUE(Run([] { return GetCharacterSelectGump() != nullptr; }));
        HandleGameKey(13);
        ASSERT_TRUE(Run([] { return InWorldFlag == 1; }));
    }
};

TEST_F(LoginAfterLogoutTest, AfterAClickInTheWorldThePasswordTypedAtTheMainMenuShowsInItsField) {
    // The program makes the world's view at its start, before any menu.
    CreateWorldViewGump();
    g_AccountName = "alice";
    ReplaceMainMenu();
    for (uint16_t server : {1, 2, 1}) {
        SCOPED_TRACE(server == 1 ? "Velmaren" : "Orrin");
        LogIn();
        ASSERT_FALSE(HasFatalFailure());
        Play(server);
        ASSERT_FALSE(HasFatalFailure());
        // A click on the ground, looked at once the double-click time is over.
        harness.Click(320, 300);
        harness.Tick(platform::GetDoubleClickTime() + 1);
        ASSERT_TRUE(shard->Command("logout"));
        ASSERT_TRUE(Run([] { return InWorldFlag == 0 && GetMainMenuGump() != nullptr; }));
    }
    LogIn();
}

}  // namespace
