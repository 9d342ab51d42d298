#include "gfx/text/ascii_font.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/settings/settings.h"
#include "gfx/draw/primitives.h"
#include "testkit/font_writer.h"
#include "testkit/hues_writer.h"
#include "testkit/message_box_sink.h"
#include "tests/gfx/draw/gfx_state.h"

namespace {

// Slot 0: 'a' and 'b' 3x5 (baseline 4), 'g' 3x5 with baseline 2, space 2x1, '.' 1x1, 0xE9 4x5,
// and 'z' of width 0. Slot 4 holds a copy of the same glyphs. Every other slot is empty.
std::vector<uint8_t> TinyFonts() {
    testkit::FontGlyphs glyphs{};
    auto set = [&](int code, uint8_t w, uint8_t h, uint8_t baseline, uint16_t colour) {
        glyphs[code - 0x20] = {w, h, baseline, {}, colour};
    };
    set('a', 3, 5, 4, 0x4210);
    set('b', 3, 5, 4, 0x7C00);
    set('g', 3, 5, 2, 0x4210);
    set(' ', 2, 1, 0, 0);
    set('.', 1, 1, 0, 0x4210);
    set(0xE9, 4, 5, 4, 0x4210);
    set('z', 0, 5, 4, 0x4210);
    std::array<std::optional<testkit::FontGlyphs>, 25> slots;
    slots[0] = glyphs;
    slots[4] = glyphs;
    return testkit::WriteFonts(slots);
}

class AsciiFontTest : public GfxStateTest {
protected:
    void SetUp() override {
        GfxStateTest::SetUp();
        ASSERT_TRUE(LoadAsciiFontsFrom(TinyFonts()));
        std::vector<testkit::HueRecord> hues(3, testkit::RampHue(0x001F));
        LoadHuesFrom(testkit::WriteHues(hues));
        canvas_.assign(kW * kH, 0);
    }
    void TearDown() override {
        FreeAsciiFonts();
        g_ShadedFonts = 0;
        g_Use565 = 0;
        GfxStateTest::TearDown();
    }
    uint16_t At(int x, int y) const { return canvas_[y * kW + x]; }
    int Inked() const {
        return static_cast<int>(
            std::count_if(canvas_.begin(), canvas_.end(), [](uint16_t p) { return p; }));
    }

    static constexpr int kW = 40, kH = 20;
    const Rect all_{0, 0, kW, kH};
    std::vector<uint16_t> canvas_;
};

}  // namespace

TEST_F(AsciiFontTest, LoadsSlotsGlyphsAndFlags) {
    EXPECT_TRUE(CheckFontPresent(0));
    EXPECT_FALSE(CheckFontPresent(1));
    EXPECT_FALSE(CheckFontPresent(25));
    EXPECT_TRUE(HasAsciiGlyph(0, 'a'));
    EXPECT_FALSE(HasAsciiGlyph(0, 'z'));   // width 0
    EXPECT_FALSE(HasAsciiGlyph(0, 0x1F));  // below the first code
    EXPECT_EQ(GetAsciiCharWidth(0, 0xE9), 4);
    EXPECT_EQ(GetAsciiCharWidth(1, 'a'), 0);

    auto bytes = TinyFonts();
    bytes.resize(bytes.size() / 3);  // ends inside slot 0
    EXPECT_FALSE(LoadAsciiFontsFrom(bytes));
    EXPECT_TRUE(HasAsciiGlyph(0, 'a'));
    EXPECT_FALSE(HasAsciiGlyph(0, 0xE9));
    EXPECT_FALSE(CheckFontPresent(4));
}

TEST_F(AsciiFontTest, MeasuresAndWraps) {
    struct Break {
        const char* text;
        int width;
        int expected;
    } breaks[] = {
        {"aaaa bbbb", 17, 3},  // six characters fit: break after aaaa
        {"aaaa bbbb", 30, -1},
        {"aaaaaaa", 10, 2},  // a long word breaks before the overflowing character
        {"aaaa", 2, -1},     // not even the first fits: all of it is the last line
        {"a a a", 7, 1},     // a space at index 1 is no break point
    };
    for (const Break& b : breaks) {
        EXPECT_EQ(FindAsciiLineBreak(0, b.text, b.width), b.expected) << b.text << " " << b.width;
    }
    EXPECT_EQ(MeasureAsciiChars(0, 2,
                                "\xE9"
                                "a"),
              7);
    EXPECT_EQ(CountAsciiCharsThatFit(0, "aa", 3), 0);
    EXPECT_EQ(CountAsciiCharsThatFit(0, "aaa", 7), 2);

    int w = 0, h = 0, ascent = 0;
    ASSERT_TRUE(MeasureAsciiLine(0, "ag\x01", w, h, ascent));
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 3 + 4);  // 'g' reaches 3 above its baseline row, 'a' 4 below the top
    EXPECT_EQ(ascent, 2);
    EXPECT_FALSE(MeasureAsciiLine(3, "a", w, h, ascent));

    int widest = 0, total = 0, first = 0;
    ASSERT_TRUE(MeasureAsciiTextWrapped(0, "aaaa bbbb", 17, widest, total, first, 2));
    EXPECT_EQ(widest, 4 + 12);  // "  bbbb"
    EXPECT_EQ(total, 10);

    struct Caret {
        int index, x, y;
    } carets[] = {{0, 0, 0}, {2, 6, 0}, {4, 12, 0}, {5, 0, 5}, {7, 6, 5}, {9, 12, 5}};
    for (const Caret& c : carets) {
        int x = -1, y = -1;
        GetAsciiCaretPosition(0, c.index, "aaaa bbbb", 17, x, y);
        EXPECT_EQ(x * 100 + y, c.x * 100 + c.y) << c.index;
    }
    EXPECT_EQ(FitAsciiTextToBox(0, "aaaa bbbb", 17, 20, 0), 4);
    EXPECT_EQ(FitAsciiTextToBox(0, "aaaa bbbb", 17, 6, 5), 7);
}

TEST_F(AsciiFontTest, DrawsAtTheBaselineAndClipsWholeGlyphs) {
    EXPECT_EQ(DrawAsciiGlyph(0, 2, 3, 0, 'g', canvas_.data(), kW, all_), 3);
    EXPECT_EQ(At(2, 3 + 2 - 5 + 1), 0x4210);  // top row = y + baseline - height + 1
    EXPECT_EQ(At(2, 3 + 2), 0x4210);
    EXPECT_EQ(At(2, 3 + 3), 0);

    std::fill(canvas_.begin(), canvas_.end(), 0);
    EXPECT_TRUE(DrawAsciiText(1, 0, 0, 0, "aba", canvas_.data(), kW, {1, 0, 6, kH}));
    EXPECT_EQ(Inked(), 15);  // 'b' would end past the clip: it and what follows stay undrawn
    EXPECT_EQ(DrawAsciiGlyph(0, 20, 0, 0, 'a', canvas_.data(), kW, {21, 0, kW, kH}), 0);
    EXPECT_EQ(DrawAsciiGlyph(0, 20, 0, 0, 'a', canvas_.data(), kW, {0, 2, kW, 4}), 3);
    EXPECT_EQ(Inked(), 15 + 6);  // rows cut by the clip

    std::fill(canvas_.begin(), canvas_.end(), 0);
    int height =
        DrawAsciiTextWrapped(0, 0, 0, 0, "aaaa bbbb", 17, canvas_.data(), kW, all_, 2, 0, false);
    EXPECT_EQ(height, 10);
    EXPECT_EQ(At(0, 5), 0);  // the indent
    EXPECT_EQ(At(4, 5), 0x7C00);
    std::fill(canvas_.begin(), canvas_.end(), 0);
    DrawAsciiTextWrapped(0, 0, 0, 0, "aa", 20, canvas_.data(), kW, all_, 0, 0, true);
    EXPECT_EQ(At(7, 0), 0x4210);  // centred: (20 - 6) / 2
    EXPECT_EQ(At(6, 0), 0);
}

TEST_F(AsciiFontTest, HuesShadingAnd565) {
    // Partial hue (font 0) recolours only grey pixels; full hue (font 4) every pixel.
    DrawAsciiText(0, 0, 0, 2, "ab", canvas_.data(), kW, all_);
    EXPECT_EQ(At(0, 0), GetHueEntry(1).colours[16]);
    EXPECT_EQ(At(3, 0), 0x7C00);
    DrawAsciiText(0, 6, 4, 2, "ab", canvas_.data(), kW, all_);
    EXPECT_EQ(At(3, 6), GetHueEntry(1).colours[31]);

    std::fill(canvas_.begin(), canvas_.end(), 0);
    g_ShadedFonts = 1;
    DrawAsciiGlyph(0, 0, 0, 0, 'b', canvas_.data(), kW, all_);
    const int darken[] = {0, 1, 1, 2, 2};
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(At(0, r), PackFields(31 - darken[r], 1, 1)) << r;

    std::fill(canvas_.begin(), canvas_.end(), 0x1111);
    g_ShadedFonts = 0;
    g_Use565 = 1;
    DrawAsciiGlyph(0, 0, 0, 0, 'b', canvas_.data(), kW, all_);
    DrawAsciiGlyph(0, 10, 0, 0, ' ', canvas_.data(), kW, all_);
    EXPECT_EQ(At(0, 0), 0xF800);
    EXPECT_EQ(At(10, 0), 0x1111);  // blank pixels are neither written nor converted
}

TEST_F(AsciiFontTest, EllipsisAndMissingFont) {
    DrawAsciiTextEllipsis(0, 0, 0, 0, "aaaaaa", canvas_.data(), kW, {0, 0, 11, kH});
    EXPECT_EQ(Inked(), 2 * 15 + 3);  // two glyphs and three dots fit in 11
    std::fill(canvas_.begin(), canvas_.end(), 0);
    DrawAsciiTextEllipsisW(0, 0, 0, 0, u"a\u4e00a", canvas_.data(), kW, all_);
    EXPECT_EQ(Inked(), 15);  // a character beyond 0xFF has no glyph and ends the line

    testkit::RecordingMessageBoxSink boxes;
    EXPECT_FALSE(DrawAsciiText(0, 0, 7, 0, "a", canvas_.data(), kW, all_));
    EXPECT_FALSE(DrawAsciiText(0, 0, 7, 0, "a", canvas_.data(), kW, all_));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Missing Font!");
    EXPECT_EQ(boxes.Boxes()[0].title, "Error");
    EXPECT_EQ(DrawAsciiTextWrapped(0, 0, 7, 0, "a", 10, canvas_.data(), kW, all_, 0, 0, false), 0);
}

TEST(Primitives, FillsPairsAndDrawsClippedLines) {
    std::vector<uint16_t> pixels(8 * 6, 0);
    PixelBuffer frame{pixels.data(), 8, 6};
    auto set = [&] {
        std::vector<int> at;
        for (int i = 0; i < 48; ++i) {
            if (pixels[i])
                at.push_back(i);
        }
        std::fill(pixels.begin(), pixels.end(), 0);
        return at;
    };
    EXPECT_TRUE(FillRect16(3, 1, 6, 2, 9, frame));  // rows 0..1, pairs from column 2: 2..5
    EXPECT_EQ(set(), (std::vector<int>{2, 3, 4, 5, 10, 11, 12, 13}));
    FillRect16(6, 4, 20, 9, 9, frame);  // clipped to the picture
    EXPECT_EQ(set(), (std::vector<int>{38, 39, 46, 47}));

    // x steps, y in 16.16 by 2/3; the truncated steps end a hair short of row 3.
    DrawLine16(1, 1, 4, 3, 5, frame);
    EXPECT_EQ(set(), (std::vector<int>{9, 10, 19, 20}));
    DrawLine16(2, 5, 2, 3, 5, frame);
    EXPECT_EQ(set(), (std::vector<int>{26, 34, 42}));
    DrawLine16(-2, 0, 9, 0, 5, frame);
    EXPECT_EQ(set().size(), 8u);
    DrawLine16(0, 0, 2, 5, 5, frame);  // y steps, x by 2/5
    EXPECT_EQ(set(), (std::vector<int>{0, 8, 16, 25, 33, 41}));

    pixels[0] = 0x7FFF;
    DrawTranslucentLine16(0, 0, 1, 0, frame);
    EXPECT_EQ(pixels[0], ((0x7BDE >> 1) & (0x7FFF >> 1)) + 0x3DEF);
    EXPECT_EQ(pixels[1], 0x3DEF);
    std::vector<uint16_t> source(48);
    for (int i = 0; i < 48; ++i)
        source[i] = uint16_t(100 + i);
    std::fill(pixels.begin(), pixels.end(), 0);
    CopyLine16(7, 0, 7, 5, frame, source.data());
    EXPECT_EQ(pixels[15], 115);
    EXPECT_EQ(pixels[47], 147);
}

TEST_F(AsciiFontTest, NarrowWidthsStillMoveOnThroughTheText) {
    // The two indent spaces and any character are wider than 5: each line takes one character.
    int widest = 0, total = 0, first = 0;
    ASSERT_TRUE(MeasureAsciiTextWrapped(0, "aaa", 5, widest, total, first, 2));
    EXPECT_EQ(total, 3 * 5 + 1);  // and the indent left over: a last line of spaces, 1 high
    ASSERT_TRUE(MeasureAsciiTextWrapped(0, "a a", 1, widest, total, first, 2));
    EXPECT_GT(total, 0);
}
