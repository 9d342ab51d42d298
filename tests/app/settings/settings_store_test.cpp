/*
 * Covers the table of named settings: looking rows up by name, the side effects of setters,
 * defaults, and writing the table into the configuration files. Names ending in "$" reach the
 * pending value of a start-up option, while other setters act on the live globals, which the tests
 * read directly. Saving merges two sources: lines in the file that the store does not know are
 * kept, and its own lines are rewritten from memory. The fixture restores the globals around each
 * test, so each one starts from the defaults.
 */
#include "app/settings/settings_store.h"

#include <gtest/gtest.h>

#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "gump/dialogs/popup_help.h"
#include "tests/app/settings/settings_fixture.h"

namespace {

using SettingsStoreTest = SettingsTest;

TEST_F(SettingsStoreTest, StartupOptionsChangeOnlyTheirPendingValue) {
    EXPECT_TRUE(IsBoolSetting(u"PageFlip$"));
    EXPECT_EQ(GetBoolSetting(u"PageFlip$"), 1);
    // Storing the value already held does not ask for a restart; only the real change below raises
    // the flag.
    SetBoolSetting(u"PageFlip$", 1);
    EXPECT_EQ(g_SettingsRestartFlag, 0);  // no change
    SetBoolSetting(u"PageFlip$", 0);
    EXPECT_EQ(GetBoolSetting(u"PageFlip$"), 0);
    EXPECT_EQ(g_PageFlip, 1);  // the live value waits for the next start
    EXPECT_EQ(g_SettingsRestartFlag, 1);
    // The saved line carries the pending value and drops the "$" from the name. The line ends
    // around the searched text make sure it is a whole line.
    EXPECT_NE(FormatSettingsLines(false).find("\r\nPageFlip=off\r\n"), std::string::npos);

    EXPECT_FALSE(IsBoolSetting(u"Sound8Bit"));  // only the "$" name is the start-up option
    EXPECT_TRUE(IsBoolSetting(u"Sound8Bit$"));
    EXPECT_EQ(GetBoolSettingDefault(u"MouseThread$"), 1);
}

TEST_F(SettingsStoreTest, KeysMatchRowsTheyBegin) {
    EXPECT_TRUE(IsBoolSetting(u"Sou"));  // the first row it begins: Sound
    // The setter resolves the shortened name to the same row as the query, so it is Sound that
    // changes.
    SetBoolSetting(u"Sou", 0);
    EXPECT_EQ(g_Sound, 0);
    // An empty key begins every name, so it has to be refused explicitly or it would match the
    // first row.
    EXPECT_FALSE(IsBoolSetting(u""));
    EXPECT_FALSE(IsBoolSetting(u"sound"));  // case counts
    // An unknown name gives 0 or an empty string, which looks the same as a setting holding that
    // value.
    EXPECT_EQ(GetIntSetting(u"Nope"), 0);
    EXPECT_EQ(GetStringSetting(u"Nope"), "");
    SetIntSetting(u"Nope", 5);  // stores nothing
}

TEST_F(SettingsStoreTest, SideEffectsOfSetters) {
    g_PopupHelp.active = 1;
    // The option is on by default, so this stores the same value; the open popup is closed all the
    // same.
    SetBoolSetting(u"PopupHelpEnabled", 1);
    EXPECT_EQ(g_PopupHelp.active, 0);
    EXPECT_EQ(g_PopupHelpEnabled, 1);

    SetColorSetting(u"%SpeechHue", 77);
    EXPECT_EQ(g_SpeechHue, 77);
    EXPECT_EQ(GetColorSetting(u"%SpeechHue"), 77);
    // This default is drawn at random, so only its range of 1 to 1000 can be checked.
    int32_t random = GetColorSettingDefault(u"%EmoteHue");
    EXPECT_GE(random, 1);
    EXPECT_LE(random, 1000);
    SetColorSetting(u"%GuildChatColor", 5);
    EXPECT_EQ(g_GuildChatColor, 5);

    SetIntSetting(u"PopupHelpPreDelay", 300);
    EXPECT_EQ(g_PopupHelpPreDelay, 300);
    // The delay is held twice, in the setting and in the popup's own state, and the setter has to
    // update both.
    EXPECT_EQ(g_PopupHelp.preDelay, 300);
}

TEST_F(SettingsStoreTest, FullScreenResolutionNeverBelowTheGameWindow) {
    // Enlarging the game window raises the full-screen size with it; the smaller 640x480 asked for
    // next is not taken, so 800x600 stays.
    SetStringSetting(u"GamePlayWindowSize", u"800x600");
    EXPECT_STREQ(g_FullScreenRes, "800x600");
    SetStringSetting(u"FullScreenRes", u"640x480");
    EXPECT_STREQ(g_FullScreenRes, "800x600");
    // The text is stored as given, although only its beginning names a mode.
    SetStringSetting(u"ItemPropsMode", u"always up please");
    EXPECT_STREQ(g_ItemPropsMode, "always up please");
    // 600 characters are more than a row holds, so the text is cut to leave room for the
    // terminator.
    SetStringSetting(u"Language", std::u16string(600, u'x'));
    EXPECT_EQ(GetStringSetting(u"Language").size(), kSettingTextSize - 1);
}

TEST_F(SettingsStoreTest, KnownLines) {
    struct Case {
        std::string_view line;
        bool known;
    };
    // A line counts as known when its key begins a row's name in the same case. Start-up options
    // appear here without their "$", as they do in the file. The answer matters when saving: known
    // lines are dropped and written anew, the others are kept.
    const Case cases[] = {
        {"Sou=on", true},
        {"Sound8Bit=on", true},
        {"ChatColorInput=#ffffff", true},
        {"%SpeechHue=4", true},
        {"ChatFontNumber=2", true},
        {"FullScreenRes=1x1", true},
        {kSettingsSeparator, true},
        {"LoginServer=x", false},
        {"; comment", false},
        {"", false},
        {"sound=on", false},
        {"AcctPassword=x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsKnownSettingKey(c.line), c.known) << c.line;
}

TEST_F(SettingsStoreTest, DefaultsComeBackButStartupOptionsStay) {
    SetBoolSetting(u"AlwaysRun", 1);
    SetIntSetting(u"SoundVol", 9);
    SetBoolSetting(u"Use565$", 1);
    SetStringSetting(u"Language", u"Deutsch");
    // Language keeps its value as well, so the reset does not cover every row of the table.
    ResetOptionDefaults();
    EXPECT_EQ(g_AlwaysRun, 0);
    EXPECT_EQ(g_SoundVol, 255);
    EXPECT_EQ(GetBoolSetting(u"Use565$"), 1);
    EXPECT_STREQ(g_Language, "Deutsch");
}

// A qm.cfg with its own lines around the store's: the writer keeps them in order, drops the
// store's old lines and trailing blank lines, and writes the store's part in its fixed order.
TEST_F(SettingsStoreTest, GlobalConfigRoundTrip) {
    // "Sou=off" is dropped as a shortened Sound and the old separator goes too, while CustomKey
    // survives from below it. The saved file says Sound=on because values come from memory and
    // this file is never loaded.
    WriteUser("qm.cfg",
              "; my settings\r\nLoginServer=login.example,2593\r\nSou=off\r\n"
              ";------------------------------\r\nMusic=off\r\nCustomKey=1\n\r\n\r\n");
    // The values are set in a different order from the one expected in the file, which shows that
    // the order comes from the store and not from the calls.
    SetColorSetting(u"ChatColorInput", 0);
    SetColorSetting(u"HighlightColorEnemy", 946);
    // 31710 packs three five-bit parts of 30 each (30*1024 + 30*32 + 30). Each part times 8 is
    // 240, so the file shows #f0f0f0.
    SetColorSetting(u"ChatColorName", 31710);
    SetIntSetting(u"SoundVol", 128);
    SetStringSetting(u"Language", u"Deutsch");
    SetBoolSetting(u"Use565$", 1);
    SaveGlobalConfig();
    std::string text = ReadUser("qm.cfg");

    // The kept lines come first in their old order, then one separator, then the store's part.
    std::string expected =
        "; my settings\r\nLoginServer=login.example,2593\r\nCustomKey=1\r\n"
        ";------------------------------\r\n";
    for (const char* flag : {"Sound=on",
                             "Music=on",
                             "Footsteps=on",
                             "AllowPathfind=on",
                             "HoldTabForCombat=on",
                             "OffsetGumps=on",
                             "AutoArrangeMinimized=on",
                             "AssumePlayAsGhost=off",
                             "UseCircleTrans=off",
                             "ScaleBarkTimes=on",
                             "FrameSkipping=off",
                             "NotorietyQuery=on",
                             "ShowIntroAnim=off",
                             "OrderCacheOnStartup=off",
                             "SaveJournal=off",
                             "JournalSaveUnicode=off",
                             "RememberAcctPW=off",
                             "GlobalQueue=off",
                             "FilterPWOn=off",
                             "ObscenityFilter=on",
                             "FullScreen=off",
                             "UseToolTips=on",
                             "PopupHelpEnabled=on",
                             "PopupHelpSticky=off",
                             "PopupHelpPersistant=on",
                             "TranslationServer=off",
                             "TranslationServerAutomatic=on",
                             "ColoredLighting=on",
                             "ShadedFonts=off",
                             "ShowIncomingNames=on",
                             "StatReport=on",
                             "DarkNights=off",
                             "AlwaysRun=off",
                             "NewbieDesktop=off",
                             "TreeCanopies=off",
                             "Desolation=on",
                             "CombatMusic=on",
                             "ColorOutOfRange=on",
                             "ShiftForContext=off",
                             "DisableMenubar=off",
                             "ItemPropsIcon=on",
                             "CollectMetrics=on",
                             "ObjectHandles=on",
                             "IgnoreGuildChat=off",
                             "IgnoreAllianceChat=off",
                             "ReduceFramerate=off",
                             "CurrentStatusGump=on"})
        expected += std::string(flag) + "\r\n";
    // Use565 is written because it was set above; PageFlip and MouseThread, left at their start
    // values, have no line. The enemy highlight is written as a plain number, unlike the two chat
    // colours in hex form.
    expected +=
        "Use565=on\r\nChatColorInput=#000000\r\nChatColorName=#f0f0f0\r\nHighlightColorEnemy="
        "946\r\n"
        "SoundVol=128\r\nBuffIconsGumpOrientation=2\r\nBuffIconsGumpMinMinorAxisSize=2\r\n"
        "ShowBuffIconsGumpAtStartup=1\r\nLanguage=Deutsch\r\n";
    EXPECT_EQ(text, expected);

    // Writing again changes nothing: the store's own lines are recognised.
    SaveGlobalConfig();
    EXPECT_EQ(ReadUser("qm.cfg"), expected);
}

TEST_F(SettingsStoreTest, NoGlobalConfigIsCreated) {
    // Saving only updates a global file that already exists, so other tests write a qm.cfg before
    // they save.
    SaveGlobalConfig();
    EXPECT_FALSE(UserFileExists("qm.cfg"));
}

TEST_F(SettingsStoreTest, CharacterConfigDropsAccountSecrets) {
    // Needed for the last check: saving the character also rewrites the global file, but does not
    // create it.
    WriteUser("qm.cfg", "Sound=on\r\n");
    // Both names are changed before they become folders: "../../evil" turns into "evil_" and
    // "Ann.Lee" into "Ann_Lee_", so the path stays under Desktop/acct.
    SelectCharacter("acct", "../../evil", "Ann.Lee");
    WriteUser("Desktop/acct/evil_/Ann_Lee_/qm.cfg",
              "AcctPassword=x\r\nNumPassTries=3\r\nRememberAcctPW=on\r\nMacroKey=1\r\n");
    SaveCharacterConfig();
    std::string text = ReadUser("Desktop/acct/evil_/Ann_Lee_/qm.cfg");
    // rfind with position 0 matches only at the start, so MacroKey must be the first line left,
    // directly followed by the separator.
    EXPECT_EQ(text.rfind("MacroKey=1\r\n;----", 0), 0u) << text;
    EXPECT_EQ(text.find("AcctPassword"), std::string::npos);
    // RememberAcctPW is one of the store's own rows, so it must be missing from the freshly
    // written part as well as from the kept lines. The global file still gets it, as checked
    // below.
    EXPECT_EQ(text.find("RememberAcctPW"), std::string::npos);
    EXPECT_EQ(text.find("NumPassTries"), std::string::npos);
    // The character's hues are saved into the same folder by the same call.
    EXPECT_TRUE(UserFileExists("Desktop/acct/evil_/Ann_Lee_/chardata.mul"));
    EXPECT_NE(ReadUser("qm.cfg").find("RememberAcctPW=off"), std::string::npos);
}

}  // namespace
