// A macro from the macro file, started by its key and run by the game tick, with its requests
// going out on the game connection.
#include <gtest/gtest.h>

#include <string_view>

#include "app/settings/game_state.h"
#include "app/settings/settings_files.h"
#include "app/shell/game_tick.h"
#include "gump/core/key_routing.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "platform/input_state.h"
#include "testkit/macro_file_writer.h"
#include "testkit/scoped_value.h"
#include "testkit/temp_user_dirs.h"
#include "testkit/terrain_scene.h"
#include "world/actions/macros.h"
#include "world/movement/walking.h"
#include "world/objects/player_mobile.h"
#include "world/speech/game_files.h"

namespace {

TEST(MacroWiring, AKeyStartsTheFilesMacroAndTheGameTickSendsItsRequests) {
    testkit::TempUserDirs users;
    testkit::TerrainScene scene;
    // Has to be there before LoadMacros, which reads the key names from the data directory.
    scene.dir.WriteText("keynames.txt", testkit::KeyNamesText());
    testkit::ScopedValue<std::string> account(g_AccountName, "acc");
    testkit::ScopedValue<std::string> shard(g_ShardName, "shard");
    testkit::ScopedValue<std::string> character(g_CharacterName, "Ann");
    const std::vector<testkit::MacroFileMacro> file = {{"F9 0 0 1", {u"Walk E", u"Salute"}}};
    // The path is put together from the three names set above; LoadMacros looks for the file
    // there.
    ASSERT_TRUE(WriteUserSettingsFile("Desktop/acc/shard/Ann/macros.txt",
                                      testkit::MacroFileText(file, testkit::ActionForm::Wide)));
    scene.Enter(30, 30);
    CreateGameConnection();
    SetGamePhase(true);
    SetInWorld(true);
    g_Player->direction = 1;  // facing north-east: east is a turn first
    LoadMacros();

    // The header's last flag asks for shift, so it must be down before the key arrives.
    platform::SetKeyDown(platform::kVkShift, true);
    // Function keys have consecutive virtual keys, so F1 plus 8 is F9.
    EXPECT_TRUE(HandleKeyDown(platform::kVkF1 + 8, 0));
    // Shift is let go before the ticks: once started, the macro runs without its key.
    platform::ResetInputState();
    ASSERT_TRUE(IsMacroRunning());
    // Six ticks of 80 ms are the most the macro may take; the loop ends sooner once it has
    // stopped.
    for (int32_t i = 0; i < 6 && IsMacroRunning(); ++i) {
        scene.clock.Advance(80);
        GameTick(true);
    }
    EXPECT_FALSE(IsMacroRunning());
    const std::span<const uint8_t> queue = GetCurrentConnection()->SendQueue();
    const std::string_view bytes(reinterpret_cast<const char*>(queue.data()), queue.size());
    EXPECT_EQ(GetWalkQueue().length, 1) << "the step was asked for";
    EXPECT_EQ(queue[0], 0x02);
    // The length 10 is given because the bytes contain a zero, at which a plain string would end:
    // 4 bytes before the text and 6 letters.
    EXPECT_NE(bytes.find("\x12\x00\x0B\xC7salute", 0, 10), std::string_view::npos);

    // There is no fixture here, so the global state is put back by hand.
    FreeMacros();
    ResetMacroPlayer();
    SetInWorld(false);
    ShutdownConnections();
}

}  // namespace
