/*
 * Compares the case-insensitive name search with fixed cases and with a simple search that serves
 * as the reference. Random texts over a tiny alphabet produce many near matches, where a skipping
 * search is most likely to go wrong. A separate table checks which figurine graphic belongs to a
 * body.
 */
#include "world/objects/name_search.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

namespace {

// The plain search the skip tables must agree with.
int32_t BruteForce(const std::string& pattern, const std::string& text) {
    if (pattern.size() > text.size()) {
        return -1;
    }
    for (size_t at = 0; at + pattern.size() <= text.size(); ++at) {
        size_t i = 0;
        // The casts are needed because tolower is undefined for negative char values. An empty
        // pattern skips this loop and matches at 0.
        while (i < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[i])) ==
                                         std::tolower(static_cast<unsigned char>(text[at + i]))) {
            ++i;
        }
        if (i == pattern.size()) {
            return static_cast<int32_t>(at);
        }
    }
    return -1;
}

TEST(NameSearch, FindsThePatternWhateverItsCase) {
    struct Case {
        const char* pattern;
        const char* text;
        // The position is that of the first match. In the case with the bytes 0xE4 and 0xC4 the
        // match is at 2, so letters outside ASCII are not folded.
        int32_t at;
    } cases[] = {
        {"LORD", "SirlOrd", 3},     {"LORD", "abcdLoRd", 4},   {"lord", "", -1},
        {"lordly", "lord", -1},     {"", "anything", 0},       {"", "", 0},
        {"aab", "aaaab", 2},        {"abab", "abacababab", 4}, {"\xC4", "x\xE4\xC4", 2},
        {"gm", "a GM here, gm", 2}, {"ss", "mississippi", 2},  {"ippi", "mississippi", 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindSubstringNoCase(c.pattern, c.text), c.at) << c.pattern << " in " << c.text;
    }
}

TEST(NameSearch, LongPatternsAreSearchedWholly) {
    // Only the last of the 150 characters tells a match from the run of 300 before it, so a
    // pattern cut short would match at 0.
    const std::string pattern = std::string(149, 'a') + "B";
    const std::string text = std::string(300, 'A') + pattern + "tail";
    EXPECT_EQ(FindSubstringNoCase(pattern, text), 300);
    EXPECT_EQ(FindSubstringNoCase(pattern, std::string(400, 'a')), -1);
}

TEST(NameSearch, AgreesWithAPlainSearchOnRandomTexts) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(7);
    const char alphabet[] = "abAB-";
    for (int round = 0; round < 3000; ++round) {
        std::string text(random() % 40, ' ');
        for (char& c : text)
            c = alphabet[random() % 5];
        std::string pattern(random() % 6, ' ');
        for (char& c : pattern)
            c = alphabet[random() % 5];
        ASSERT_EQ(FindSubstringNoCase(pattern, text), BruteForce(pattern, text))
            << pattern << " in " << text;
    }
}

// A result of 0 means that the body has no figurine: it covers gaps such as 268 as well as numbers
// past the last body, where 808 still has one and 809 does not.
TEST(Figurines, BodiesMapToTheirFigurineGraphic) {
    struct Case {
        uint32_t body;
        int32_t graphic;
    } cases[] = {{400, 8454}, {141, 8454}, {744, 8454}, {750, 8454},  {401, 8455}, {745, 8455},
                 {751, 8455}, {0, 0},      {809, 0},    {1, 8415},    {808, 9730}, {59, 8406},
                 {61, 8406},  {62, 9684},  {268, 0},    {279, 11672}, {100000, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetFigurineGraphic(c.body), c.graphic) << c.body;
    }
}

}  // namespace
