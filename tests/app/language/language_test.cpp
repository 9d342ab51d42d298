/*
 * Checks how the user's language is chosen and how localized text is then loaded. A test writes
 * its data files and sets the locale first, then calls InitLocalization, which combines the
 * locale, the user setting and the language list and fills the cliloc and skill name tables. The
 * string table tests load tables by name and language through GetStringTable, most of them without
 * that start-up step.
 */
#include "app/language/language.h"

#include <gtest/gtest.h>

#include "app/language/cliloc.h"
#include "app/language/string_table.h"
#include "testkit/cliloc_writer.h"
#include "testkit/iff_writer.h"
#include "testkit/language_files.h"
#include "testkit/scoped_env.h"
#include "tests/app/settings/settings_fixture.h"
#include "windows/character/skills/skill_names.h"

namespace {

TEST(LanguageCodes, LocalesAndIndexes) {
    struct Case {
        const char* locale;
        std::optional<std::string> code;
    };
    // The region matters where a language has variants: de_AT gives "dea" but de_DE "deu". The
    // encoding after the dot and the modifier after @ are ignored, and a bare "ko" is enough.
    const Case cases[] = {
        {"de_DE.UTF-8", "deu"}, {"de_AT.UTF-8", "dea"},  {"fr_FR", "fra"},
        {"fr_CA.utf8", "frc"},  {"en_US.UTF-8", "enu"},  {"en_GB", "eng"},
        {"ja_JP.eucJP", "jpn"}, {"ko", "kor"},           {"es_ES@euro", "esp"},
        {"C", std::nullopt},    {"POSIX", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageCodeFromLocale(c.locale), c.code) << c.locale;
    EXPECT_EQ(LanguageIndexOfCode("ENU"), 0);
    EXPECT_EQ(LanguageIndexOfCode("kor"), 1);
    EXPECT_EQ(LanguageIndexOfCode("Jpn"), 2);
    EXPECT_EQ(LanguageIndexOfCode("deu"), 3);
    EXPECT_EQ(LanguageIndexOfCode("fra"), 4);
    EXPECT_EQ(LanguageIndexOfCode("esp"), 5);
    // A code without an index of its own gets 0, the same as "enu", so index 0 alone does not
    // prove that the language is English.
    EXPECT_EQ(LanguageIndexOfCode("ita"), 0);
}

// Adds control over the locale variables to the settings fixture. The guards in env_ live as long
// as the fixture object, so a locale set in a test holds until that test is over.
class LanguageTest : public SettingsTest {
protected:
    // The locale variables of the machine that runs the tests must not choose the language, so
    // they are overridden before the test body starts.
    void SetUp() override {
        SettingsTest::SetUp();
        for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"})
            env_.push_back(std::make_unique<testkit::ScopedEnv>(v, nullptr));
    }
    // Call this before InitLocalization; a locale set afterwards would come too late for the
    // choice made there.
    void Locale(const char* value) {
        env_.push_back(std::make_unique<testkit::ScopedEnv>("LC_ALL", value));
    }
    void WriteLanguageList(std::vector<testkit::LanguageEntry> entries) {
        WriteData("language/langcode.iff", testkit::WriteLangCodeIff(entries));
    }
    std::vector<std::unique_ptr<testkit::ScopedEnv>> env_;
};

// The upper-case code is deliberate: the tests expect it back as "deu", so codes are compared and
// kept in lower case.
const testkit::LanguageEntry kGerman{"DEU", 102, "German", "Germany"};
const testkit::LanguageEntry kFrench{"fra", '?', "French", "France"};

TEST_F(LanguageTest, TheLocaleChoosesALanguageTheListKnows) {
    WriteLanguageList({kGerman});
    // The English file is the base and the German one lies over it: string 1 exists only in
    // English and stays "one", while string 2 is in both and becomes "zwei".
    WriteData("cliloc.enu", testkit::ClilocWriter().Add(1, "one").Add(2, "two").Take());
    WriteData("cliloc.deu", testkit::ClilocWriter().Add(2, "zwei").Take());
    Locale("de_DE.UTF-8");
    InitLocalization();
    EXPECT_EQ(GetLanguageCode(), "deu");
    EXPECT_EQ(GetLanguageIndex(), 3);
    EXPECT_EQ(GetUserLanguageName(), "German");
    EXPECT_EQ(ClilocText(1), u"one");
    EXPECT_EQ(ClilocText(2), u"zwei");
    EXPECT_EQ(GetLanguageTranslationCode(), 102);
}

TEST_F(LanguageTest, AnUnknownLanguageFallsBackToEnglish) {
    // German is a known locale, but with no list to confirm it the choice falls back to English.
    Locale("de_DE.UTF-8");
    InitLocalization();  // no language list at all
    EXPECT_EQ(GetLanguageCode(), "enu");
    EXPECT_EQ(GetLanguageIndex(), 0);
    EXPECT_EQ(GetUserLanguageName(), "English");
    // An unknown code gives 101, which differs from the 0 of a listed language whose translation
    // code is "?".
    EXPECT_EQ(GetLanguageTranslationCode("xyz"), 101);
    EXPECT_EQ(ClilocTable().Size(), 0u);
    // A missing string yields a text that names its id, so a gap in the data shows up on screen
    // instead of as an empty label.
    EXPECT_EQ(ClilocText(7), u"Error (DizaDizaro) : StringId Not Found : 7");
}

TEST_F(LanguageTest, TheSettingOverridesTheLocale) {
    WriteLanguageList({kGerman, kFrench});
    // German is in the list too, so the result can only be French if the setting wins. Its
    // upper-case value is accepted as well.
    WriteUser("qm.cfg", "UserLanguageCodeString=FRA\r\n");
    Locale("de_DE.UTF-8");
    InitLocalization();
    EXPECT_EQ(GetLanguageCode(), "fra");
    EXPECT_EQ(GetLanguageIndex(), 4);
    EXPECT_EQ(GetUserLanguageName(), "French");
    EXPECT_EQ(GetLanguageTranslationCode(), 0);  // "?" is kept as 0
}

TEST_F(LanguageTest, TheListIsSearchedFromTheFilesLastEntry) {
    testkit::LanguageEntry second = kGerman;
    second.name = "Deutsch";
    // The file holds German, French, Deutsch. The list holds them in reverse with built-in English
    // at the end, which makes 4. Both German entries stay, and a search from the front meets
    // "Deutsch" first.
    WriteLanguageList({kGerman, kFrench, second});
    InitLocalization();
    auto list = LanguageList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]->name, "Deutsch");
    EXPECT_EQ(list[1]->code, "fra");
    EXPECT_EQ(list[2]->name, "German");
    EXPECT_EQ(list[3]->code, "enu");
}

TEST_F(LanguageTest, DamagedListsKeepWhatIsWhole) {
    // JUNK and the overlong CODE chunk give no entry. The other two CODE chunks and built-in
    // English make the three entries expected below.
    testkit::IffWriter w;
    w.BeginForm("DATA").BeginForm("LANG").BeginForm("WIN3");
    w.BeginChunk("JUNK").U32LE(1).End();
    w.BeginChunk("CODE").Bytes(std::vector<uint8_t>(1100, 'a')).End();  // too long: skipped
    w.BeginChunk("CODE").Text("ita").U32LE(7).Text("Italian").End();    // no country
    w.BeginChunk("CODE").Text("no terminator");
    // This list lies in the data root rather than in the language folder; both places are
    // searched.
    WriteData("langcode.iff", w.Take());
    InitLocalization();
    auto list = LanguageList();
    ASSERT_EQ(list.size(), 3u);
    // A code is three characters long, so "no terminator" is cut to "no ", including the space.
    EXPECT_EQ(list[0]->code, "no ");
    EXPECT_EQ(list[1]->name, "Italian");
    EXPECT_EQ(list[1]->country, "");
}

TEST_F(LanguageTest, SkillNamesComeFromTheirLocalizedStrings) {
    testkit::ClilocWriter cliloc;
    // Skill n takes string 1044060 + n, so 1044114 belongs to skill 54. Its 100 characters are
    // longer than a table entry.
    cliloc.Add(1044060, "Alchemy").Add(1044114, std::string(100, 's'));
    WriteData("cliloc.enu", cliloc.Take());
    InitLocalization();
    EXPECT_EQ(std::u16string_view(SkillNameTable[0]), u"Alchemy");
    // The name is cut one unit short of the array, which leaves room for the terminating zero that
    // the string view needs to find its end.
    EXPECT_EQ(std::u16string_view(SkillNameTable[54]).size(), kSkillNameUnits - 1);
}

class StringTableTest : public LanguageTest {};

TEST_F(StringTableTest, ReadsEveryChunk) {
    testkit::StringTableSpec spec;
    spec.tableName = "intro";
    // Two bytes per character are needed here, as U+4E00 does not fit into one.
    spec.characterSize = 2;
    spec.strings = {u"zero", u"\u4e00", u"two"};
    spec.colors = {0x112233, 0, 0xFFFFFF};
    spec.fonts = {1, 2, 3};
    spec.positions = {{1, 2}, {3, 4}, {5, 6}};
    // The second and third spans overlap on purpose: time 15 lies in both, and the search below
    // must return the first match, index 1.
    spec.times = {{0, 9}, {10, 19}, {10, 30}};
    WriteData("language/intro.enu", testkit::WriteStringTableIff(spec));
    CStringTable* t = GetStringTable("intro", "enu", "intro", false, false, false);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetCount(), 3u);
    EXPECT_EQ(t->GetString(1)->View(), u"\u4e00");
    EXPECT_EQ(t->GetString(3), nullptr);
    EXPECT_EQ(t->Colors()[0], 0x112233u);
    EXPECT_EQ(t->Fonts()[2], 3u);
    EXPECT_EQ(t->Positions()[1].y, 4);
    int32_t index = 0;
    EXPECT_EQ(t->FindByTime(15, index)->View(), u"\u4e00");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(t->FindByTime(99, index), nullptr);
    // A failed search also resets the index to -1, so an earlier result cannot be mistaken for a
    // new one.
    EXPECT_EQ(index, -1);
    EXPECT_EQ(GetStringTable("INTRO", "enu", "Intro", false, false, false), t);  // loaded once
}

TEST_F(StringTableTest, KeysFindStrings) {
    testkit::StringTableSpec spec;
    spec.tableName = "gt_0000";
    spec.strings = {u"a", u"b", u"c", u"d", u"e"};
    // Entry 4 gets the keys 100 and 200, and entry 1 gets the key 4.
    spec.keys = {{4, {100, 200}}, {1, {4}}};
    WriteData("gt_0000.enu", testkit::WriteStringTableIff(spec));
    CStringTable* t = GetStringTable("gt_0000", "enu", "gt_0000", false, false, false);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetString(200)->View(), u"e");
    EXPECT_EQ(t->GetString(4)->View(), u"b");  // 4 is the key of another entry
    // Once a table has keys, a number is looked up only as a key. String "a" sits at position 0
    // but has no key, so it cannot be found.
    EXPECT_EQ(t->GetString(0), nullptr);
}

TEST_F(StringTableTest, ShortChunksAndBadInfo) {
    testkit::StringTableSpec spec;
    spec.tableName = "chat";
    spec.strings = {u"one", u"two"};
    // The claimed count decides the table size. Strings and times beyond the stored ones exist but
    // are empty or zero, so a caller can index up to the count.
    spec.claimedCount = 5;  // more than TEXT holds
    spec.times = {{1, 2}};
    WriteData("language/chat.enu", testkit::WriteStringTableIff(spec));
    CStringTable* t = GetStringTable("chat", "enu", "chat", false, false, false);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetCount(), 5u);
    EXPECT_EQ(t->GetString(1)->View(), u"two");
    EXPECT_TRUE(t->GetString(4)->IsEmpty());
    EXPECT_EQ(t->Times()[4].end, 0);

    testkit::StringTableSpec bad;
    bad.tableName = "bad";
    bad.characterSize = 3;
    bad.strings = {u"x"};
    WriteData("bad.enu", testkit::WriteStringTableIff(bad));
    EXPECT_EQ(GetStringTable("bad", "enu", "bad", false, false, false), nullptr);
    // A valid character size again, so that the zero count alone is the reason for the refusal.
    bad.characterSize = 1;
    bad.claimedCount = 0;
    WriteData("bad.enu", testkit::WriteStringTableIff(bad));
    EXPECT_EQ(GetStringTable("bad", "enu", "bad", false, false, false), nullptr);
}

TEST_F(StringTableTest, AnEnglishTableServesAFrenchUserUnlessExact) {
    WriteLanguageList({kFrench});
    Locale("fr_FR.UTF-8");
    testkit::StringTableSpec spec;
    spec.tableName = "chat";
    spec.strings = {u"hello"};
    WriteData("language/chat.enu", testkit::WriteStringTableIff(spec));
    InitLocalization();
    EXPECT_EQ(GetLanguageCode(), "fra");
    CStringTable* t = GetStringTable("chat", "fra", "chat", false, false, false);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->InfoCode(), "enu");
    // The last argument demands the exact language. The English table that has just served as a
    // substitute must not be returned here.
    EXPECT_EQ(GetStringTable("chat", "fra", "chat", false, false, true), nullptr);
}

}  // namespace
