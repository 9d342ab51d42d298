/*
 * Checks the UTF-16 text helpers: case folding, comparison, line breaking, bounded copies,
 * conversion to and from bytes and UTF-8, searching and number conversion. Most tests run a table
 * of inputs and expected results, with edge values placed on both sides of each range. The search
 * is also compared with a simple reference that shares its case folding, so a difference points to
 * the search itself. Conversions work on single 16-bit units, and surrogate halves are not joined.
 */
#include "app/text/wide_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>

namespace {

// Naive reference for the Boyer-Moore search.
int32_t NaiveFindNoCase(std::u16string_view needle, std::u16string_view text) {
    // Adding on the left avoids the unsigned wrap that text.size() - needle.size() would give for
    // a needle longer than the text. An empty needle matches at 0.
    for (size_t j = 0; j + needle.size() <= text.size(); ++j) {
        size_t i = 0;
        while (i < needle.size() && WCharFoldCase(needle[i]) == WCharFoldCase(text[j + i])) {
            ++i;
        }
        if (i == needle.size()) {
            return static_cast<int32_t>(j);
        }
    }
    return -1;
}

std::u16string Units(std::initializer_list<char16_t> units) {
    return std::u16string(units);
}

}  // namespace

// The direction of folding changes along the table: 0x100 and 0x176 go from even to odd, while
// 0x179 and 0x17D go from odd to even. 0x178 between them stays as it is. 0xD7 is folded by its
// range although it is not a letter.
TEST(WideText, FoldCaseAppliesThePairsThenTheRanges) {
    struct Case {
        char16_t unit, folded;
    } cases[] = {
        {0x40, 0x40},   {0x41, 0x61},   {0x5A, 0x7A},   {0x5B, 0x5B},   {0x61, 0x61},
        {0x80, 0xE7},  // pair to 0xC7, then the Latin-1 capital folds
        {0x8E, 0xE4},   {0x9A, 0xFC},   {0x90, 0xEB},   {0x86, 0x86},   {0x9B, 0x9B},
        {0xBF, 0xBF},   {0xC0, 0xE0},   {0xD7, 0xF7},   {0xDD, 0xFD},   {0xDE, 0xDE},
        {0xDF, 0xDF},   {0x100, 0x101}, {0x101, 0x101}, {0x176, 0x177}, {0x177, 0x177},
        {0x178, 0x178}, {0x179, 0x17A}, {0x17A, 0x17A}, {0x17D, 0x17E}, {0x17E, 0x17E},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WCharFoldCase(c.unit), c.folded) << std::hex << int(c.unit);
    }
    EXPECT_EQ(WCharToUpperAscii(u'a'), u'A');
    EXPECT_EQ(WCharToUpperAscii(0xE9), 0xE9);
    EXPECT_EQ(WCharLowByte(0x4E41), 0x41);
}

// Null compares as the empty text, and results are exactly -1, 0 or 1. Unlike WCharFoldCase, the
// case-blind comparison keeps 0xC4 and 0xE4 apart.
TEST(WideText, ComparisonsAreUnsignedAndFoldOnlyAsciiLetters) {
    struct Case {
        const char16_t *a, *b;
        int cmp, icmp;
    } cases[] = {
        {u"a", u"ab", -1, -1},   {u"\u00e9", u"z", 1, 1},        {u"abc", u"abc", 0, 0},
        {u"ABC", u"abc", -1, 0}, {u"\u00c4", u"\u00e4", -1, -1}, {u"", nullptr, 0, 0},
        {nullptr, u"a", -1, -1}, {u"\uffff", u"a", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WStrCmp(c.a, c.b), c.cmp);
        EXPECT_EQ(WStrICmp(c.a, c.b), c.icmp);
    }
    EXPECT_EQ(WStrNICmp(u"abcX", u"ABCy", 3), 0);
    EXPECT_EQ(WStrNICmp(u"abcX", u"ABCy", 4), -1);
    EXPECT_EQ(WStrNICmp(u"a", u"b", 0), 0);
    // The count may exceed both texts; the comparison ends at the terminator.
    EXPECT_EQ(WStrNICmp(u"ab", u"AB", 10), 0);
    EXPECT_EQ(WStrLen(nullptr), 0u);
    EXPECT_EQ(WStrLen(u"h\u4e2dllo"), 5u);
}

// A space allows a break after it but not before it. Ideographs and Hangul allow one on either
// side unless punctuation forbids it, and a 0 neighbour does not prevent it. 0xD7A4 lies just past
// the last Hangul syllable, so it behaves like a letter.
TEST(WideText, LineBreakRules) {
    struct Case {
        char16_t before, after;
        bool canBreak;
    } cases[] = {
        {u'a', u'b', false},     {0x20, u'b', true},     {u'a', 0x20, false},
        {0x4E00, 0x3002, false},  // no break before the ideographic full stop
        {0x300C, 0x4E00, false},  // no break after an opening corner bracket
        {0x4E00, 0x4E8C, true},  {0x3002, 0x4E00, true}, {0x4E00, 0, true},
        {0, 0x4E00, true},       {u'(', 0x4E00, false},  {0x4E00, u'!', false},
        {u'a', 0xAC00, true},    {0xD7A4, u'a', false},  {0xF900, 0xFAFF, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanBreakLineBetween(c.before, c.after), c.canBreak)
            << std::hex << int(c.before) << " " << int(c.after);
    }
}

TEST(WideText, CountedCopiesStayInsideTheirBounds) {
    char16_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // The count leaves out the terminator: 2 units are copied and a 0 is written at index 2, so
    // the target needs count + 1 units.
    WStrNCpy(buffer, u"hello", 2);
    EXPECT_EQ(std::u16string(buffer), u"he");
    EXPECT_EQ(buffer[3], u'#');  // the rest is left as it was
    WStrNCpy(buffer, nullptr, 2);
    EXPECT_EQ(std::u16string(buffer), u"he");

    char16_t small[6] = u"abc";
    // Here the number is the capacity of the whole target, terminator included. "abc" and the 0
    // use 4 of the 6 units, leaving room for "de".
    WStrNCat(small, u"defg", 6);
    EXPECT_EQ(std::u16string(small), u"abcde");
    char16_t full[4] = {u'w', u'x', u'y', u'z'};  // no terminator within the capacity
    // With no terminator to append after, the last unit is overwritten with 0 and nothing is
    // added.
    WStrNCat(full, u"q", 4);
    EXPECT_EQ(std::u16string(full), u"wxy");

    char16_t joined[16];
    WStrCpy(joined, u"ab");
    WStrCat(joined, u"cd");
    EXPECT_EQ(std::u16string(joined), u"abcd");
    auto copy = WStrDup(joined);
    EXPECT_EQ(std::u16string(copy.get()), u"abcd");
    EXPECT_EQ(WStrDup(nullptr), nullptr);
}

TEST(WideText, ZeroAndSignExtensionPairs) {
    const char text[] = "a\xE9";
    char16_t wide[4];
    AsciiToWide(wide, text);
    EXPECT_EQ(std::u16string(wide), Units({u'a', 0x00E9}));
    // The byte 0xE9 is widened as a signed char here and gives 0xFFE9, where AsciiToWide gives
    // 0x00E9.
    CopyAsciiToWide(wide, text);
    EXPECT_EQ(std::u16string(wide), Units({u'a', 0xFFE9}));
    WStrCpy(wide, u"x");
    WStrCatAscii(wide, text);
    EXPECT_EQ(std::u16string(wide), Units({u'x', u'a', 0xFFE9}));
    AsciiToWideN(wide, "abc", 2);
    EXPECT_EQ(std::u16string(wide), u"ab");
    EXPECT_EQ(AsciiToWide(std::string_view(text)), Units({u'a', 0x00E9}));

    const char16_t mixed[] = {u'a', 0x00E9, 0x4E41, u'b', 0};
    char narrow[8];
    WideToAscii(narrow, mixed);
    // The literal is split because A and b are hex digits and would be read as part of the \xE9
    // escape.
    EXPECT_EQ(std::string(narrow),
              "a\xE9"
              "Ab");
    // Units beyond ASCII are left out, whereas WideToAscii keeps their low byte, turning 0x4E41
    // into A.
    WideToAsciiDropping(narrow, mixed);
    EXPECT_EQ(std::string(narrow), "ab");
    EXPECT_EQ(WideToAscii(std::u16string_view(mixed)),
              "a\xE9"
              "Ab");
}

TEST(WideText, WideToUtf8CountsAndTruncates) {
    // A null target with capacity 0 only measures: 1 + 2 + 3 bytes and the terminator make 7.
    EXPECT_EQ(WideToUtf8(nullptr, u"a\u00e9\u4e2d", 0), 7u);
    char out[16];
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(WideToUtf8(out, u"abc", 4), 3u);
    EXPECT_STREQ(out, "ab");
    EXPECT_EQ(out[3], '#');                         // the last byte is never written
    EXPECT_EQ(WideToUtf8(out, u"a\u4e2d", 5), 2u);  // the three-byte form does not fit
    EXPECT_STREQ(out, "a");
    // Capacity 1 is the exception: its single byte receives the terminator.
    EXPECT_EQ(WideToUtf8(out, u"abc", 1), 1u);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(WideToUtf8(out, nullptr, 4), 0u);
    // Measuring needs capacity 0; a null target with any other capacity yields 0.
    EXPECT_EQ(WideToUtf8(nullptr, u"a", 4), 0u);

    EXPECT_EQ(WideToUtf8(out, u"a\u00e9\u4e2d", sizeof out), 7u);
    EXPECT_STREQ(out, "a\xC3\xA9\xE4\xB8\xAD");
    // Each surrogate half is encoded alone.
    EXPECT_EQ(WideToUtf8(std::u16string_view(u"\U0001F600")), "\xED\xA0\xBD\xED\xB8\x80");
}

// A malformed form gives one 0xFFFD, and decoding resumes at the first byte that is not part of
// it. The target size counts units and includes the terminator.
TEST(WideText, Utf8ToWideStopsAtTheEndAndReplacesMalformedForms) {
    struct Case {
        const char* utf8;
        std::u16string expected;
    } cases[] = {
        {"a\xC3\xA9\xE4\xB8\xAD", Units({u'a', 0xE9, 0x4E2D})},
        {"a\xC3", Units({u'a', 0xFFFD})},  // lead byte before the terminator
        {"\xE4\xB8", Units({0xFFFD})},     // three-byte form cut short
        {"\xE4X", Units({0xFFFD, u'X'})},  // the byte that broke the form stays
        {"\x80"
         "a",
         Units({0xFFFD, u'a'})},                       // stray continuation byte
        {"\xC0\x80", Units({0xFFFD})},                 // overlong form of 0
        {"\xE0\x81\x81", Units({0xFFFD})},             // overlong three-byte form
        {"\xF0\x9F\x98\x80!", Units({0xFFFD, u'!'})},  // beyond 16 bits
        {"\xFF"
         "b",
         Units({0xFFFD, u'b'})},
        {"\xED\xA0\xBD\xED\xB8\x80", Units({0xD83D, 0xDE00})},  // what WideToUtf8 sends
    };
    for (const Case& c : cases) {
        char16_t out[16];
        Utf8ToWide(out, c.utf8, 16);
        EXPECT_EQ(std::u16string(out), c.expected) << c.utf8;
        EXPECT_EQ(Utf8ToWide(std::string_view(c.utf8)), c.expected) << c.utf8;
    }

    char16_t out[8] = u"#######";
    Utf8ToWide(out, "abcdef", 3);
    EXPECT_EQ(std::u16string(out), u"ab");
    // Capacity 0 writes nothing, not even a terminator, so the earlier "ab" is still there.
    Utf8ToWide(out, "zz", 0);
    EXPECT_EQ(out[0], u'a');
    Utf8ToWide(out, nullptr, 3);
    EXPECT_EQ(out[0], 0);
    // A view that ends inside a form is not read past its end.
    const char bytes[] = "\xE4\xB8\xAD";
    // The third byte does exist behind the view; reading it would give 0x4E2D instead of 0xFFFD.
    EXPECT_EQ(Utf8ToWide(std::string_view(bytes, 2)), Units({0xFFFD}));
}

TEST(WideText, EveryUnitSurvivesTheUtf8RoundTrip) {
    std::u16string all;
    // The counter is wider than 16 bits because a char16_t would wrap to 0 and never end the loop.
    // The range includes the surrogates, and 0xDBFF followed by 0xDC00 must come back as two
    // units.
    for (uint32_t u = 1; u <= 0xFFFF; ++u) {
        all.push_back(static_cast<char16_t>(u));
    }
    EXPECT_EQ(Utf8ToWide(WideToUtf8(all)), all);
}

TEST(WideText, FindNoCaseKnownCases) {
    struct Case {
        const char16_t *needle, *text;
        int32_t index;
    } cases[] = {
        {u"aba", u"bbbababbbaaaaa", 3},
        {u"BAB", u"xbab", 1},
        {u"abcdef", u"abc", -1},
        {u"dog", u"hotDOGs", 3},
        {u"\u00c4", u"x\u008e", 1},  // both fold to 0xE4
        {u"", u"abc", 0},
        {u"a", u"", -1},
        {u"a", nullptr, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WStrFindNoCase(c.needle, c.text), c.index);
    }
}

TEST(WideText, FindNoCaseTakesNeedlesOfAnyLength) {
    // A needle of 150 units with a period of 3 offers many partial matches.
    std::u16string needle;
    for (int i = 0; i < 150; ++i) {
        needle.push_back(static_cast<char16_t>(u'a' + i % 3));
    }
    std::u16string text = u"xyz" + needle + u"q";
    for (char16_t& u : text) {
        u = WCharToUpperAscii(u);
    }
    EXPECT_EQ(WStrFindNoCase(needle, text), 3);
    // Position 3 is the only place where enough text remains, and there the needle differs only in
    // its last unit.
    EXPECT_EQ(WStrFindNoCase(needle + u"b", text), -1);
}

TEST(WideText, FindNoCaseAgreesWithANaiveSearch) {
    // A small alphabet of units that fold together, so that partial matches and repeats are
    // common and every shift rule is exercised.
    const char16_t alphabet[] = {u'a', u'A', u'b', u'B', 0x8E, 0xE4, 0xC4, 0x17B, 0x17C};
    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 rng(12345);
    std::uniform_int_distribution<size_t> pick(0, std::size(alphabet) - 1);
    auto randomText = [&](size_t maxLength) {
        std::u16string s(std::uniform_int_distribution<size_t>(0, maxLength)(rng), 0);
        for (char16_t& u : s) {
            u = alphabet[pick(rng)];
        }
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        // Lengths start at 0, so empty needles, empty texts and needles longer than the text occur
        // as well.
        const std::u16string needle = randomText(7);
        const std::u16string text = randomText(40);
        ASSERT_EQ(WStrFindNoCase(needle, text), NaiveFindNoCase(needle, text)) << "round " << round;
    }
}

// Each minus sign flips the result, even between digits, so "1-2" is -12 and "--5" is 5. Other
// characters that are not digits of the base end the number. Overflow keeps the low 32 bits:
// 4294967297 is 2^32 + 1 and gives 1.
TEST(WideText, NumbersFromText) {
    struct Case {
        const char16_t* text;
        int32_t decimal, hex;
    } cases[] = {
        {u"-12", -12, -0x12},
        {u"1-2", -12, -0x12},
        {u"--5", 5, 5},
        {u"+7x", 7, 7},
        {u"12a3", 12, 0x12A3},
        {u"fF", 0, 0xFF},
        {u"", 0, 0},
        {nullptr, 0, 0},
        {u"4294967297", 1, -1802079593},  // both wrap in 32 bits
        {u"2147483648", INT_MIN, 0x47483648},
        {u"FFFFFFFF", 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WStrToInt(c.text), c.decimal);
        EXPECT_EQ(WStrHexToInt(c.text), c.hex);
    }
}

TEST(WideText, NumbersToText) {
    struct Case {
        int32_t value;
        int base;
        const char16_t* text;
    } cases[] = {
        {-305, 10, u"-305"},
        {0, 10, u"0"},
        {7, 10, u"7"},
        {10, 10, u"10"},
        {INT_MAX, 10, u"2147483647"},
        {INT_MIN, 10, u"-2147483648"},
        {255, 16, u"ff"},
        {5000, 2, u"1001110001000"},
        {INT_MIN, 2, u"-10000000000000000000000000000000"},
        {35, 36, u"z"},
        {5, 1, u""},
        {5, 37, u""},
    };
    // Bases 1 and 37 lie just outside the accepted range and yield an empty text. INT_MIN needs
    // care because its magnitude does not fit in a positive int32_t.
    for (const Case& c : cases) {
        char16_t out[kIntToWStrMaxUnits];
        EXPECT_EQ(std::u16string(IntToWStr(c.value, out, c.base)), c.text) << c.value;
    }
}
