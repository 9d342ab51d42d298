// A data directory and a user directory for one test of the skill table, the table emptied
// before and after, and the login names set as a test asks.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "app/settings/game_state.h"
#include "app/settings/server_config_files.h"
#include "platform/user_dirs.h"
#include "testkit/data_dir.h"
#include "testkit/scoped_value.h"
#include "testkit/skill_files_writer.h"
#include "testkit/temp_user_dirs.h"
#include "windows/character/skills/skill_names.h"

// Gives each test its own data and user directories and a clean skill table. A test that needs
// names calls OpenSkillFiles and then LoadSkillNames itself; group files go through the user file
// helpers. Data files are closed in TearDown, before the members that own the directories are
// destroyed.
class SkillTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        testkit::WriteRequiredDataFiles(dir);
        ResetSkillTable();
    }
    void TearDown() override {
        CloseDataFiles();
        ResetSkillTable();
        CServerConfigFiles::Reset();
    }

    // Both files are written before the data files are opened; no names are loaded yet.
    void OpenSkillFiles(const testkit::IndexedFiles& files) {
        dir.Write("skills.idx", files.index);
        dir.Write("skills.mul", files.data);
        OpenDataFiles();
    }
    // A file below the user directory.
    void WriteUserFile(const std::string& relative, const std::vector<uint8_t>& bytes) const {
        const std::filesystem::path path = UserPath(relative);
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // A missing file reads as an empty vector, the same as an empty file.
    std::vector<uint8_t> ReadUserFile(const std::string& relative) const {
        std::ifstream in(UserPath(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::filesystem::path UserPath(const std::string& relative) const {
        return platform::UserConfigDir() / relative;
    }

    testkit::TempUserDirs userDirs;
    testkit::FileManagerDataDir dir;
    testkit::ScopedValue<std::string> account{g_AccountName, "acct"};
    testkit::ScopedValue<std::string> shard{g_ShardName, "Lakeshire"};
    testkit::ScopedValue<std::string> character{g_CharacterName, "Rowan"};
};
