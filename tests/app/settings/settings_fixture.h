// A fresh client state for the settings and localization tests: user directories and a data
// directory of their own, the file manager started on the data directory, and every settings,
// configuration, game-state, server-file and localization module at its start-up values; all
// put back when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file of the user directory (settings, Desktop/...) or of the data directory.
    void WriteUser(std::string_view relative, std::string_view text);
    std::string ReadUser(std::string_view relative) const;
    bool UserFileExists(std::string_view relative) const;
    void WriteData(std::string_view relative, std::span<const uint8_t> bytes);

    // Chooses the character whose folder under Desktop/ the per-character files use.
    void SelectCharacter(std::string account, std::string shard, std::string character);

    testkit::TempUserDirs userDirs;
    testkit::TempDir data;
};
