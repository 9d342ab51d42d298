// The skill groups file: both forms read, the 8-bit form written, damaged files, and where the
// file lives.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/report/report.h"
#include "testkit/report_sink.h"
#include "testkit/scoped_env.h"
#include "tests/windows/skills/skill_table_fixture.h"

namespace {

// Most of these tests save or plant a groups file below the temporary user directory, run
// SaveSkillGroups or LoadSkillGroups, and compare the shared skill table, the file's bytes or the
// report log with what is expected. The folders in this path are the account, shard and character
// names that the fixture sets, so the two must change together. The table is one global object, so
// tests that read a file back after a save reset it in between.
const std::string kCharacterFile = "Desktop/acct/Lakeshire/Rowan/skillgrp.mul";

// One entry per skill slot, all in the same group; tests then patch single slots.
std::vector<int32_t> AllIn(int32_t group) {
    return std::vector<int32_t>(kSkillNameCount, group);
}

// Reads up to the name's terminator, so stray bytes behind it do not show here. g must not be
// negative, since it is cast to an unsigned index.
std::string GroupName(int32_t g) {
    return GetSkillTable().groups.names[static_cast<size_t>(g)].data();
}

// Saved in the 8-bit form with zeros after each name's terminator, and read back whole.
TEST_F(SkillTableTest, GroupsRoundTripThroughTheCharactersFile) {
    SkillGroups& groups = GetSkillTable().groups;
    groups.count = 3;
    std::strcpy(groups.names[1].data(), "Crafting");
    // "Crafting" ends with its terminator at index 8, so this byte lies behind it and the byte
    // comparison below fails if the save copies it.
    groups.names[1][12] = 'Q';  // left from an earlier, longer name
    std::strcpy(groups.names[2].data(), "Fighting");
    groups.groupOfSkill[7] = 1;
    groups.groupOfSkill[40] = 2;
    groups.groupOfSkill[54] = -1;
    SaveSkillGroups();

    std::vector<int32_t> expected = AllIn(0);
    expected[7] = 1;
    expected[40] = 2;
    expected[54] = -1;
    // The count of 3 includes group 0, yet just two names are given: group 0's name is not stored
    // in the file.
    EXPECT_EQ(ReadUserFile(kCharacterFile),
              testkit::WriteSkillGroupFile8({3, {u"Crafting", u"Fighting"}, expected}));

    // Without this reset the checks below would pass on what is still in memory. The groups
    // reference stays in use afterwards, which relies on the reset clearing the table in place.
    ResetSkillTable();
    LoadSkillGroups();
    EXPECT_EQ(GetSkillTable().groups.count, 3);
    EXPECT_EQ(GroupName(0), "Miscellaneous");
    EXPECT_EQ(GroupName(1), "Crafting");
    EXPECT_EQ(GroupName(2), "Fighting");
    EXPECT_EQ(std::vector<int32_t>(groups.groupOfSkill.begin(), groups.groupOfSkill.end()),
              expected);
}

TEST_F(SkillTableTest, AWideGroupFileReadsNamesCutToSixteen) {
    std::vector<int32_t> assigned = AllIn(1);
    // One slot differs from the rest, so a read that starts at the wrong offset shows.
    assigned[0] = 0;
    // The name has 22 units; the first 16 are "A name of twenty".
    WriteUserFile(kCharacterFile,
                  testkit::WriteSkillGroupFileWide({2, {u"A name of twenty units"}, assigned}));
    LoadSkillGroups();
    EXPECT_EQ(GetSkillTable().groups.count, 2);
    EXPECT_EQ(GroupName(1), "A name of twenty");
    EXPECT_EQ(GetSkillTable().groups.groupOfSkill[0], 0);
    EXPECT_EQ(GetSkillTable().groups.groupOfSkill[1], 1);
}

// Counts outside 1..12 leave the file unread; group numbers outside -1..count-1 read as 0; a
// short file keeps what it gave and the defaults of the rest.
TEST_F(SkillTableTest, DamagedGroupFilesNeverLeaveTheirTables) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int32_t count;
        std::string name1;
        std::vector<int32_t> groups;
    };
    std::vector<int32_t> wild = AllIn(1);
    // With a count of 2 the valid numbers are -1, 0 and 1: 99 and -7 read as 0, while -1 in slot 5
    // is kept.
    wild[3] = 99;
    wild[4] = -7;
    wild[5] = -1;
    std::vector<int32_t> wildRead = wild;
    wildRead[3] = wildRead[4] = 0;
    std::vector<int32_t> half = AllIn(1);
    // The file ends after 20 group numbers, so slots 0 to 19 read 1 and the later ones keep 0.
    half.resize(20);
    std::vector<int32_t> halfRead = AllIn(0);
    std::fill(halfRead.begin(), halfRead.begin() + 20, 1);
    // A refused count discards the whole file: "count 13" carries group 1 for each skill, yet all
    // read 0. In "names cut" the count of 3 is kept, but a name with two bytes present stays
    // empty.
    const Case cases[] = {
        {"count 0", testkit::WriteSkillGroupFile8({0, {}, AllIn(0)}), 1, "", AllIn(0)},
        {"count 13",
         testkit::WriteSkillGroupFile8({13, std::vector<std::u16string>(12, u"G"), AllIn(1)}), 1,
         "", AllIn(0)},
        {"count -5", testkit::WriteSkillGroupFileWide({-5, {}, AllIn(0)}), 1, "", AllIn(0)},
        {"wild groups", testkit::WriteSkillGroupFile8({2, {u"Two"}, wild}), 2, "Two", wildRead},
        {"short", testkit::WriteSkillGroupFile8({2, {u"Two"}, half}), 2, "Two", halfRead},
        {"names cut", {3, 0, 0, 0, 'T', 'w'}, 3, "", AllIn(0)},
        {"empty", {}, 1, "", AllIn(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteUserFile(kCharacterFile, c.file);
        // The table is not reset between cases, so the load itself has to restore the defaults:
        // "empty" expects a count of 1 right after "names cut" left 3.
        LoadSkillGroups();
        const SkillGroups& g = GetSkillTable().groups;
        EXPECT_EQ(g.count, c.count);
        EXPECT_EQ(GroupName(0), "Miscellaneous");
        EXPECT_EQ(GroupName(1), c.name1);
        EXPECT_EQ(std::vector<int32_t>(g.groupOfSkill.begin(), g.groupOfSkill.end()), c.groups);
    }
}

TEST_F(SkillTableTest, ADamagedGroupFileIsToldInTheReportLog) {
    testkit::ReportSink reports;
    const std::filesystem::path log = dir.Path() / "report.log";
    testkit::ScopedEnv sink("QM_REPORT_LOG", log.c_str());
    // Closing the log first lets the next report open the path just set; closing it again after
    // the load puts the line on disk before it is read.
    ShutdownReportLog();
    WriteUserFile(kCharacterFile, testkit::WriteSkillGroupFile8({13, {}, {}}));
    LoadSkillGroups();
    ShutdownReportLog();
    std::ifstream in(log);
    const std::string logged(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(logged.find("LoadSkillGroups: Desktop/acct/Lakeshire/Rowan/skillgrp.mul is damaged"),
              std::string::npos)
        << logged;
}

// Mirrored settings use the common folder; otherwise the account, shard and character folder,
// each name made safe; without a character, or without the character's file, the bare name.
TEST_F(SkillTableTest, TheGroupsFileIsChosenByTheLoginNames) {
    // Saves, notes whether the file landed at the given path, then removes both places a save may
    // use and resets the table, so that one call cannot satisfy the next.
    auto saved = [&](const std::string& relative) {
        GetSkillTable().groups.count = 2;
        std::strcpy(GetSkillTable().groups.names[1].data(), "Saved");
        SaveSkillGroups();
        const bool there = std::filesystem::exists(UserPath(relative));
        std::filesystem::remove_all(platform::UserConfigDir() / "Desktop");
        std::filesystem::remove(platform::UserConfigDir() / "skillgrp.mul");
        ResetSkillTable();
        return there;
    };
    EXPECT_TRUE(saved(kCharacterFile));
    CServerConfigFiles::SetUseServerFiles(true);
    EXPECT_TRUE(saved("Desktop/common/skillgrp.mul"));
    // Switched off again before the next cases, because the common folder would otherwise be
    // chosen over the login names.
    CServerConfigFiles::SetUseServerFiles(false);
    {
        testkit::ScopedValue<std::string> noCharacter{g_CharacterName, ""};
        EXPECT_TRUE(saved("skillgrp.mul"));
    }
    {
        // Used unchanged, this name would lead from Desktop/acct back out of Desktop. The file
        // must instead sit exactly four parts deep: account, one shard folder, character and file
        // name.
        testkit::ScopedValue<std::string> climbing{g_ShardName, "../.."};
        GetSkillTable().groups.count = 2;
        SaveSkillGroups();
        const std::filesystem::path desktop = platform::UserConfigDir() / "Desktop";
        std::vector<std::filesystem::path> written;
        for (const auto& e : std::filesystem::recursive_directory_iterator(desktop)) {
            if (e.is_regular_file()) {
                written.push_back(std::filesystem::relative(e.path(), desktop));
            }
        }
        ASSERT_EQ(written.size(), 1u);
        const std::vector<std::filesystem::path> parts(written[0].begin(), written[0].end());
        ASSERT_EQ(parts.size(), 4u) << written[0];
        EXPECT_EQ(parts[0], "acct");
        EXPECT_NE(parts[1], "..");
        EXPECT_NE(parts[1], ".");
        EXPECT_EQ(parts[2], "Rowan");
        std::filesystem::remove_all(desktop);
    }

    // Without the character's file the bare name is read: the shipped one in the data folder.
    dir.Write("skillgrp.mul", testkit::WriteSkillGroupFile8({2, {u"Shipped"}, AllIn(1)}));
    LoadSkillGroups();
    EXPECT_EQ(GroupName(1), "Shipped");
    WriteUserFile(kCharacterFile, testkit::WriteSkillGroupFile8({2, {u"Own"}, AllIn(1)}));
    LoadSkillGroups();
    EXPECT_EQ(GroupName(1), "Own");
}

// A save that cannot write its temporary file leaves the old file whole.
TEST_F(SkillTableTest, AFailedSaveLeavesTheOldFileWhole) {
    const std::vector<uint8_t> old = testkit::WriteSkillGroupFile8({2, {u"Old"}, AllIn(1)});
    WriteUserFile(kCharacterFile, old);
    // A directory standing at the temporary file's name makes opening that file fail. The second
    // one blocks the bare name too, so a fallback save there cannot succeed unnoticed.
    std::filesystem::create_directories(UserPath(kCharacterFile + ".tmp"));
    std::filesystem::create_directories(UserPath("skillgrp.mul.tmp"));
    GetSkillTable().groups.count = 3;
    SaveSkillGroups();
    EXPECT_EQ(ReadUserFile(kCharacterFile), old);
    EXPECT_FALSE(std::filesystem::is_regular_file(UserPath("skillgrp.mul")));
}

}  // namespace
