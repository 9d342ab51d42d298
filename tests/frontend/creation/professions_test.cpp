// The "prof.txt" reader: the keys of a block, the Begin/End substring rule, unknown skills and
// keys, bounded names, the parents of a category's members, and the load through the file
// manager.
#include <gtest/gtest.h>

#include "frontend/creation/professions.h"
#include "testkit/data_dir.h"
#include "testkit/prof_writer.h"

namespace {

TEST(Professions, ReadsEveryKeyOfTheSmallTreeAndLinksTheParents) {
    const std::vector<Profession> list =
        ParseProfessions(testkit::ProfText(testkit::SmallProfessionTree()));
    // The list keeps the order of the blocks in the file: warriors, scholars, knight, sage, bard.
    // The indexes used below depend on it, so a wrong count stops the test here.
    ASSERT_EQ(list.size(), 5u);
    const Profession& warriors = list[0];
    EXPECT_EQ(warriors.name, "warriors");
    EXPECT_EQ(warriors.trueName, "Warriors");
    // The number comes from the block's Desc key, which is separate from the block's place in the
    // list.
    EXPECT_EQ(warriors.number, 10);
    EXPECT_TRUE(warriors.isCategory);
    EXPECT_TRUE(warriors.topLevel);
    EXPECT_EQ(warriors.art, 5571);
    EXPECT_EQ(warriors.nameId, 1061100);
    EXPECT_EQ(warriors.descId, 1061101);
    // Children are kept as names and not as indexes, so "ranger" stays in the list although no
    // block of that name was read.
    EXPECT_EQ(warriors.children, (std::vector<std::string>{"knight", "ranger"}));

    const Profession& knight = list[2];
    EXPECT_FALSE(knight.isCategory);
    EXPECT_FALSE(knight.topLevel);
    // The three stats are stored in the order Str, Dex, Int, whatever order the file's Stat lines
    // have.
    EXPECT_EQ(knight.stats[0], 45);
    EXPECT_EQ(knight.stats[1], 30);
    EXPECT_EQ(knight.stats[2], 5);
    ASSERT_EQ(knight.skills.size(), 3u);
    EXPECT_EQ(knight.skills[0].number, 40);  // Swordsmanship
    EXPECT_EQ(knight.skills[0].value, 30);
    EXPECT_EQ(knight.skills[1].number, 27);  // Tactics
    EXPECT_EQ(knight.skills[2].number, 17);  // Healing
    // A parent is an index into the same list: 0 is warriors and 1 is scholars. A block that no
    // category names keeps -1.
    EXPECT_EQ(knight.parent, 0);
    EXPECT_EQ(list[3].parent, 1);   // sage under scholars
    EXPECT_EQ(list[4].parent, -1);  // bard at the top
}

TEST(Professions, BeginAndEndAnywhereInALineStartAndEndABlock) {
    // "Beginning" opens a block and "TheEnd" closes one, since the two words are matched as parts
    // of a line. This holds inside a data line too, so a name or stat that contains "End" cuts its
    // own block short.
    const std::string text =
        "Begin\n"
        "  name   first\n"
        "  DESC 3\n"
        "  Skill Anatomy 20\n"
        "  Stat dex 25 and Endurance\n"  // holds "End": the block ends here
        "  Desc 9\n"                     // outside any block: ignored
        "Beginning of the second\n"
        "  Name second\n"
        "  Colour blue\n"  // an unknown key
        "TheEnd\n"
        "End\n";  // no open block
    const std::vector<Profession> list = ParseProfessions(text);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "first");
    // The number stays 3 and does not become 9, because the second Desc line stands after the
    // first block has closed.
    EXPECT_EQ(list[0].number, 3);
    EXPECT_EQ(list[0].stats[1], 0) << "the Endurance line ends the block before its stat";
    ASSERT_EQ(list[0].skills.size(), 1u);
    EXPECT_EQ(list[1].name, "second");
    // The same Desc line comes before the second block opens, so it does not count there either
    // and the number keeps its default of 0.
    EXPECT_EQ(list[1].number, 0);

    // The same from the writer: a raw line holding "End" closes the block before its skill,
    // and the block after it is read whole.
    testkit::ProfBlock quirk;
    quirk.name = "quirk";
    quirk.stats = {{"Str", 30}};
    quirk.rawLines = {"\tSkill Mining 50 for Endurance"};
    testkit::ProfBlock after;
    after.name = "after";
    after.skills = {{"Mining", 40}};
    const std::vector<Profession> written = ParseProfessions(testkit::ProfText({quirk, after}));
    ASSERT_EQ(written.size(), 2u);
    // The stat was written ahead of the raw line and is therefore kept, while the skill on the raw
    // line is lost with the rest of that line.
    EXPECT_EQ(written[0].stats[0], 30);
    EXPECT_TRUE(written[0].skills.empty());
    ASSERT_EQ(written[1].skills.size(), 1u);
    EXPECT_EQ(written[1].skills[0].value, 40);
}

TEST(Professions, UnknownSkillsAreLeftOutAndTheOthersKeepTheirOrder) {
    testkit::ProfBlock b;
    b.name = "odd";
    // Two of the four names are known. "mining" becomes 45 with its value 30 and "Spellweaving"
    // becomes 54, so dropping "Juggling" closes the gap without moving a value to another skill.
    b.skills = {{"Juggling", 40}, {"mining", 30}, {"Spellweaving", 20}, {"Flying", 10}};
    // "Luck" is no stat name and its 99 must not land in slot 0, while "INT" is matched in any
    // case and fills slot 2.
    b.stats = {{"Luck", 99}, {"INT", 35}};
    const std::vector<Profession> list = ParseProfessions(testkit::ProfText({b}));
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0].skills.size(), 2u);
    EXPECT_EQ(list[0].skills[0].number, 45);
    EXPECT_EQ(list[0].skills[0].value, 30);
    EXPECT_EQ(list[0].skills[1].number, 54);
    EXPECT_EQ(list[0].stats[2], 35);
    EXPECT_EQ(list[0].stats[0], 0);
}

TEST(Professions, SkillNamesMapToTheirNumbersInAnyCase) {
    // Case is ignored but spacing is not: "itemid" is skill 3 while "Item ID" is unknown. Unknown
    // and empty names give -1, which cannot be mistaken for skill 0.
    struct Case {
        const char* name;
        int32_t number;
    } cases[] = {{"Alchemy", 0},  {"ALCHEMY", 0},   {"itemid", 3},
                 {"Magery", 25},  {"Ninjitsu", 53}, {"Spellweaving", 54},
                 {"Item ID", -1}, {"", -1},         {"RemoveTrap", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(SkillNameToIndex(c.name), c.number) << c.name;
}

TEST(Professions, TrueNameTakesTheQuotedTextAndLongNamesAreCut) {
    // The whole line is 205 characters, shorter than the 254 of one read piece, so the cut seen
    // here comes from the bound on names.
    const std::string longName(200, 'n');
    const std::string text = "Begin\nName " + longName + "\nTrueName \"Wise Sage\"\nEnd\n";
    const std::vector<Profession> list = ParseProfessions(text);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name.size(), kProfessionNameLength);
    // The quotes are dropped and the space between the words stays.
    EXPECT_EQ(list[0].trueName, "Wise Sage");
}

TEST(Professions, ALineIsReadInPiecesOf254Characters) {
    // The key of the second piece is read on its own: a Desc after 254 characters counts.
    const std::string text = "Begin\nName x" + std::string(252, ' ') + "Desc 7\nEnd\n";
    // "Name x" and 248 of the spaces fill the first piece of 254. The second piece starts with the
    // 4 spaces left over and then "Desc 7", so blanks before a key must be skipped for the 7 to be
    // found.
    const std::vector<Profession> list = ParseProfessions(text);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "x");
    EXPECT_EQ(list[0].number, 7);
}

TEST(Professions, LoadReadsProfTxtOnceThroughTheFileManager) {
    testkit::FileManagerDataDir dir;
    dir.WriteText("prof.txt", testkit::ProfText(testkit::SmallProfessionTree()));
    // The list is shared by the whole process and a filled one blocks loading, so it is emptied
    // before the first load.
    ClearProfessions();
    LoadProfessions();
    ASSERT_EQ(GetProfessions().size(), 5u);
    // Names are looked up without regard to case.
    ASSERT_NE(FindProfession("SAGE"), nullptr);
    EXPECT_EQ(FindProfession("SAGE")->number, 2);
    EXPECT_EQ(FindProfessionByNumber(3)->name, "bard");
    // A child's name without a block of its own gives null, so callers that walk a category's
    // children have to expect it.
    EXPECT_EQ(FindProfession("ranger"), nullptr);
    // The new file holds one block, so a second read would show up as a count of 1 in place of 5.
    dir.WriteText("prof.txt", std::string("Begin\nName other\nEnd\n"));
    LoadProfessions();
    EXPECT_EQ(GetProfessions().size(), 5u) << "a filled list is not read again";
    // The list is emptied again so that a later test in the same process can load its own file.
    ClearProfessions();
}

}  // namespace
