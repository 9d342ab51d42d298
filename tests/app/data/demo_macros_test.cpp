// The demo set's macros as a new player meets them: a new character's macro file starts from
// the set's macros.txt, read with the set's key names, and each Alt key it names starts its
// macro through the key routing.
#include <gtest/gtest.h>

#include <string>

#include "app/settings/game_state.h"
#include "gump/core/key_routing.h"
#include "platform/input_state.h"
#include "testkit/data_dir.h"
#include "testkit/scoped_value.h"
#include "testkit/temp_user_dirs.h"
#include "tools/mkdata/demo_set.h"
#include "tools/mkdata/macros.h"
#include "world/actions/macro_file.h"
#include "world/actions/macros.h"
#include "world/speech/game_files.h"

namespace {

TEST(DemoMacros, ANewCharacterGetsTheKeysAPlayerExpects) {
    testkit::TempUserDirs users;
    testkit::FileManagerDataDir dir;
    mkdata::WriteDemoDataDirectory(dir.Path());
    testkit::ScopedValue<std::string> account(g_AccountName, "alice"),
        shard(g_ShardName, "Velmaren"), character(g_CharacterName, "Newcomer");
    LoadMacros();

    const std::vector<testkit::MacroFileMacro> expected = mkdata::DemoMacros();
    ASSERT_EQ(expected.size(), 7u);
    std::vector<std::u16string> read;
    for (const MacroEntry* m = GetMacroList(); m; m = m->next) {
        EXPECT_TRUE(m->alt && !m->ctrl && !m->shift);
        ASSERT_EQ(m->actionCount, 1);
        read.push_back(FormatMacroAction(m->actions[0]));
    }
    ASSERT_EQ(read.size(), expected.size()) << "every demo macro is read";
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_TRUE(read[i] == expected[i].actions[0]) << expected[i].header;
    }

    for (const char key : std::string("PIJKSOW")) {
        platform::ResetInputState();
        platform::SetKeyDown(platform::kVkMenu, true);
        HandleKeyDown(static_cast<uint32_t>(key), 0);
        EXPECT_TRUE(IsMacroRunning()) << "Alt+" << key;
        ResetMacroPlayer();
        LoadMacros();
    }
    platform::ResetInputState();
    FreeMacros();
}

}  // namespace
