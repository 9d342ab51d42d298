/*
 * Checks the text buffer's handling of null and empty text, its appending and copying, and the
 * in-place rotation of printable characters. A buffer without text still reads as an empty string,
 * so callers can use GetText without a null check.
 */
#include "app/text/text_buffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(CTextBuffer, NoTextActsAsTheEmptyText) {
    const CTextBuffer fresh;
    const CTextBuffer none = CTextBuffer::FromText(nullptr);
    for (const CTextBuffer* b : {&fresh, &none}) {
        EXPECT_FALSE(b->HasText());
        EXPECT_TRUE(b->IsEmpty());
        EXPECT_STREQ(b->GetText(), "");
    }
    CTextBuffer b = CTextBuffer::FromText("abc");
    EXPECT_TRUE(b.HasText());
    // Assigning null empties the text but does not return the buffer to the state without text.
    b.Assign(nullptr);
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_TRUE(b.HasText());
    CTextBuffer c;
    // Appending nothing must not create a text.
    c.Append("");
    c.Append(nullptr);
    c.AppendChar(0);
    EXPECT_FALSE(c.HasText());
}

TEST(CTextBuffer, BuildingText) {
    CTextBuffer b = CTextBuffer::FromText("Desktop/");
    EXPECT_STREQ(b.Append("acct"), "Desktop/acct");
    (b += "/").AppendInt(INT_MIN).AppendChar('/').AppendInt(7);
    EXPECT_EQ(b.View(), "Desktop/acct/-2147483648/7");
    EXPECT_EQ(b.Length(), b.View().size());

    // Appending the buffer's own text, long enough to make it grow.
    CTextBuffer self = CTextBuffer::FromText(std::string(70, 'x').c_str());
    // The source lies inside the buffer being grown, so the old text has to stay readable until it
    // has been copied.
    self.Append(self.GetText());
    EXPECT_EQ(self.View(), std::string(140, 'x'));

    CTextBuffer copy = b;
    // Changing the copy must leave the original alone.
    copy.Assign("other");
    EXPECT_EQ(b.View(), "Desktop/acct/-2147483648/7");
}

TEST(TextRotation, RoundTripsEveryPrintableCharacter) {
    std::string printable;
    for (int c = 0x20; c <= 0x7E; ++c) {
        printable.push_back(static_cast<char>(c));
    }
    std::string rotated = printable;
    EXPECT_EQ(RotateTextUp(rotated.data()), printable.size());
    for (char c : rotated) {
        EXPECT_GE(static_cast<uint8_t>(c), 0x21);
        EXPECT_LE(static_cast<uint8_t>(c), 0x7F);
    }
    EXPECT_EQ(RotateTextDown(rotated.data()), printable.size());
    EXPECT_EQ(rotated, printable);

    // The rotation wraps between these neighbours: r (0x72) reaches the top value 0x7F, and s
    // (0x73) starts again at 0x21. The space is never produced.
    char s[] = "sr";
    RotateTextUp(s);
    EXPECT_EQ(s[0], '!');
    EXPECT_EQ(s[1], '\x7F');
    RotateTextDown(s);
    EXPECT_STREQ(s, "sr");
}
