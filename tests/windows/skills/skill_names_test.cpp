// The skill names from the skills pair: slots, flags, cuts and the display order by byte value.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/report/report.h"
#include "testkit/report_sink.h"
#include "testkit/scoped_env.h"
#include "tests/windows/skills/skill_table_fixture.h"

namespace {

std::u16string Name(size_t slot) {
    return SkillNameTable[slot];
}

// A missing record leaves its slot to the next name; a record of the flag alone is a skill
// without a name; a long name is cut at 79 bytes; upper case sorts before lower case and equal
// names keep their order.
TEST_F(SkillTableTest, NamesFillSlotsInRecordOrderAndSortByBytes) {
    OpenSkillFiles(testkit::WriteSkillFiles({{kSkillUsable, "alchemy"},
                                             {0, "", true},
                                             {kSkillWideRow, "", false, true},
                                             {0, "Zebra Taming"},
                                             {kSkillUsable, std::string(100, 'B')},
                                             {0, "Anatomy"},
                                             {kSkillUsable | kSkillWideRow, "Anatomy"}}));
    LoadSkillNames();

    const SkillTable& t = GetSkillTable();
    ASSERT_EQ(t.count, 6);
    EXPECT_EQ(Name(0), u"alchemy");
    EXPECT_EQ(Name(1), u"");
    EXPECT_EQ(Name(2), u"Zebra Taming");
    EXPECT_EQ(Name(3), std::u16string(79, u'B'));
    EXPECT_EQ(Name(4), u"Anatomy");
    EXPECT_EQ(Name(6), u"");
    EXPECT_EQ((std::array<uint8_t, 6>{t.flags[0], t.flags[1], t.flags[2], t.flags[3], t.flags[4],
                                      t.flags[5]}),
              (std::array<uint8_t, 6>{1, 2, 0, 1, 0, 3}));

    std::vector<int32_t> order;
    for (int32_t p = 0; p < 8; ++p) {
        order.push_back(SkillDisplayOrder(p));
    }
    EXPECT_EQ(order, (std::vector<int32_t>{1, 4, 5, 3, 2, 0, 6, 7}));
    EXPECT_EQ(SkillDisplayOrder(54), 54);
}

TEST_F(SkillTableTest, TheStandardSetLoadsAllSkillsAlphabetically) {
    OpenSkillFiles(testkit::WriteStandardSkillFiles());
    LoadSkillNames();
    ASSERT_EQ(GetSkillTable().count, 55);
    EXPECT_EQ(Name(54), u"Spellweaving");
    std::vector<bool> seen(55, false);
    for (int32_t p = 0; p < 55; ++p) {
        const auto n = static_cast<size_t>(SkillDisplayOrder(p));
        EXPECT_FALSE(seen[n]) << p;
        seen[n] = true;
        if (p > 0) {
            EXPECT_LT(Name(static_cast<size_t>(SkillDisplayOrder(p - 1))), Name(n)) << p;
        }
    }
    EXPECT_EQ(SkillDisplayOrder(0), 0);  // Alchemy
}

// A pair cut short gives the names it holds, tells the damage once, and leaves no stale names
// of an earlier load behind.
TEST_F(SkillTableTest, ADamagedPairLoadsWhatItCanWithOneReportLine) {
    testkit::ReportSink reports;
    const std::filesystem::path log = dir.Path() / "report.log";
    testkit::ScopedEnv sink("QM_REPORT_LOG", log.c_str());
    ShutdownReportLog();
    SkillNameTable[10][0] = u'X';
    testkit::IndexedFiles files =
        testkit::WriteSkillFiles({{0, "Alchemy"}, {0, "Anatomy"}, {0, "Animal Lore"}});
    files.data.resize(files.data.size() - 4);  // the third record runs past the end
    OpenSkillFiles(files);
    LoadSkillNames();
    ShutdownReportLog();

    EXPECT_EQ(GetSkillTable().count, 2);
    EXPECT_EQ(Name(1), u"Anatomy");
    EXPECT_EQ(Name(2), u"");
    EXPECT_EQ(Name(10), u"");
    std::ifstream in(log);
    const std::string logged(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(logged.find("1 records of skills.idx/skills.mul are damaged"), std::string::npos)
        << logged;
}

}  // namespace
