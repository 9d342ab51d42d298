/*
 * Localized texts are looked up by id and their argument tokens filled in, against a small table
 * that the fixture loads from bytes in memory. A look-up puts the raw text in a CWString, and
 * FormatClilocArgs then replaces the tokens in it or turns the whole text into an error message.
 * Loads add to the one shared table and overwrite equal ids, so a test that counts records frees
 * it or uses a table of its own.
 */
#include "app/language/cliloc.h"

#include <gtest/gtest.h>

#include "app/language/language.h"
#include "testkit/cliloc_writer.h"
#include "tests/app/settings/settings_fixture.h"

namespace {

class ClilocTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        ClilocTable().LoadBytes(testkit::ClilocWriter()
                                    .Add(1000001, "You see ~1_NAME~.")
                                    .Add(1000002, "~2~ and ~1~")
                                    .Add(1000003, "50\\~ off")
                                    .Add(1044060, "Alchemy")
                                    .Add(1041473, "Literal ~1~")
                                    .Add(1000004, "Skill: ~#1044060~")
                                    .Add(1000005, "Far: ~#42~")
                                    .Add(1000006, "Open ~1 and more")
                                    .Add(1000007, "")
                                    .Add(1000008, "caf\xc3\xa9 \xe4\xb8\xad")
                                    .Take());
    }
};

TEST_F(ClilocTest, LooksUpTextsAndAnswersMisses) {
    CWString s;
    EXPECT_EQ(GetClilocString(s, 1044060).View(), u"Alchemy");
    EXPECT_EQ(GetClilocString(s, 1000008).View(), u"caf\u00e9 \u4e2d");
    EXPECT_EQ(GetClilocString(s, 999).View(), u"Error (DizaDizaro) : StringId Not Found : 999");
    EXPECT_EQ(GetClilocString(s, 1000007).View(), u"Error (DizaDizaro) : Null String : 1000007");
    EXPECT_TRUE(GetClilocString(s, 999, true).IsEmpty());
    EXPECT_TRUE(GetClilocString(s, 1000007, true).IsEmpty());
}

// The digits after "~" choose the argument, counted from 1 and split at tabs, so "~2~ and ~1~"
// with a and b gives "b and a". An argument that begins with "#", or such a token in the text, is
// itself an id to look up, except where a literal id keeps it.
TEST_F(ClilocTest, FillsArgumentTokens) {
    struct Case {
        uint32_t id;
        std::u16string_view arguments;
        std::u16string_view expected;
    };
    const Case cases[] = {
        {1000001, u"a cat", u"You see a cat."},
        {1000002, u"a\tb", u"b and a"},
        {1000002, u"a\tb\t", u"b and a"},  // a final tab starts nothing
        {1000002, u"a", u"Error (TID): Token Out of Range : 2 : 1000002"},
        {1000001, u"#1044060", u"You see Alchemy."},
        {1041473, u"#1044060", u"Literal #1044060"},  // literal ids keep "#" arguments
        {1000001, u"#42", u"Error (TID): Provided Token Out of Range : 42 : 1000001"},
        {1000004, u"x", u"Skill: Alchemy"},
        {1000005, u"x", u"Error (TID): Token Out of Range : 42 : 1000005"},
        {1000003, u"x", u"50\\~ off"},
        {1000006, u"x", u"Open ~1 and more"},  // no closing "~": kept as it stands
        {1000001, u"", u"You see ~1_NAME~."},  // no arguments: the text as it is
    };
    for (const Case& c : cases) {
        CWString text;
        GetClilocString(text, c.id);
        FormatClilocArgs(text, c.arguments, c.id);
        EXPECT_EQ(text.View(), c.expected)
            << c.id << " " << std::string(c.arguments.begin(), c.arguments.end());
    }
}

TEST_F(ClilocTest, TakesAtMostThirtyTwoArguments) {
    std::u16string arguments;
    // Argument i is the letter 'A' + i % 26, so the 32nd is 'A' + 6, a "G". A 33rd is supplied
    // too, but lies past the limit and counts as out of range.
    for (int i = 1; i <= 40; ++i)
        arguments += (i > 1 ? u"\t" : u"") + std::u16string(1, char16_t(u'A' + i % 26));
    EXPECT_EQ(FormatClilocArgs(u"~32~", arguments, 1), u"G");
    EXPECT_EQ(FormatClilocArgs(u"~33~", arguments, 1), u"Error (TID): Token Out of Range : 33 : 1");
}

// The reader has to step over all 5000 bytes though it keeps fewer; otherwise it would take the
// leftover x bytes for the next record's head.
TEST_F(ClilocTest, LongRecordsAreCutAndTheNextIsStillRead) {
    std::string big(5000, 'x');
    ClilocTable().LoadBytes(testkit::ClilocWriter().Add(2000001, big).Add(2000002, "next").Take());
    EXPECT_EQ(ClilocTable().Find(2000001)->size(), kClilocMaxTextBytes);
    EXPECT_EQ(ClilocText(2000002), u"next");
}

TEST_F(ClilocTest, DamagedFilesEndTheLoadCleanly) {
    CClilocTable table;
    // The second record claims 500 bytes but holds five, so the load stops there and keeps the
    // first. The three-byte stub after it adds nothing and removes nothing.
    table.LoadBytes(testkit::ClilocWriter().Add(1, "one").AddClaiming(2, 500, "short").Take());
    EXPECT_EQ(table.Size(), 1u);
    EXPECT_FALSE(table.Find(2));
    const uint8_t stub[] = {1, 2, 3};
    table.LoadBytes(stub);
    EXPECT_EQ(table.Size(), 1u);
}

TEST_F(ClilocTest, TheUserLanguageOverlaysEnglish) {
    WriteData("cliloc.enu",
              testkit::ClilocWriter().Add(10, "ten").Add(20, "twenty").Add(30, "thirty").Take());
    WriteData("cliloc.fra", testkit::ClilocWriter()
                                .Add(20, "vingt")
                                .Add(5, "cinq")
                                .Add(20, "vingt!")  // the later record of a file wins
                                .Take());
    SetUserLanguageCode("enu");
    // Without this the ten records from SetUp would be counted as well, and the size would not be
    // 4: ids 10, 20 and 30 from the first file and 5 from the second.
    ClilocTable().Free();
    ClilocTable().Load("cliloc.enu");
    ClilocTable().Load("cliloc.fra");
    EXPECT_EQ(ClilocText(10), u"ten");
    EXPECT_EQ(ClilocText(20), u"vingt!");
    EXPECT_EQ(ClilocText(5), u"cinq");
    EXPECT_EQ(ClilocTable().Size(), 4u);
    EXPECT_FALSE(ClilocTable().Load("cliloc.xyz"));
}

}  // namespace
