/*
 * Checks a string class from the outside: building text, comparing, searching, parsing a range and
 * changing case in place. A string made from null reads as empty through At and GetText, yet
 * HasText and the prefix tests tell it from a real empty one. Some cases pass an object to its own
 * method, so the source is also the destination.
 */
#include "app/text/wstring.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CWString, NullTextActsAsEmptyEverywhereButThePrefixTests) {
    const CWString empty;
    const CWString none = CWString::FromWide(nullptr);
    for (const CWString* s : {&empty, &none}) {
        EXPECT_TRUE(s->IsEmpty());
        EXPECT_EQ(s->Length(), 0u);
        EXPECT_EQ(*s->At(0), 0);
        EXPECT_EQ(s->GetText()[0], 0);
    }
    EXPECT_TRUE(empty.EqualsNoCase(none));
    EXPECT_FALSE(empty.DiffersNoCase(none));
    EXPECT_TRUE(empty.HasText());
    EXPECT_FALSE(none.HasText());
    EXPECT_TRUE(empty.StartsWithAscii(""));
    EXPECT_FALSE(none.StartsWithAscii(""));
    EXPECT_TRUE(empty.IsPrefixOfAscii("Sound"));
    EXPECT_FALSE(none.IsPrefixOfAscii("Sound"));
    EXPECT_FALSE(CWString::FromAscii(nullptr).HasText());

    CWString s = CWString::FromWide(u"abc");
    // Assigning null empties the string but does not take its text away, so HasText stays true.
    // The copy of none below stays without text through Assign(nullptr) and AppendChar(0), until a
    // real unit is appended.
    s.Assign(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(s.HasText());
    CWString t = none;
    t.Assign(nullptr);
    EXPECT_FALSE(t.HasText());
    t.AppendChar(0);
    EXPECT_FALSE(t.HasText());
    t.AppendChar(u'x');
    EXPECT_EQ(t.View(), u"x");
}

TEST(CWString, AsciiIsZeroExtendedByFromAsciiAndSignExtendedByAssignAscii) {
    EXPECT_EQ(CWString::FromAscii("a\xE9").View(), std::u16string(u"a\u00e9"));
    CWString s;
    // The byte E9 is negative as a signed char, so widening it with its sign gives FFE9, where
    // FromAscii above gives 00E9.
    EXPECT_EQ(s.AssignAscii("a\xE9").View(), std::u16string(u"a\uffe9"));
    EXPECT_EQ(s.AssignInt(INT_MIN).View(), u"-2147483648");
    EXPECT_EQ(s.AssignString(CWString::FromWide(nullptr)).View(), u"");
}

TEST(CWString, BuildingText) {
    CWString s = CWString::FromWide(u"ab");
    EXPECT_EQ(std::u16string_view(s.AppendText(u"c")), u"abc");
    // A null text and a zero unit add nothing: in the result below, d follows c directly.
    s.AppendText(nullptr);
    s.AppendChar(0);
    s.AppendChar(u'd').AppendWide(u"e").AppendInt(-42).Append(CWString::FromWide(u"!"));
    EXPECT_EQ(s.View(), u"abcde-42!");
    s.Prepend(CWString::FromWide(u">>"));
    EXPECT_EQ(s.View(), u">>abcde-42!");

    // Concat gives a value of its own: two results in one expression do not share storage.
    const CWString a = CWString::FromWide(u"a");
    const CWString b = CWString::FromWide(u"b");
    const CWString c = CWString::FromWide(u"c");
    EXPECT_EQ(a.Concat(b).Concat(a.Concat(c)).View(), u"abac");
    EXPECT_EQ(a.View(), u"a");

    // Operations that take a string of the same object.
    CWString self = CWString::FromWide(u"xy");
    // The text being added belongs to the string that grows, so it must still be readable while
    // the result is built.
    self.Append(self);
    EXPECT_EQ(self.View(), u"xyxy");
    self.Prepend(self);
    EXPECT_EQ(self.View(), u"xyxyxyxy");
}

TEST(CWString, QueriesAndComparisons) {
    const CWString s = CWString::FromWide(u"Key=Value");
    EXPECT_EQ(*s.At(0), u'K');
    EXPECT_EQ(*s.At(8), u'e');
    // The text has 9 units, so index 9 is its end. SIZE_MAX is the extreme case, where a check on
    // index + 1 would wrap to 0; both must give a zero unit.
    EXPECT_EQ(*s.At(9), 0);
    EXPECT_EQ(*s.At(SIZE_MAX), 0);
    EXPECT_TRUE(s.EqualsNoCase(CWString::FromWide(u"kEY=vALUE")));
    EXPECT_TRUE(s.DiffersNoCase(CWString::FromWide(u"Key=Valu")));
    // Only ASCII letters are folded, so these two differ.
    EXPECT_FALSE(CWString::FromWide(u"\u00c4").EqualsNoCase(CWString::FromWide(u"\u00e4")));
    EXPECT_TRUE(s.StartsWithAscii("Key"));
    EXPECT_FALSE(s.StartsWithAscii("key"));
    EXPECT_FALSE(s.StartsWithAscii("Key=Value!"));

    struct PrefixCase {
        const char16_t* text;
        const char* key;
        bool isPrefix;
    } prefixes[] = {
        {u"Sound", "SoundVol", true},    {u"SoundX", "SoundVol", false},
        {u"SoundVol", "SoundVol", true}, {u"SoundVolume", "SoundVol", false},
        {u"sound", "SoundVol", false},
    };
    // Here the string is the prefix and the key the longer text, the reverse of StartsWithAscii.
    // Equal texts count as a prefix, and case matters.
    for (const PrefixCase& c : prefixes) {
        EXPECT_EQ(CWString::FromWide(c.text).IsPrefixOfAscii(c.key), c.isPrefix);
    }
}

TEST(CWString, SubstringAfterAUnit) {
    struct Case {
        const char16_t* text;
        char16_t unit;
        const char16_t* after;
    } cases[] = {
        {u"key=value", u'=', u"value"}, {u"key=value", u'#', u""}, {u"a=b=c", u'=', u"b=c"},
        {u"key=", u'=', u""},           {nullptr, u'=', u""},
    };
    for (const Case& c : cases) {
        // The old content shows that a missing unit clears the output instead of leaving it alone.
        CWString out = CWString::FromWide(u"old");
        CWString::FromWide(c.text).SubstringAfter(out, c.unit);
        EXPECT_EQ(out.View(), c.after);
    }
    CWString self = CWString::FromWide(u"name=Tom");
    self.SubstringAfter(self, u'=');
    EXPECT_EQ(self.View(), u"Tom");
}

TEST(CWString, ParseRange) {
    struct Case {
        const char16_t* text;
        int32_t first, second;
    } cases[] = {
        {u"[3-7]", 3, 7},    {u"skill [12-345] left", 12, 345},
        {u"[5", 5, 0},       {u"[5-", 5, 0},
        {u"no range", 0, 0}, {u"", 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 proves that both outputs are written, with 0 for a number that is not
        // there.
        int32_t first = -1;
        int32_t second = -1;
        CWString::FromWide(c.text).ParseRange(first, second);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

TEST(CWString, CaseChangesInPlace) {
    CWString s = CWString::FromWide(u"hello wide-world [of]\nmany \u00e9lves");
    // A letter after a space, hyphen, bracket or line break is raised. The accented letter stays
    // as it is, and the l after it is not taken for the start of a word.
    EXPECT_EQ(s.MakeTitleCase().View(), u"Hello Wide-World [Of]\nMany \u00e9lves");
    EXPECT_EQ(s.MakeUpper().View(), u"HELLO WIDE-WORLD [OF]\nMANY \u00e9LVES");
    EXPECT_EQ(s.MakeLower().View(), u"hello wide-world [of]\nmany \u00e9lves");
}

TEST(CWString, RemoveTrailingChar) {
    CWString path = CWString::FromWide(u"dir\\");
    EXPECT_TRUE(path.RemoveTrailingChar(u'\\'));
    EXPECT_EQ(path.View(), u"dir");
    EXPECT_FALSE(path.RemoveTrailingChar(u'\\'));
    EXPECT_EQ(path.View(), u"dir");
    CWString empty;
    EXPECT_FALSE(empty.RemoveTrailingChar(u'\\'));
}
