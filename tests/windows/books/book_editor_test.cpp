// The book editor over a fixed-width font (6 pixels a character, so 26 fit in a line): words
// wrap to the next line and page with the caret, lines split and join across pages, text past
// the last page is dropped, and the caret keys move within and across spreads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows/character/books/book_editor.h"

namespace {

// Checks a BookEditor key by key over a BookPages store that the test and the editor share, with
// no window or font file involved. A test lays out text with Fill and places editor.caret by hand,
// or types from the editor's starting caret, then sends keys through OnKey. The editor asks the
// fixed-width font where a line breaks and which characters can be drawn. Line, Count and
// editor.caret then show the outcome. Carets are written as page, line and column, with lines and
// columns counted from 0.
class FixedWidth : public BookTextMetrics {
public:
    bool HasGlyph(char16_t unit) const override { return unit != u'\u2603'; }
    // A count beyond the text is cut to its length: 10 characters of a three-letter text measure
    // 18, not 60.
    int32_t WidthOfPrefix(int32_t count, std::u16string_view text) const override {
        return 6 * std::min<int32_t>(count, static_cast<int32_t>(text.size()));
    }
    // Breaks after the last blank that fits, else after the last character that fits.
    int32_t FindLineBreak(std::u16string_view text, int32_t width) const override {
        const auto fit = static_cast<size_t>(width / 6);
        if (text.size() <= fit) {
            // -2 means the whole text fits. It cannot be taken for a break, as the other returns
            // are never below -1 for a width of zero or more.
            return -2;
        }
        // Starts one past the last character that fits, so a blank just over the edge still
        // counts; the length check above keeps that index valid. For 24 letters, a blank and "he",
        // fit is 26 and the blank is at 24, so the result is 23. A blank at index 0 is not
        // considered.
        for (size_t i = fit; i > 0; --i) {
            if (text[i] == u' ') {
                return static_cast<int32_t>(i) - 1;
            }
        }
        return static_cast<int32_t>(fit) - 1;
    }
};

class BookEditorTest : public ::testing::Test {
protected:
    static constexpr int32_t kLines = 8;
    BookEditorTest() : pages(4), editor(pages, kLines, font) {}

    void Type(std::u16string_view text) {
        for (char16_t c : text) {
            editor.OnKey(c);
        }
    }
    // Writes lines straight into the store, without wrapping and without touching the page's
    // changed flag, so a flag checked later was set by the editor.
    void Fill(uint16_t page, std::vector<std::u16string> lines) {
        BookPage& p = pages.At(page);
        p.lineCount = static_cast<uint16_t>(lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            p.lines[i] = lines[i];
        }
    }
    // The marker text keeps a missing page or line apart from a line that exists but is empty.
    std::u16string Line(uint16_t page, int32_t line) const {
        const BookPage* p = pages.Find(page);
        return p && line < p->lineCount ? p->lines[static_cast<size_t>(line)] : u"<none>";
    }
    int32_t Count(uint16_t page) const {
        const BookPage* p = pages.Find(page);
        return p ? p->lineCount : 0;
    }

    // Declaration order matters: the editor is built from the font and the pages, so both must
    // come before it, and they outlive it on destruction.
    FixedWidth font;
    BookPages pages;
    BookEditor editor;
};

// Two short of the 26 that fit, so a blank and one more letter fill the line and the next letter
// overflows it.
const std::u16string k24(24, u'a');

TEST_F(BookEditorTest, AWordPastTheLineMovesToTheNextLineWithTheCaret) {
    Type(k24 + u" hello");
    EXPECT_EQ(Line(1, 0), k24 + u" ") << "the blank stays on the line";
    EXPECT_EQ(Line(1, 1), u"hello");
    EXPECT_EQ(editor.caret, (BookCaret{1, 1, 5}));
    EXPECT_TRUE(pages.Find(1)->changed);
}

// The blank and "w" fill the line to 26; "o" is the 27th character, so "wo" moves in front of
// "next". The caret goes with it, and "r" and "d" are typed on page 3.
TEST_F(BookEditorTest, OverflowOntoTheNextPageTakesTheCaret) {
    std::vector<std::u16string> full(kLines, std::u16string(20, u'x'));
    full.back() = k24;
    Fill(2, full);
    Fill(3, {u"next"});
    editor.caret = {2, kLines - 1, 24};
    Type(u" word");
    EXPECT_EQ(Line(2, kLines - 1), k24 + u" ");
    EXPECT_EQ(Line(3, 0), u"wordnext") << "prepended to the next page's first line";
    EXPECT_EQ(editor.caret, (BookCaret{3, 0, 4}));
    EXPECT_TRUE(pages.Find(3)->changed);
}

// Page 2 holds the lines a to h, the full eight, so any line added to it must push one out.
TEST_F(BookEditorTest, EnterAtAPagesEndPushesTheLastLineOnAndTurns) {
    std::vector<std::u16string> full;
    for (int i = 0; i < kLines; ++i) {
        full.push_back(std::u16string(1, static_cast<char16_t>(u'a' + i)));
    }
    Fill(2, full);
    Fill(3, {u"z"});
    editor.caret = {2, kLines - 1, 1};
    editor.OnKey(kBookKeyEnter);
    EXPECT_EQ(Count(2), kLines);
    EXPECT_EQ(Line(3, 0), u"") << "the new line opens the next page";
    EXPECT_EQ(Line(3, 1), u"z");
    EXPECT_EQ(editor.caret, (BookCaret{3, 0, 0}));

    // Now the split is at the top: an empty line pushes a to g down and h out. Page 3 becomes h,
    // the empty line from before, and z, hence three lines.
    editor.caret = {2, 0, 0};
    editor.OnKey(kBookKeyEnter);
    EXPECT_EQ(Line(2, 1), u"a");
    EXPECT_EQ(Line(3, 0), u"h") << "the page's last line moved to the next page";
    EXPECT_EQ(Count(3), 3);
}

// Pages 2 and 3 face each other, so the join stays within one spread; the caret lands at the seam,
// column 3, after "two".
TEST_F(BookEditorTest, BackspaceAtARightPagesFirstLineJoinsTheLeftPage) {
    Fill(2, {u"one", u"two"});
    Fill(3, {u"three", u"four"});
    editor.caret = {3, 0, 0};
    editor.OnKey(kBookKeyBackspace);
    EXPECT_EQ(Line(2, 1), u"twothree");
    EXPECT_EQ(Line(3, 0), u"four") << "the lines below move up";
    EXPECT_EQ(Count(3), 1);
    EXPECT_EQ(editor.caret, (BookCaret{2, 1, 3}));

    editor.caret = {2, 0, 0};
    editor.OnKey(kBookKeyBackspace);
    EXPECT_EQ(Line(1, 0), u"one") << "the first line of a left page joins the spread before";
    EXPECT_EQ(editor.caret, (BookCaret{1, 0, 0}));
    EXPECT_EQ(Line(2, 0), u"twothree");
    EXPECT_EQ(Line(2, 1), u"four") << "the next page's first line is pulled back";
    EXPECT_EQ(Count(3), 0);
}

// Dropping happens twice here: "go" overflows at the 27th character and is lost, then "n" and "e"
// refill the line and are lost the same way. The caret therefore rests after the blank, at column
// 25.
TEST_F(BookEditorTest, TextPastTheLastPageIsDropped) {
    std::vector<std::u16string> full(kLines, std::u16string(20, u'x'));
    full.back() = k24;
    Fill(4, full);
    editor.caret = {4, kLines - 1, 24};
    Type(u" gone");
    EXPECT_EQ(Line(4, kLines - 1), k24 + u" ");
    EXPECT_EQ(Count(4), kLines);
    EXPECT_EQ(editor.caret, (BookCaret{4, kLines - 1, 25}));
    editor.OnKey(kBookKeyEnter);
    EXPECT_EQ(Count(4), kLines) << "Enter on the last page's last line drops nothing it holds";
    EXPECT_EQ(Line(4, 0), std::u16string(20, u'x'));
}

TEST_F(BookEditorTest, DeleteIsRightThenBackspace) {
    Fill(1, {u"abc", u"de"});
    editor.caret = {1, 0, 1};
    editor.OnKey(kBookKeyDelete);
    EXPECT_EQ(Line(1, 0), u"ac");
    editor.caret = {1, 0, 2};
    editor.OnKey(kBookKeyDelete);
    EXPECT_EQ(Line(1, 0), u"acde") << "at a line's end it joins the next line";
    EXPECT_EQ(editor.caret, (BookCaret{1, 0, 2}));
    // The step to the right cannot move here, so the backspace must be skipped too, or it would
    // erase the "e".
    editor.caret = {1, 0, 4};
    editor.OnKey(kBookKeyDelete);
    EXPECT_EQ(Line(1, 0), u"acde") << "at the text's end nothing is erased";
}

// Columns are cut to the length of the line reached: Down from column 6 of "left b" lands at
// column 5 of "right". Up and Down cross between facing pages but do not leave the spread, while
// the page keys do.
TEST_F(BookEditorTest, CaretKeysMoveWithinAndAcrossSpreads) {
    Fill(1, {u"one"});
    Fill(2, {u"left a", u"left b"});
    Fill(3, {u"right"});
    Fill(4, {u"next"});
    struct Step {
        uint32_t key;
        BookCaret before, after;
    } steps[] = {
        {kBookKeyUp, {3, 0, 4}, {2, 1, 4}},       {kBookKeyDown, {2, 1, 6}, {3, 0, 5}},
        {kBookKeyDown, {3, 0, 2}, {3, 0, 2}},     {kBookKeyUp, {1, 0, 2}, {1, 0, 2}},
        {kBookKeyRight, {2, 0, 6}, {2, 1, 0}},    {kBookKeyRight, {2, 1, 6}, {2, 1, 6}},
        {kBookKeyLeft, {2, 1, 0}, {2, 0, 6}},     {kBookKeyHome, {2, 1, 3}, {2, 1, 0}},
        {kBookKeyEnd, {2, 0, 1}, {2, 0, 6}},      {kBookKeyPageUp, {2, 1, 3}, {2, 0, 3}},
        {kBookKeyPageUp, {2, 0, 3}, {1, 0, 3}},   {kBookKeyPageDown, {2, 0, 3}, {2, 1, 3}},
        {kBookKeyPageDown, {3, 0, 3}, {4, 0, 3}}, {kBookKeyPageDown, {4, 0, 3}, {4, 0, 3}},
    };
    // OnKey has to return true even for the steps where the caret stays put: a caret key counts as
    // handled whether or not it moves.
    for (const Step& s : steps) {
        editor.caret = s.before;
        EXPECT_TRUE(editor.OnKey(s.key));
        EXPECT_EQ(editor.caret, s.after) << std::hex << s.key << " from page " << std::dec
                                         << s.before.page << " line " << s.before.line;
    }
    EXPECT_FALSE(editor.OnKey(u'\u2603')) << "a character the font cannot draw";
    EXPECT_FALSE(editor.OnKey(9)) << "tab";
}

}  // namespace
