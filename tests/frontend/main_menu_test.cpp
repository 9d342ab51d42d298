// The main menu and its account login panel: fields, limits, focus, the log-in arrow's flash,
// the remembered account and password, a failed log-in, Escape, and the client build number.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "frontend/acct_login_gump.h"
#include "frontend/client_build.h"
#include "frontend/main_menu_gump.h"
#include "gump/controls/input_control.h"
#include "net/transport/connections.h"
#include "tests/frontend/front_end_fixture.h"

namespace {

using fronttest::FrontEndTest;

class MainMenuTest : public FrontEndTest {
protected:
    // The menu and panel are built from the globals as they stand, so a test sets the account name
    // and password before calling this. Each call replaces the menu, which makes a panel pointer
    // from an earlier call stale.
    CAcctLoginGump* Open() {
        ReplaceMainMenu();
        return GetAcctLoginGump();
    }
    // Hands the keys straight to the given field, whatever has the keyboard focus, so a test can
    // fill either field without clicking it first.
    static void Type(InputControl* field, std::string_view text) {
        for (char c : text)
            field->OnKey(static_cast<uint8_t>(c));
    }
};

// Field positions are checked as numbers and the art by colour: each synthetic art is a solid
// block, so one pixel tells which art is on top.
TEST_F(MainMenuTest, DrawsTheMenuAndPanelAndPlacesTheFields) {
    CAcctLoginGump* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent, GetMainMenuGump());
    EXPECT_EQ(panel->account->GetX(), 328);
    EXPECT_EQ(panel->account->GetY(), 343);
    EXPECT_EQ(panel->password->GetY(), 383);
    EXPECT_TRUE(panel->password->password);
    harness.Frame();
    // The panel's picture over the menu's; the nine-part frame around the fields.
    EXPECT_EQ(harness.ShownPixel(600, 100), fronttest::ArtColour(9001));
    EXPECT_EQ(harness.ShownPixel(130, 290), fronttest::ArtColour(5054));
    // The log-in arrow in its corner.
    EXPECT_EQ(harness.ShownPixel(615, 440), fronttest::ArtColour(5540));
}

TEST_F(MainMenuTest, FieldsTakeSixteenCharactersAndTabAndClicksMoveTheCaret) {
    // Without a stored account name the focus starts in its field; with one, in the password.
    CAcctLoginGump* panel = Open();
    EXPECT_EQ(GetKeyboardFocus(), panel->account);
    EXPECT_TRUE(panel->account->selected);
    // The name is read when the menu is built, so the menu has to be opened again for it to count.
    g_AccountName = "alice";
    panel = Open();
    EXPECT_EQ(GetKeyboardFocus(), panel->password);
    EXPECT_FALSE(panel->account->selected);
    // Twenty letters go in, a to t, and the field keeps the first sixteen, a to p; the surplus is
    // dropped without pushing out earlier ones.
    Type(panel->password, "abcdefghijklmnopqrst");
    EXPECT_EQ(panel->password->Text(), "abcdefghijklmnop");
    panel->OnTab();
    EXPECT_EQ(GetKeyboardFocus(), panel->account);
    EXPECT_TRUE(panel->account->selected);
    EXPECT_FALSE(panel->password->selected);
    // The password field starts at y 383, so a click at y 390 falls inside it.
    harness.Click(400, 390);
    EXPECT_EQ(GetKeyboardFocus(), panel->password);
    EXPECT_TRUE(panel->password->selected);
    EXPECT_FALSE(panel->account->selected);
}

TEST_F(MainMenuTest, TheArrowFlashesOnlyWhileBothFieldsHoldText) {
    CAcctLoginGump* panel = Open();
    // Drives the menu through 19 updates and counts those in which the arrow is lit. The fixed
    // number of updates lets the test expect an exact count, 7, and not merely some flashing.
    auto count = [&] {
        int lit = 0;
        for (int i = 0; i < 19; ++i) {
            GetMainMenuGump()->Update();
            lit += panel->logIn->flashState == 1 && panel->logIn->flashArt != 0;
        }
        return lit;
    };
    EXPECT_EQ(count(), 0);
    Type(panel->account, "alice");
    // One filled field is not enough; the password is still empty here.
    EXPECT_EQ(count(), 0);
    Type(panel->password, "pw");
    EXPECT_EQ(count(), 7);
    EXPECT_EQ(panel->logIn->hoverArt, CAcctLoginGump::kLogInFlashArt);
}

TEST_F(MainMenuTest, RemembersTheAccountAndOnlyASealedPassword) {
    g_AccountName = "alice";
    g_RememberAcctPW = 1;
    // The password is sealed first and then applied in the form a stored setting has, so this
    // covers the unsealing as well as the filling of the field.
    ApplyConfigValue(ConfigKind::AcctPassword, ProtectStoredPassword("secret"), false);
    CAcctLoginGump* panel = Open();
    EXPECT_EQ(panel->account->Text(), "alice");
    EXPECT_EQ(panel->password->Text(), "secret");
    EXPECT_TRUE(panel->password->password);

    // The older rotated form is read, but never put in the field.
    ApplyConfigValue(ConfigKind::AcctPassword, "tfdsfu", false);
    // Set again so that the empty field below is due to the form of the password, not to
    // remembering being switched off.
    g_RememberAcctPW = 1;
    panel = Open();
    EXPECT_EQ(panel->password->Text(), "");
}

TEST_F(MainMenuTest, AFailedConnectShowsItsBoxAndWritesNoSettings) {
    // With no login server to try, the connection fails at once and without any network.
    g_LoginServers.clear();
    // Puts a password line in the settings so that its removal can be seen further down.
    WriteGlobalConfigValue(ConfigKind::AcctPassword, "old");
    CAcctLoginGump* panel = Open();
    Type(panel->account, "alice");
    Type(panel->password, "pw");
    panel->OnEnter();
    EXPECT_EQ(BoxText(),
              "Couldn't connect to Quillmoor Online.  Please try again in a few moments.");
    // The box remembers the panel as its opener and the panel stays hidden meanwhile, not deleted,
    // so its pointer is still good here.
    EXPECT_EQ(GetFrontEndMessageBox()->GetOpener(), panel);
    EXPECT_FALSE(panel->visible);
    EXPECT_EQ(ReadConfigValue(ConfigKind::AcctID), std::nullopt);
    // The panel's own start removed the old password line.
    EXPECT_EQ(ReadConfigValue(ConfigKind::AcctPassword), std::nullopt);
    // The name typed is kept in memory for this run, even though the failed attempt left no
    // account line in the settings.
    EXPECT_EQ(g_AccountName, "alice");
}

TEST_F(MainMenuTest, EscapeRestartsTheMainMenu) {
    CAcctLoginGump* panel = Open();
    // The restart builds a new menu and panel, so the old pointer is not used after this call; the
    // checks fetch both anew.
    panel->OnEscape();
    ASSERT_NE(GetMainMenuGump(), nullptr);
    ASSERT_NE(GetAcctLoginGump(), nullptr);
    EXPECT_EQ(GetAcctLoginGump()->parent, GetMainMenuGump());
    EXPECT_FALSE(IsConnected());
}

// One line of the build file and what parsing it must give. The result is the number found, -1 for
// a known prefix with no number after it, or -2 when no known prefix matches, as with an empty
// line.
struct BuildLine {
    // Becomes part of the test's name, so GoogleTest needs it to be unique, not empty, and made of
    // letters, digits or underscores.
    const char* name;
    const char* line;
    int32_t build;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BuildLine. Without
// it a failure would print the struct's raw bytes, pointers included.
void PrintTo(const BuildLine& b, std::ostream* os) {
    *os << '"' << b.line << '"';
}

class ClientBuildLines : public ::testing::TestWithParam<BuildLine> {};

// Order of matching matters: "Win32_VNX3D_FanEvent 17" also begins with "Win32_VNX3D", and after
// that shorter prefix comes "_FanEvent 17", which is not a number.
TEST_P(ClientBuildLines, ScanTheNumberAfterTheLongestPrefix) {
    EXPECT_EQ(ParseClientBuildLine(GetParam().line), GetParam().build);
}

// The two longer prefixes that contain a shorter one, FanEvent and JX_BETA, each stand beside the
// shorter form, so a mix-up shows in one of the pair.
INSTANTIATE_TEST_SUITE_P(
    Editions, ClientBuildLines,
    ::testing::Values(
        BuildLine{"FanEventBeforeItsPrefix", "Win32_VNX3D_FanEvent 17", 17},
        BuildLine{"Vnx3d", "Win32_VNX3D 4", 4}, BuildLine{"JxBetaBeforeJx", "Win32_JX_BETA 9", 9},
        BuildLine{"Jx", "Win32_JX 3", 3}, BuildLine{"QmAmber", "Win32_QM_Amber 120", 120},
        BuildLine{"Client555", "Win32_client_555 5", 5}, BuildLine{"NoNumber", "Win32_WQ x", -1},
        BuildLine{"UnknownEdition", "Linux_client 5", -2}, BuildLine{"EmptyLine", "", -2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, TheVersionLineReadsVerinfo) {
    // The verinfo file has not been written yet, and its absence gives -1, which the version line
    // shows as "Unknown".
    EXPECT_EQ(ReadClientBuildNumber(), -1);
    EXPECT_EQ(ComposeVersionLine("5.0.3", -1), "QM Version 5.0.3 (Patch Unknown)");
    harness.DataDir().WriteText("verinfo", std::string("# build\nOther 3\nWin32_VNX3D_FanEvent 17\n"
                                                       "Win32_JX 4\n"));
    // The comment and the unknown "Other 3" are passed over, and the first known line gives 17;
    // the "Win32_JX 4" after it does not replace that.
    EXPECT_EQ(ReadClientBuildNumber(), 17);
    EXPECT_EQ(ComposeVersionLine("5.0.3", 17), "QM Version 5.0.3 (Patch 17)");
}

}  // namespace
