// The "options" layout table read from synthetic tables: pages, each item kind with its key,
// range and choices, localized labels, and where a malformed entry stops the reading.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/language/cliloc.h"
#include "app/language/string_table.h"
#include "app/report/report.h"
#include "testkit/cliloc_writer.h"
#include "testkit/language_files.h"
#include "testkit/report_sink.h"
#include "testkit/scoped_env.h"
#include "testkit/temp_dir.h"
#include "windows/character/options/options_table.h"

namespace {

// Each test writes its strings as the bytes of a string table with two-byte characters, loads them
// into a CStringTable and hands that to ParseOptionsTable, so the loader runs along with the
// parser. The case table checks how many entries survive, whether the reading counts as malformed
// and what reached the report log. The other tests look into the entries themselves. The cliloc
// table is shared by the whole process, so the test that fills it also empties it again.
OptionsTable Parse(std::vector<std::u16string> strings) {
    testkit::StringTableSpec spec;
    spec.tableName = "options";
    spec.characterSize = 2;
    spec.strings = std::move(strings);
    CStringTable table;
    EXPECT_TRUE(table.LoadBytes(testkit::WriteStringTableIff(spec)));
    return ParseOptionsTable(table);
}

// One table and its expected outcome. The text in what names the log file as well as the failing
// case, so it may hold only characters allowed in a file name. The malformed flag also sets how
// many reports are expected.
struct ParseCase {
    const char* what;
    std::vector<std::u16string> strings;
    size_t entries;
    bool malformed;
};

TEST(OptionsTable, ReadsPagesUntilTheEndOrAMalformedEntry) {
    // String 0 is the restart message. A page then takes "##", its #TAB string, a title and a
    // description, and each item is a label followed by its marker. An end marker stands where a
    // label would, so "#end" gives 0 entries and the pair after it is not read. After "#WIDGET"
    // the valid Music pair is not reached either, which leaves 1 entry and not 2.
    const ParseCase cases[] = {
        {"one page with a check box bound to Sound",
         {u"restart", u"##", u"#TAB3", u"Sounds", u"About sound", u"Play sounds",
          u"#CHECKBOX%Sound", u"#END"},
         1,
         false},
        {"a missing entry ends the table like #END",
         {u"restart", u"##", u"#TAB0", u"T", u"D", u"A", u"#CHECKBOX%Sound"},
         1,
         false},
        {"#end without case",
         {u"restart", u"##", u"#TAB0", u"T", u"D", u"#end", u"A", u"#CHECKBOX%Sound"},
         0,
         false},
        {"#TAB with a letter",
         {u"restart", u"##", u"#TABx", u"T", u"D", u"A", u"#CHECKBOX%Sound"},
         0,
         true},
        {"an unknown marker keeps what came before",
         {u"restart", u"##", u"#TAB1", u"T", u"D", u"A", u"#CHECKBOX%Sound", u"B", u"#WIDGET%Music",
          u"C", u"#CHECKBOX%Music"},
         1,
         true},
        {"markers are case-sensitive",
         {u"restart", u"##", u"#TAB1", u"T", u"D", u"A", u"#checkbox%Sound"},
         0,
         true},
        {"an item before any page", {u"restart", u"A", u"#CHECKBOX%Sound"}, 0, true},
        {"a heading cut off after ##", {u"restart", u"##"}, 0, true},
    };
    testkit::ReportSink reports;
    testkit::TempDir dir;
    for (const ParseCase& c : cases) {
        // A log of its own for each case keeps one case's report out of the next one's count.
        const std::filesystem::path log = dir.Path() / (std::string(c.what) + ".log");
        testkit::ScopedEnv sink("QM_REPORT_LOG", log.c_str());
        // The log is shut down before the parse so that a report goes to this case's path, and
        // again after it so that the file is complete when it is read.
        ShutdownReportLog();
        const OptionsTable t = Parse(c.strings);
        ShutdownReportLog();
        // A well-formed table may leave no file at all. The stream then fails to open, the text is
        // empty and the count stays 0.
        std::ifstream in(log);
        const std::string logged(std::istreambuf_iterator<char>(in), {});
        size_t lines = 0;
        for (size_t at = logged.find("options table"); at != std::string::npos;
             at = logged.find("options table", at + 1)) {
            ++lines;
        }
        EXPECT_EQ(t.entries.size(), c.entries) << c.what;
        EXPECT_EQ(t.malformed, c.malformed) << c.what;
        EXPECT_EQ(t.restartMessage, u"restart") << c.what;
        // A malformed table is reported once, however many strings follow the bad one.
        EXPECT_EQ(lines, c.malformed ? 1u : 0u) << c.what;
    }
}

TEST(OptionsTable, TheEdgeExampleMakesPageThreeWithOneCheckBox) {
    const OptionsTable t = Parse({u"restart", u"##", u"#TAB3", u"Sounds", u"About sound",
                                  u"Play sounds", u"#CHECKBOX%Sound", u"#END"});
    // Stops here if the count is wrong, since the checks below index entry 0.
    ASSERT_EQ(t.entries.size(), 1u);
    // The digit in "#TAB3" is the page number, and it also indexes titles and descriptions.
    EXPECT_EQ(t.entries[0].tab, 3);
    EXPECT_EQ(t.entries[0].kind, OptionKind::Checkbox);
    EXPECT_EQ(t.entries[0].key, u"Sound");
    EXPECT_EQ(t.entries[0].label, u"Play sounds");
    EXPECT_EQ(t.titles[3], u"Sounds");
    EXPECT_EQ(t.descriptions[3], u"About sound");
}

TEST(OptionsTable, ReadsRangesChoicesKeysAndLocalizedLabels) {
    ClilocTable().LoadBytes(testkit::ClilocWriter().Add(1234, "From the cliloc").Take());
    // Builds "#RADIO[ca|cb|...|cm]%ItemPropsMode", thirteen choices and so one more than are kept.
    std::u16string thirteen = u"#RADIO[";
    for (int i = 0; i < 13; ++i) {
        thirteen += (i ? u"|c" : u"c") + std::u16string(1, static_cast<char16_t>(u'a' + i));
    }
    thirteen += u"]%ItemPropsMode";
    const OptionsTable t = Parse({u"r",
                                  u"##",
                                  u"#TAB2",
                                  u"T",
                                  u"D",
                                  u"Volume",
                                  u"#SLIDER[0-100]%SoundVol",
                                  u"Fixed",
                                  u"#SLIDER[5-5]%MusicVol",
                                  u"Many",
                                  thirteen,
                                  u"#1234",
                                  u"#HUE%%SpeechHue",
                                  u"Colour",
                                  u"#COLOR%ChatColorText",
                                  u"Font",
                                  u"#UNIFONT%ChatFontNumber",
                                  u"Note",
                                  u"#DUMMY%",
                                  u"#END"});
    // Emptied before the checks, so the label for "#1234" must have been looked up during the
    // parse.
    ClilocTable().LoadBytes(testkit::ClilocWriter().Take());
    ASSERT_EQ(t.entries.size(), 7u);
    EXPECT_EQ(t.entries[0].kind, OptionKind::Slider);
    EXPECT_EQ(std::pair(t.entries[0].minimum, t.entries[0].maximum), std::pair(0, 100));
    // Equal bounds are a valid range of one value.
    EXPECT_EQ(std::pair(t.entries[1].minimum, t.entries[1].maximum), std::pair(5, 5));
    EXPECT_EQ(t.entries[2].kind, OptionKind::Radio);
    // The surplus choice is dropped without making the entry malformed: "ca" to "cl" are twelve,
    // and "cm" is gone.
    ASSERT_EQ(t.entries[2].choices.size(), kMaxRadioChoices);
    EXPECT_EQ(t.entries[2].choices.front(), u"ca");
    EXPECT_EQ(t.entries[2].choices.back(), u"cl");
    EXPECT_EQ(t.entries[2].key, u"ItemPropsMode");
    EXPECT_EQ(t.entries[3].kind, OptionKind::Hue);
    EXPECT_EQ(t.entries[3].label, u"From the cliloc");
    // The key starts after the first percent sign, so a second one stays part of it.
    EXPECT_EQ(t.entries[3].key, u"%SpeechHue");
    EXPECT_EQ(t.entries[4].kind, OptionKind::Color);
    EXPECT_EQ(t.entries[5].kind, OptionKind::Font);
    EXPECT_EQ(t.entries[6].kind, OptionKind::Label);
    // "#DUMMY%" binds to no setting and becomes plain text on the page.
    EXPECT_EQ(t.entries[6].key, u"");
    for (const OptionEntry& e : t.entries) {
        EXPECT_EQ(e.tab, 2);
    }
}

}  // namespace
