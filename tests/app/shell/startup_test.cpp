/*
 * Checks how the client starts and stops: each start-up step registers its shutdown partners once
 * it has succeeded, and the exit list runs them in reverse. Made-up steps that write to a log
 * prove the mechanism, and the program's real table is then compared with the expected order.
 * Further tests cover the rules for splash picture, window resizing and fonts, the refusal of a
 * second client, and what happens when the intro ends. Fatal reports are caught by a report sink,
 * so a test can read the exit status and the message boxes and go on.
 */
#include "app/shell/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/language/language.h"
#include "app/report/report.h"
#include "app/settings/config_file.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "frontend/main_menu_gump.h"
#include "gump/core/gump_system.h"
#include "platform/instance_marker.h"
#include "testkit/language_files.h"
#include "testkit/report_sink.h"
#include "testkit/temp_user_dirs.h"
#include "tests/app/settings/settings_fixture.h"

namespace {

// Steps and partners are plain functions without arguments, so a variable outside them is the only
// place where they can record their order.
std::string g_log;

// The letter is a template argument, so each one makes a separate function whose address fits in
// the step table.
template <char Name>
void Init() {
    g_log += std::string("init ") + Name + ";";
}
template <char Name>
void Fini() {
    g_log += std::string("fini ") + Name + ";";
}
void FailingInit() {
    // The log entry comes first because the fatal report does not return.
    g_log += "init F;";
    ReportFatal("cannot read %s", "tiledata.mul");
}

// The table covers a step with one partner, one with none, one with two and one that fails. E
// stands behind the failing step to show that nothing after it starts.
const StartupStep kFakeSteps[] = {
    {"A", Init<'A'>, {"finiA"}, {Fini<'A'>}},
    {"B", Init<'B'>, {}, {}},
    {"C", Init<'C'>, {"finiC", "finiD"}, {Fini<'C'>, Fini<'D'>}},
    {"F", FailingInit, {"finiF"}, {Fini<'F'>}},
    {"E", Init<'E'>, {"finiE"}, {Fini<'E'>}},
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The exit list is shared by the program, so partners left from another test would run
        // here and add to the log.
        ClearExitList();
        g_log.clear();
    }
    void TearDown() override { ClearExitList(); }
};

TEST_F(StartupTest, ShutdownRunsInExactlyTheReverseOfStartUp) {
    // The two calls leave out the failing step and also show that a later call adds to the same
    // exit list.
    RunStartupSteps(std::span(kFakeSteps).first(3));
    RunStartupSteps(std::span(kFakeSteps).last(1));
    EXPECT_EQ(g_log, "init A;init B;init C;init E;");
    g_log.clear();
    RunExitList();
    // The reversal holds inside a step too: C registers finiC before finiD, so D is undone first.
    EXPECT_EQ(g_log, "fini E;fini D;fini C;fini A;");
}

TEST_F(StartupTest, AFatalReportAtAStepRunsOnlyThePartnersRegisteredBeforeIt) {
    testkit::TempUserDirs dirs;
    testkit::ReportSink sink;
    EXPECT_EQ(testkit::ReportSink::ExitStatusOf([] { RunStartupSteps(kFakeSteps); }), 1);
    // F has no "fini" entry because partners are registered only after their step returns, so a
    // partner never cleans up something that was not set up.
    EXPECT_EQ(g_log, "init A;init B;init C;init F;fini D;fini C;fini A;");
}

TEST_F(StartupTest, TheExitListOfTheProgramIsTheStartUpReversed) {
    std::vector<std::string> partners;
    for (const StartupStep& step : GetStartupSteps()) {
        for (const char* name : step.partnerNames) {
            // Unused partner slots hold a null name, which must not be turned into a string.
            if (name) {
                partners.push_back(name);
            }
        }
    }
    std::reverse(partners.begin(), partners.end());
    // A new step with a partner needs its name here, at the mirrored place. The order matters
    // because a part may still use what was set up before it: the report log opens early and so
    // closes last.
    const std::vector<std::string> expected = {"SetExitingFlag",
                                               "DestroyGameConnection",
                                               "ShutdownLocalization",
                                               "KillMouseTimer",
                                               "CloseLightFiles",
                                               "FreeAnimData",
                                               "DestroyWeatherParticles",
                                               "UnloadUnicodeFonts",
                                               "ShutdownPathfinder",
                                               "ShutdownMusic",
                                               "ShutdownSound",
                                               "ShutdownGameState",
                                               "ShutdownGumpSystem",
                                               "DestroyDefRemapSet",
                                               "FreeWorldObjectTables",
                                               "CloseDataFiles",
                                               "FreeAsciiFonts",
                                               "Journal::Shutdown",
                                               "FreePalette",
                                               "FreeCursorImages",
                                               "FileManager::Shutdown",
                                               "CloseReportLog"};
    EXPECT_EQ(partners, expected);

    // Gives the index of a step in the table. The string_view makes the comparison look at the
    // text, not at the pointers.
    auto position = [](std::string_view name) {
        auto steps = GetStartupSteps();
        return std::find_if(steps.begin(), steps.end(),
                            [&](const StartupStep& s) { return name == s.name; }) -
               steps.begin();
    };
    EXPECT_LT(position("InitReportLog"), position("FileManager::Init"));
    EXPECT_LT(position("OpenDataFiles"), position("InitGameState"));
    EXPECT_LT(position("InitGameState"), position("WindowSizeRule"));
    EXPECT_LT(position("WindowSizeRule"), position("CreateMainWindow"));
    EXPECT_LT(position("CreateMainWindow"), position("InitLocalization"));
    EXPECT_LT(position("InitLocalization"), position("InitSystemSurvey"));
    // The splash has to be the last step, so its index plus one equals the length of the table.
    EXPECT_EQ(position("ShowSplashOnce") + 1, static_cast<ptrdiff_t>(GetStartupSteps().size()));
}

TEST(StartupRules, SplashPictureByLanguage) {
    EXPECT_EQ(GetSplashGumpArt("jpn"), 274);
    // Case is ignored and only the first three letters count, so "JPNx" still matches, while "jp"
    // is too short.
    EXPECT_EQ(GetSplashGumpArt("JPNx"), 274);
    EXPECT_EQ(GetSplashGumpArt("enu"), 277);
    EXPECT_EQ(GetSplashGumpArt("kor"), 277);
    EXPECT_EQ(GetSplashGumpArt("jp"), 277);
}

TEST(StartupRules, WindowResizingByScreenSize) {
    struct Case {
        int32_t w, h;
        const char* size;
        bool refused;
    };
    // A 640x480 screen refuses resizing with either view size, and an 800x600 screen only when the
    // view fills it. An empty setting refuses nothing at 800x600.
    for (Case c : {Case{640, 480, "640x480", true}, Case{640, 480, "800x600", true},
                   Case{800, 600, "800x600", true}, Case{800, 600, "640x480", false},
                   Case{800, 600, "", false}, Case{1024, 768, "800x600", false},
                   Case{1920, 1080, "640x480", false}}) {
        EXPECT_EQ(IsWindowResizeRefused(c.w, c.h, c.size), c.refused)
            << c.w << "x" << c.h << " " << c.size;
    }
}

TEST(StartupRules, FontDefaultsByLanguage) {
    for (int language : {0, 3, 4, 5}) {
        FontDefaults d = GetFontDefaults(language);
        EXPECT_EQ(d.chat, 3);
        EXPECT_EQ(d.bark, 3);
        EXPECT_EQ(d.popupHelp, 1);
        EXPECT_EQ(d.toolTip, 1);
    }
    // Languages 1 and 2 take font 0 for chat and bark; the help and tool tip fonts are the same
    // for all the languages tested.
    for (int language : {1, 2}) {
        FontDefaults d = GetFontDefaults(language);
        EXPECT_EQ(d.chat, 0);
        EXPECT_EQ(d.bark, 0);
        EXPECT_EQ(d.popupHelp, 1);
        EXPECT_EQ(d.toolTip, 1);
    }
}

// Whether the first client has its window yet or not, the second says why it stops, in its box
// and on standard error, and ends with a failure status.
TEST(StartupInstance, ASecondClientIsRefusedWithTheTextOfWhatRuns) {
    // The markers are files below the user's runtime folder, so a temporary one keeps the test
    // apart from a client that is really running.
    testkit::TempUserDirs dirs;
    testkit::ReportSink sink;
    platform::InstanceMarker other;
    ASSERT_TRUE(other.Acquire(kClientMarkerName));
    testing::internal::CaptureStderr();
    EXPECT_EQ(testkit::ReportSink::ExitStatusOf(AcquireClientInstance), 1);
    platform::InstanceMarker otherWindow;
    // The first marker is still held, so the changed text below comes from the window marker
    // alone.
    ASSERT_TRUE(otherWindow.Acquire(kMainWindowMarkerName));
    EXPECT_EQ(testkit::ReportSink::ExitStatusOf(AcquireClientInstance), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "qm: Another instance of QM is already running.\n"
              "qm: Another copy of QM is already running!\n");
    ASSERT_EQ(sink.Boxes().size(), 2u);
    EXPECT_EQ(sink.Boxes()[0].text, "Another instance of QM is already running.");
    EXPECT_EQ(sink.Boxes()[0].title, "ERROR");
    EXPECT_EQ(sink.Boxes()[1].text, "Another copy of QM is already running!");
    EXPECT_EQ(sink.Boxes()[1].title, "Quillmoor Online");

    other.Release();
    // No value means that the call returned without ending the program. The window marker is still
    // held here, so that one alone does not refuse a client.
    EXPECT_EQ(testkit::ReportSink::ExitStatusOf(AcquireClientInstance), std::nullopt);
    EXPECT_TRUE(platform::IsInstanceHeld(kClientMarkerName));
    // The acquired marker outlives the call and would make the next test look like a second
    // client.
    ReleaseClientInstance();
}

// A lock directory that cannot be written is no other client: the box names the file and why.
TEST(StartupInstance, ALockThatCannotBeWrittenIsToldApartFromAnotherClient) {
    testkit::TempUserDirs dirs;
    testkit::ReportSink sink;
    // A plain file where the client's runtime folder would be: nothing can be made inside it.
    std::ofstream(dirs.RuntimeHome() / "quillmoor") << "not a folder";
    EXPECT_EQ(testkit::ReportSink::ExitStatusOf(AcquireClientInstance), 1);
    ASSERT_EQ(sink.Boxes().size(), 1u);
    const std::string text = sink.Boxes()[0].text;
    EXPECT_EQ(text.find("already running"), std::string::npos) << text;
    EXPECT_NE(text.find("cannot create the lock file"), std::string::npos) << text;
    EXPECT_NE(text.find((dirs.RuntimeHome() / "quillmoor").string()), std::string::npos) << text;
    EXPECT_NE(text.find(std::strerror(ENOTDIR)), std::string::npos) << text;
    EXPECT_EQ(sink.Boxes()[0].title, "ERROR");
}

class IntroFinishedTest : public SettingsTest {
protected:
    void SetUp() override {
        // The base prepares the settings and folders first, and TearDown goes the other way,
        // closing the gump system before the base cleans up.
        SettingsTest::SetUp();
        InitGumpSystem();
    }
    void TearDown() override {
        ShutdownGumpSystem();
        g_ClientFirstLaunch = 0;
        SettingsTest::TearDown();
    }
    // The user language, from a language list that knows it.
    void Language(const char* code) {
        // The order is fixed: the list file must exist before it is loaded, and the code must be
        // set before the language is determined from the two.
        WriteData("language/langcode.iff",
                  testkit::WriteLangCodeIff(
                      {{"kor", 0, "Korean", "Korea"}, {"deu", 0, "German", "Germany"}}));
        LoadLanguageList();
        SetUserLanguageCode(code);
        DetermineUserLanguage();
    }
};

TEST_F(IntroFinishedTest, AFirstKoreanLaunchTakesTheKoreanFontsAndIsRemembered) {
    Language("kor");
    // The flag makes this a first launch, which writes the chosen defaults to the configuration
    // and then "no", so that they are not applied again next time.
    g_ClientFirstLaunch = 1;
    OnIntroFinished();
    EXPECT_EQ(g_ChatFontNumber, 0);
    EXPECT_EQ(g_BarkFontNumber, 0);
    EXPECT_EQ(g_PopupHelpTextFont, 1);
    EXPECT_EQ(g_ToolTipFont, 1);
    EXPECT_EQ(ReadConfigValue(ConfigKind::ChatFontNumber), "0");
    EXPECT_EQ(ReadConfigValue(ConfigKind::GamePlayWindowSize), "800x600");
    EXPECT_EQ(ReadConfigValue(ConfigKind::ClientFirstLaunch), "no");
    EXPECT_NE(GetMainMenuGump(), nullptr) << "the main menu shows";
    // The menu is also the first of the top-level gumps.
    EXPECT_EQ(GetMainMenuGump(), GetTopLevelGumps());
}

TEST_F(IntroFinishedTest, AKoreanFontAboveTwoGoesBackToTheDefaultAndTwoStays) {
    Language("kor");
    // Two is the highest font number that Korean accepts: 3 is replaced by the default 0, in the
    // file and in the variable, while 2 is kept.
    WriteUser("qm.cfg", "ChatFontNumber=3\r\nBarkFontNumber=2\r\n");
    OnIntroFinished();
    EXPECT_EQ(ReadConfigValue(ConfigKind::ChatFontNumber), "0");
    EXPECT_EQ(ReadConfigValue(ConfigKind::BarkFontNumber), "2");
    EXPECT_EQ(g_ChatFontNumber, 0);
    // The first-launch flag is not set in this test, so the intro's end writes no such entry.
    EXPECT_EQ(ReadConfigValue(ConfigKind::ClientFirstLaunch), std::nullopt);
    EXPECT_EQ(g_SpeechHue, 52);

    // The same check with a language outside the rule: 5 is above two as well, yet it stays.
    Language("deu");
    WriteUser("qm.cfg", "ChatFontNumber=5\r\n");
    OnIntroFinished();
    EXPECT_EQ(ReadConfigValue(ConfigKind::ChatFontNumber), "5") << "only Korean and Japanese";
}

}  // namespace
