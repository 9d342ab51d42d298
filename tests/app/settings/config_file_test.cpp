/*
 * Writes settings files into a test folder, loads them and checks the global variables they fill,
 * then checks how single values are written back. A central rule is where a line comes from: the
 * user's global file may set servers, paths and keys, while a character's file may not.
 * SelectCharacter and the server-files switch decide which file is meant, so they have to be
 * called before the load or write they should affect. Settings, resolver and stream keys are state
 * shared by the whole process.
 */
#include "app/settings/config_file.h"

#include <gtest/gtest.h>

#include "app/data/file_manager.h"
#include "app/settings/char_data.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/settings/server_address.h"
#include "app/settings/server_config_files.h"
#include "app/settings/settings.h"
#include "app/settings/settings_files.h"
#include "app/text/text_buffer.h"
#include "gfx/draw/hues.h"
#include "net/transport/stream_keys.h"
#include "tests/app/settings/settings_fixture.h"
#include "windows/character/items/item_props.h"

namespace {

class ConfigFileTest : public SettingsTest {
protected:
    // By default the text counts as a global file, which may set everything these tests need.
    void Load(std::string_view text, bool perCharacter = false) {
        WriteUser("test.cfg", text);
        LoadConfigFile("test.cfg", perCharacter);
    }
};

TEST_F(ConfigFileTest, ValueForms) {
    struct Case {
        const char* line;
        uint8_t* flag;
        uint8_t expected;
    };
    // The flag is set to 9 before a line is loaded, a value no line produces, so an expected 9
    // means that the line left it alone. Settings differ in what they accept: "1" does not switch
    // Sound on, but any non-zero number does so for IgnoreAllianceChat.
    const Case cases[] = {
        {"Sound=yes", &g_Sound, 1},
        {"sound=on", &g_Sound, 1},
        {"Sound on", &g_Sound, 1},
        {"Sound=1", &g_Sound, 0},
        {"Sound = On", &g_Sound, 0},  // its value is "= On"
        {"IgnoreAllianceChat=on", &g_IgnoreAllianceChat, 1},
        {"IgnoreAllianceChat=7", &g_IgnoreAllianceChat, 1},
        {"EnableMessenger=0", &g_EnableMessenger, 0},
        {"GlobalQueue=off", &g_GlobalQueue, 9},  // set-only: other values leave it
        {"use565=YES", &g_Use565, 1},
        {"PageFlip=gdi", &g_GDIFullScreen, 1},
        {"MouseThread=fast", &g_MouseThread, 1},
        {"OrderCache=a, b,Startup", &g_OrderCacheOnStartup, 1},
        {"RuntimeDebugMsg=ON", &g_RuntimeDebugMsg, 9},  // set only by "on" itself
    };
    for (const Case& c : cases) {
        *c.flag = 9;
        Load(c.line);
        EXPECT_EQ(*c.flag, c.expected) << c.line;
    }
    // The IgnoreAllianceChat lines must not spill over to the similarly named guild setting.
    EXPECT_EQ(g_IgnoreGuildChat, 0);
}

TEST_F(ConfigFileTest, NumbersKeepTheirLimits) {
    Load(
        "BuffIconsGumpOrientation=7\nToolTipPreDelay=20\nToolTipFont=9\nSkillReportDiff=500\n"
        "DefaultChar=5\nLastServerID=-3\nSoundVol=12\nHighlightColorEnemy=33\n"
        "ChatColorInput=#ff0000\nItemPropsMode=Always Up\tcomment\nGamePlayWindowSize=800x600\n");
    // Numbers out of range are moved to the nearest limit: 7 becomes 1, 20 becomes 100, 9 becomes
    // 6 and 500 becomes 100.
    EXPECT_EQ(g_BuffIconsGumpOrientation, 1);
    EXPECT_EQ(g_ToolTipPreDelay, 100);
    EXPECT_EQ(g_ToolTipFont, 6);
    EXPECT_EQ(g_SkillReportDiff, 100);
    // A slot out of range is dropped, not limited: 5 leaves 0 here instead of becoming 4.
    EXPECT_EQ(g_CurrentCharacterSlot, 0);  // only slots 0..4
    EXPECT_EQ(g_LastServerID, 0);
    EXPECT_EQ(g_SoundVol, 12);
    EXPECT_EQ(g_HighlightColorEnemy, 33);
    // The enemy colour is also passed on to the hue table used for drawing, where it is entry 5.
    EXPECT_EQ(GetNotorietyHue(5), 33);
    // Colours are reduced to 5 bits per channel: 0xFF becomes 31, and 31 << 10 is 0x7C00.
    EXPECT_EQ(g_ChatColorInput, 0x7C00);
    // A value may contain spaces and ends at the tab, so the comment after it is not taken.
    EXPECT_STREQ(g_ItemPropsMode, "Always Up");
    EXPECT_EQ(ItemProps::GetMode(), 1);
    EXPECT_STREQ(g_GamePlayWindowSize, "800x600");
    Load("DefaultChar=4\n");
    EXPECT_EQ(g_CurrentCharacterSlot, 4);
}

TEST_F(ConfigFileTest, LoginServersComeOnlyFromGlobalFiles) {
    Load("LoginServer=10.0.0.1,2593\nLoginServer=login.example,7775\nBackupLoginServer=b,1\n");
    ASSERT_EQ(g_LoginServers.size(), 2u);
    // A numeric address is converted at once, with the first number in the highest byte.
    EXPECT_EQ(g_LoginServers[0].address.address, 0x0A000001u);
    EXPECT_EQ(g_LoginServers[0].address.port, 2593);
    // A name is kept as text together with its port, so loading the file does not depend on a
    // lookup.
    EXPECT_EQ(g_LoginServers[1].host, "login.example,7775");
    EXPECT_EQ(g_BackupLoginServers.size(), 1u);
    EXPECT_EQ(g_SelectedLoginServer, 0);

    std::string many;
    for (int i = 0; i < 12; ++i)
        many += "LoginServer=1.2.3.4,2593\n";
    Load(many);
    // The list stops growing at its limit however many lines follow.
    EXPECT_EQ(g_LoginServers.size(), kMaxLoginServers);

    g_LoginServers.clear();
    WriteUser("qm.cfg", "LoginServer=1.2.3.4,2593\n");
    // The second argument marks this load as per-character, and that alone keeps the server out,
    // although the line is valid.
    LoadConfigFile("qm.cfg", true);
    EXPECT_TRUE(g_LoginServers.empty());
}

TEST_F(ConfigFileTest, CharacterFilesMayNotRedirectTheClient) {
    // A resolver that finds every name, so that an address of 0 below comes from refusing the line
    // and not from a failed lookup.
    SetHostResolver([](const std::string&) { return std::vector<uint32_t>{0x01020304}; });
    // With server files in use, the character's settings come from Desktop/common, the file
    // written below.
    CServerConfigFiles::SetUseServerFiles(true);
    SelectCharacter("acct", "shard", "Bob");
    WriteUser("Desktop/common/qm.cfg",
              "EditServer=6.6.6.6,2593\nJournalSaveFile=/tmp/x\nLoginServerFile=/etc/passwd\n"
              "CdRomDataPath=/\nFileManagerAddSearchPath=/\nAcctPassword=x\nFullScreen=on\n"
              "AlwaysRun=on\nHelpPageServer=evil.example\n");
    // Taken before the load, as the search path list need not be empty at this point.
    size_t paths = FileManager::GetSearchPathCount();
    LoadConfigFile("qm.cfg", true);
    EXPECT_EQ(g_EditServer.address, 0u);
    EXPECT_EQ(g_JournalSaveFile, "");
    EXPECT_EQ(g_LoginServerFile, "");
    EXPECT_EQ(g_CdRomDataPath, "");
    EXPECT_EQ(FileManager::GetSearchPathCount(), paths);
    EXPECT_EQ(g_AccountPassword, "");
    EXPECT_EQ(g_HelpPageServer, "");
    EXPECT_EQ(g_FullScreen, 1);  // allowed while the server keeps the settings
    EXPECT_EQ(g_AlwaysRun, 1);

    // The user's own global file may set them.
    Load("EditServer=edit.example,2593\nJournalSaveFile=journal.txt\nHelpPageServer=help.test\n");
    EXPECT_EQ(g_EditServer.address, 0x01020304u);
    EXPECT_EQ(g_EditServer.port, 2593);
    EXPECT_EQ(g_JournalSaveFile, "journal.txt");
    // Naming a journal file also switches saving on.
    EXPECT_EQ(g_SaveJournal, 1);
    EXPECT_EQ(g_HelpPageServer, "help.test");
    SetHostResolver([](const std::string&) { return std::vector<uint32_t>{}; });
    Load("EditServer=nowhere,2593\n");
    // A failed lookup clears the address instead of keeping the one from the earlier load.
    EXPECT_EQ(g_EditServer.address, 0u);
    // The resolver is shared by the process, so the test's own one must not stay for later tests.
    SetHostResolver(nullptr);
}

TEST_F(ConfigFileTest, ObscenityFilterIsOffForTheFirstStartUps) {
    WriteUser("qm.cfg", "ClientLogin=1\r\nObscenityFilter=on\r\n");
    LoadConfigFile("qm.cfg", false);
    // The first load forces the filter off although the file says on, and writes that back so that
    // file and memory agree. The other line and the line ends stay as they were.
    EXPECT_EQ(g_ObscenityFilter, 0);
    EXPECT_EQ(ReadUser("qm.cfg"), "ClientLogin=1\r\nObscenityFilter=off\r\n");
    LoadConfigFile("qm.cfg", false);  // once per run
    // The same "on" as before, but the forced change has been used up in this run, so the value
    // now counts.
    WriteUser("qm.cfg", "ObscenityFilter=on\r\n");
    LoadConfigFile("qm.cfg", false);
    EXPECT_EQ(g_ObscenityFilter, 1);
}

TEST_F(ConfigFileTest, SetConfigValueRewritesInPlaceOrAppends) {
    WriteUser("qm.cfg", "A=1\r\nSoundVol=5\r\nB=2\n");
    SetConfigValue(ConfigKind::SoundVol, "200");
    // Only the matching line is replaced. B=2 keeps its bare newline, so a file with mixed line
    // ends is not converted.
    EXPECT_EQ(ReadUser("qm.cfg"), "A=1\r\nSoundVol=200\r\nB=2\n");
    SetConfigValue(ConfigKind::MusicVol, "9", true);
    // An appended line brings its own line break in front. The file already ended with one, so a
    // blank line appears.
    EXPECT_EQ(ReadUser("qm.cfg"), "A=1\r\nSoundVol=200\r\nB=2\n\r\nMusicVol=9\r\n");
    EXPECT_EQ(ReadConfigValue(ConfigKind::MusicVol), "9");
    EXPECT_EQ(ReadConfigValue(ConfigKind::AltKeyModNum), std::nullopt);

    SelectCharacter("acct", "shard", "Bob");
    // From here on a character is selected, and SetConfigValue works on that character's file
    // instead of the global one.
    WriteUser("Desktop/acct/shard/Bob/qm.cfg", "AcctPassword=old\r\nSound=on\r\n");
    SetConfigValue(ConfigKind::AcctPassword, "secret");
    // An account password must not stay in a character's file: the old line is removed and no new
    // one is written.
    EXPECT_EQ(ReadUser("Desktop/acct/shard/Bob/qm.cfg"), "Sound=on\r\n");
    SetConfigValue(ConfigKind::NumPassTries, "3");
    // NumPassTries is not stored per character either, so the file is unchanged.
    EXPECT_EQ(ReadUser("Desktop/acct/shard/Bob/qm.cfg"), "Sound=on\r\n");
    // This call writes to the global file even while a character is selected.
    WriteGlobalConfigValue(ConfigKind::NumPassTries, "3");
    EXPECT_NE(ReadUser("qm.cfg").find("NumPassTries=3\r\n"), std::string::npos);
}

TEST_F(ConfigFileTest, PasswordsAreStoredProtected) {
    SetConfigValue(ConfigKind::Password, "hunter2");
    std::string text = ReadUser("qm.cfg");
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    LoadConfigFile("qm.cfg", false);
    // Loading reverses the protection, so the rest of the program sees the plain password.
    EXPECT_EQ(g_CharacterPassword, "hunter2");

    std::string rotated = "old pass";
    // The filter password has a stored form of its own, rotated text. RotateTextUp changes the
    // characters in place, so the length stays the same.
    RotateTextUp(rotated.data());
    WriteUser("qm.cfg", "FilterPassword=" + rotated + "\r\n");
    LoadConfigFile("qm.cfg", false);
    EXPECT_EQ(g_FilterPassword, "old pass");
    EXPECT_EQ(RevealStoredPassword("$qm1$00ff"), "");  // damaged: no password rather than junk
}

TEST_F(ConfigFileTest, AddressForms) {
    // Without a selected character there is no such path, and callers have to handle the missing
    // value.
    EXPECT_EQ(CharacterFilePath("qm.cfg"), std::nullopt);
    SelectCharacter("a/b", "..", "C:D");
    // Each name must remain a single folder. The slash and the colon become underscores, and ".."
    // becomes "_", so it cannot lead up out of Desktop.
    EXPECT_EQ(CharacterFilePath("qm.cfg"), "Desktop/a_b_/_/C_D_/qm.cfg");
    CServerConfigFiles::SetUseServerFiles(true);
    // With server files in use the path no longer depends on the character's names.
    EXPECT_EQ(CharacterFilePath("qm.cfg"), "Desktop/common/qm.cfg");
}

TEST_F(ConfigFileTest, AFileThatCannotBeWrittenIsReportedAndTheProgramGoesOn) {
    // A folder where the file should be: no one, not even root, can replace it with a file.
    std::filesystem::create_directories(UserSettingsPath("qm.cfg"));
    SetConfigValue(ConfigKind::SoundVol, "7");
    // The folder is still there, so the failed write replaced nothing, and the call returned
    // instead of ending the program.
    EXPECT_TRUE(std::filesystem::is_directory(UserSettingsPath("qm.cfg")));
}

}  // namespace

namespace {

// Through the start-up's own reading of the settings files, then a character's file.
TEST_F(ConfigFileTest, StreamKeysComeOnlyFromTheInstallationsFiles) {
    struct Case {
        const char* what;
        const char* global;
        const char* login;
        uint32_t cipherKey;
    } cases[] = {
        {"global qm.cfg", "CipherKey=0x11\n", "", 0x11},
        {"login.cfg", "", "CipherKey=0x22\n", 0x22},
        {"login.cfg wins", "CipherKey=0x11\n", "CipherKey=0x22\n", 0x22},
    };
    for (const Case& c : cases) {
        // Keys and game state outlive a case, so both are reset; otherwise the key of the previous
        // case could pass for the result of this one.
        ShutdownGameState();
        SetStreamKeys(DefaultStreamKeys());
        // Both files are written in each case, even when empty, so that no line is left over from
        // the case before.
        WriteUser("qm.cfg", c.global);
        WriteUser("login.cfg", c.login);
        InitGameState();
        // When both files set the key, login.cfg wins: 0x11 from qm.cfg gives way to 0x22.
        EXPECT_EQ(GetStreamKeys().cipherKey, c.cipherKey) << c.what;
    }
    // The first four numbers are the keys and the last three the steps, so keys[3] is 4 and
    // steps[2] is 0x30. Decimal and hexadecimal may be mixed.
    WriteUser("qm.cfg", "ScramblerKeys=1,2,3,4,0x10,0x20,0x30\nCipherKey=0x99\n");
    // Loaded as per-character, but no character is selected yet, so the global file is read and
    // its keys count.
    LoadConfigFile(kGlobalConfigName, true);
    const StreamKeys keys = GetStreamKeys();
    EXPECT_EQ(keys.scramblerKeys[3], 4);
    EXPECT_EQ(keys.scramblerSteps[2], 0x30u);
    EXPECT_EQ(keys.cipherKey, 0x99u);

    SelectCharacter("acct", "shard", "Bob");
    // Tries both places a character's settings can come from. The key 0x1234 must be ignored in
    // either, leaving the 0x99 of the global file.
    for (bool serverKept : {false, true}) {
        CServerConfigFiles::SetUseServerFiles(serverKept);
        WriteUser(serverKept ? "Desktop/common/qm.cfg" : "Desktop/acct/shard/Bob/qm.cfg",
                  "CipherKey=0x1234\n");
        LoadConfigFile(kGlobalConfigName, true);
        EXPECT_EQ(GetStreamKeys().cipherKey, 0x99u) << "server kept " << serverKept;
    }
    // Puts the defaults back, as the keys are shared with the tests that follow.
    SetStreamKeys(DefaultStreamKeys());
}

}  // namespace
