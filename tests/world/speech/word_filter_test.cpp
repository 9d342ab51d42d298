/*
 * Checks the speech filter: masking listed words in 16-bit and 8-bit text, reading and writing the
 * word file, parsing the ignore list, and saving both lists to disk. The lists are global state: a
 * test fills them through Words, a parser or a list getter, then runs the filter or a lookup on
 * them, and the fixture empties them afterwards. Masking works in place, so a text keeps its
 * length.
 */
#include "world/speech/word_filter.h"

#include <gtest/gtest.h>

#include <string>

#include "app/data/byte_reader.h"
#include "testkit/speech_files_writer.h"
#include "testkit/temp_user_dirs.h"
#include "world/speech/game_files.h"

namespace {

class WordFilter : public ::testing::Test {
protected:
    void TearDown() override { ClearFilterLists(); }
    void Words(std::vector<std::u16string> words) { GetFilterWords() = std::move(words); }
};

struct MaskCase {
    std::vector<std::u16string> words;
    std::u16string text;
    std::u16string expected;
};

TEST_F(WordFilter, MasksEachUnitByItsOwnValueAndEndsOnSelfMaskingWords) {
    // Matching ignores case, but the mask comes from the unit as written: "dog" finds "DOG" and
    // gives other symbols. Different letters can share one: 'g' and 'D' both become '&'.
    const MaskCase cases[] = {
        {{u"dog"}, u"dog", u"#*&"},
        {{u"dog"}, u"DOG", u"&#@"},
        {{u"dog"}, u"hotdogs and dogma", u"hot#*&s and #*&ma"},
        // The earlier word masks first; the later one no longer matches the masked units.
        {{u"cat", u"atom"}, u"catom", u"@*%om"},
        // "@" masks to itself: the search goes on after it instead of finding it again.
        {{u"@"}, u"a@b@@", u"a@b@@"},
        {{u"@@", u""}, u"@@@", u"@@@"},
        {{u"x"}, u"", u""},
    };
    for (const MaskCase& c : cases) {
        Words(c.words);
        std::u16string text = c.text;
        FilterWordsW(text.data());
        EXPECT_EQ(text, c.expected) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(WordFilter, EightBitTextIsMaskedThroughAWideCopyOfBoundedLength) {
    Words({u"dog"});
    std::string text = "Bad DOG!";
    FilterWordsA(text.data());
    EXPECT_EQ(text, "Bad &#@!");

    // Only the first 8191 characters are looked at; the rest stays as it was.
    std::string longText(8188, 'x');
    // The first "dog" takes indexes 8188 to 8190, the last three of the 8191 examined, so it is
    // masked and the second is not.
    longText += "dogdog";
    FilterWordsA(longText.data());
    EXPECT_EQ(longText.substr(8188), "#*&dog");
}

TEST_F(WordFilter, WordFileReadsBothLineEndsAndRoundTrips) {
    for (std::u16string_view end : {u"\n", u"\r", u"\r\n", u"\n\r"}) {
        // Each pass parses over the list of the previous one, so equality also proves that parsing
        // replaces the words instead of adding to them.
        ParseFilterWords(testkit::WriteFilterWordFile({u"alpha", u"Beta"}, kFilterWordShift, end));
        EXPECT_EQ(GetFilterWords(), (std::vector<std::u16string>{u"alpha", u"Beta"}));
    }
    const auto saved = SerializeFilterWords();
    EXPECT_EQ(saved, testkit::WriteFilterWordFile({u"alpha", u"Beta"}, kFilterWordShift));

    // Empty words are skipped, long words cut to 29 units, and words past 120 dropped.
    std::vector<std::u16string> many(130, u"w");
    // One of the 130 entries is empty, so 129 compete for 120 places. The repeated "w" counts each
    // time: duplicates are kept.
    many[0] = std::u16string(40, u'z');
    many[1] = u"";
    ParseFilterWords(testkit::WriteFilterWordFile(many, kFilterWordShift));
    ASSERT_EQ(GetFilterWords().size(), kMaxFilterWords);
    EXPECT_EQ(GetFilterWords()[0], std::u16string(29, u'z'));
    EXPECT_EQ(GetFilterWords()[1], u"w");

    // A trailing odd byte is not a unit.
    auto odd = testkit::WriteFilterWordFile({u"ab"}, kFilterWordShift, u"");
    // No line end was written either, so the end of the data has to finish the word.
    odd.push_back(0x41);
    ParseFilterWords(odd);
    EXPECT_EQ(GetFilterWords(), (std::vector<std::u16string>{u"ab"}));
}

TEST_F(WordFilter, IgnoreListKeepsWholeRecordsUpToItsLimit) {
    auto bytes = testkit::WriteIgnoreFile(
        {{"Zero", 0}, {std::string(30, 'N'), 0x12345678}, {"Cut", 0xAABBCCDD}});
    bytes.resize(bytes.size() - 2);  // the last serial is cut off
    ParseIgnoreList(bytes);
    ASSERT_EQ(GetIgnoreList().size(), 2u);
    // Serial 0 is an ordinary entry when a record holds it, and is no longer found once the list
    // is cleared.
    EXPECT_TRUE(IsIgnored(0));
    EXPECT_TRUE(IsIgnored(0x12345678));
    EXPECT_FALSE(IsIgnored(0xAABBCCDD));
    EXPECT_EQ(std::string(GetIgnoreList()[1].name), std::string(29, 'N'));

    std::vector<testkit::IgnoreRecord> many(25, {"Someone", 7});
    ParseIgnoreList(testkit::WriteIgnoreFile(many));
    EXPECT_EQ(GetIgnoreList().size(), kMaxIgnoreEntries);
    ClearFilterLists();
    EXPECT_FALSE(IsIgnored(0));
}

TEST_F(WordFilter, ListsAreSavedToAndLoadedFromTheUserDirectory) {
    testkit::TempUserDirs dirs;
    Words({u"grim", u"Foul"});
    GetIgnoreList() = {IgnoreEntry{"Pest", 0x99}};
    SaveFilterLists(0);
    SaveFilterLists(1);
    SaveFilterLists(2);
    // Emptied so that whatever the checks find can only have come from the files.
    ClearFilterLists();
    LoadFilterLists();
    EXPECT_EQ(GetFilterWords(), (std::vector<std::u16string>{u"grim", u"Foul"}));
    ASSERT_EQ(GetIgnoreList().size(), 1u);
    EXPECT_STREQ(GetIgnoreList()[0].name, "Pest");
    EXPECT_TRUE(IsIgnored(0x99));
}

}  // namespace
