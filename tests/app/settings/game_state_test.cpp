/*
 * Drives the loading of game state from files: the character hues, the one-time start-up sequence,
 * the mask of map files and the version text. Each fixture test writes small files into its own
 * directories, calls the loader and reads the globals it fills. The hue test runs in stages on the
 * same globals, so a later stage builds on what the earlier ones left.
 */
#include "app/settings/game_state.h"

#include <gtest/gtest.h>

#include "app/settings/char_data.h"
#include "app/settings/config_values.h"
#include "app/settings/server_config_files.h"
#include "app/settings/settings.h"
#include "testkit/byte_writer.h"
#include "tests/app/settings/settings_fixture.h"

namespace {

using GameStateTest = SettingsTest;

// Starts from the default hues so that only the speech and emote entries differ, and returns the
// bytes as a string because WriteUser takes text.
std::string CurrentForm(uint16_t speech, uint16_t emote) {
    CharDataHues h = DefaultCharDataHues();
    h.speech.fill(speech);
    h.emote.fill(emote);
    auto bytes = SerializeCharData(h);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(GameStateTest, CharacterDataChoosesItsFile) {
    LoadCharData();  // no file at all: the start-up hues stay
    EXPECT_EQ(g_SpeechHue, 52);
    EXPECT_EQ(g_EmoteHue, 995);

    // This short text form leaves the speech hue alone but moves the emote hue from 995 to 549.
    WriteUser("chardata.mul", " ver 1\n");
    LoadCharData();
    EXPECT_EQ(g_SpeechHue, 52);
    EXPECT_EQ(g_EmoteHue, 549);

    SelectCharacter("acct", "shard", "Bob");
    // Both files exist from here on with different hues, so the value loaded tells which one was
    // chosen: the character's own, or the common one once server files are in use.
    WriteUser("Desktop/acct/shard/Bob/chardata.mul", CurrentForm(7, 8));
    WriteUser("Desktop/common/chardata.mul", CurrentForm(70, 80));
    LoadCharData();
    EXPECT_EQ(g_SpeechHue, 7);
    CServerConfigFiles::SetUseServerFiles(true);
    LoadCharData();
    EXPECT_EQ(g_SpeechHue, 70);
    EXPECT_EQ(g_EmoteHue, 80);

    // Only the first entry changes, and the reload below brings it back as the speech hue.
    g_CharDataHues.speech[0] = 123;
    SaveCharData();
    EXPECT_EQ(ReadUser("Desktop/common/chardata.mul").size(), 31u);
    LoadCharData();
    EXPECT_EQ(g_SpeechHue, 123);
}

TEST_F(GameStateTest, StartUpReadsTheFilesInOrder) {
    WriteUser("qm.cfg", "LoginServerFile=mylogin.cfg\nSoundVol=3\nClientLogin=9\n");
    WriteUser("mylogin.cfg", "LoginServer=1.2.3.4,2593\n");
    WriteUser("login.cfg", "LoginServer=9.9.9.9,2593\n");
    const uint8_t map[] = {0};
    WriteData("map0.mul", map);
    WriteData("Map2.mul", map);
    InitGameState();
    EXPECT_TRUE(IsGameStateInitialised());
    EXPECT_EQ(g_SoundVol, 3);
    ASSERT_EQ(g_LoginServers.size(), 1u);
    EXPECT_EQ(g_LoginServers[0].address.address, 0x01020304u);
    EXPECT_EQ(g_SpeechHue, 52);
    // Bits 0 and 2 match the two files, the second found despite its capital letter; bit 1 is set
    // although there is no map1 file.
    EXPECT_EQ(g_MapPresenceMask, 0x7u);
    InitGameState();  // once per process
    EXPECT_EQ(g_LoginServers.size(), 1u);
}

TEST_F(GameStateTest, MapMaskNeverProbesMapOne) {
    const uint8_t map[] = {0};
    WriteData("map1.mul", map);
    EXPECT_EQ(ProbeMapFiles(), 0u);
    WriteData("map15.mul", map);
    // Map 15 is bit 15: 1 << 15 is 0x8000.
    EXPECT_EQ(ProbeMapFiles(), 0x8000u);
}

TEST(ClientVersion, IsOneStableText) {
    const char* first = GetClientVersion();
    EXPECT_STREQ(first, "5.0.3");
    // Compares the pointers, not the characters: both calls return the same storage.
    EXPECT_EQ(GetClientVersion(), first);
}

}  // namespace
