// The tooltip box: the font wrapper by setting, the size found by trial widths, the stippled
// background and the ways it goes.
#include "gump/dialogs/tooltip_gump.h"

#include <string>

#include "gump/core/gump_system.h"
#include "gump/html/html_gump.h"
#include "tests/gump/controls/chat_controls_fixture.h"

namespace {

class TooltipTest : public ChatControlTest {
protected:
    void AddArts() override { harness.AddSolidGumpArt(kTooltipBackgroundArt, 4, 4, 0x0123); }
    void SetUp() override {
        ChatControlTest::SetUp();
        saved_ = g_ToolTipFont;
    }
    void TearDown() override {
        g_ToolTipFont = saved_;
        ChatControlTest::TearDown();
    }
    bool IsOpen(const CGump* g) const {
        for (CGump* t = GetTopLevelGumps(); t; t = t->nextSibling) {
            if (t == g) {
                return true;
            }
        }
        return false;
    }

private:
    int32_t saved_ = 0;
};

TEST_F(TooltipTest, FontSizeBySetting) {
    struct Case {
        int32_t font;
        const char16_t* html;
    } cases[] = {
        {0, u"<CENTER><BASEFONT SIZE 7>tip</CENTER>"},
        {1, u"<CENTER><BASEFONT SIZE 4>tip</CENTER>"},
        {2, u"<CENTER><BASEFONT SIZE 1>tip</CENTER>"},
        {6, u"<CENTER><BASEFONT SIZE 1>tip</CENTER>"},
    };
    for (const Case& c : cases) {
        g_ToolTipFont = c.font;
        EXPECT_EQ(TooltipHtml(CWString(u"tip")).View(), c.html) << c.font;
    }
    const CWString plain(std::u16string(1000, u'a'));
    EXPECT_EQ(TooltipHtml(plain), plain);
}

TEST_F(TooltipTest, SizeByTrialWidths) {
    g_ToolTipFont = 1;
    struct Case {
        std::u16string text;
        int32_t width, height;
    } cases[] = {
        // One word: 65 is already more than twice its line, centred at (65 - 12 - 1) / 2.
        {u"Hi", 26 + 12 + 6, 18 + 2},
        // One word a line at 65 is too tall; at 81 two words share a line.
        {u"aaaaa aaaaa aaaaa aaaaa", 71 + 6, 36 + 2},
        // 1000 characters and more: no centring, no font size, one unbreakable line.
        {std::u16string(1000, u'a'), 6000 + 6, 18 + 2},
    };
    for (const Case& c : cases) {
        auto* tip = new TooltipGump(0, 0, CWString(c.text));
        EXPECT_EQ(tip->width, c.width) << c.text.size();
        EXPECT_EQ(tip->height, c.height) << c.text.size();
        EXPECT_EQ(tip->textWidget->x, 2);
        EXPECT_EQ(tip->textWidget->width, c.width - 4);
        EXPECT_EQ(tip->textWidget->flags, 0x8086u);
        delete tip;
    }
    // Lines that no width makes fewer: the trials end at the width cap, the box at the height
    // cap, with the text widget inside it.
    for (size_t lines : {900u, 1200u}) {
        auto* tall = new TooltipGump(0, 0, CWString(std::u16string(lines, u'\n')));
        EXPECT_LE(tall->width, kTooltipMaxTrialWidth + 6) << lines;
        EXPECT_EQ(tall->height, kTooltipMaxHeight) << lines;
        EXPECT_EQ(tall->frames[0].height, kTooltipMaxHeight) << lines;
        EXPECT_EQ(tall->textWidget->height, kTooltipMaxHeight - 4) << lines;
        delete tall;
    }
}

TEST_F(TooltipTest, StippledBackgroundAndClosing) {
    auto* tip = new TooltipGump(0, 0, CWString(u"Hi"));
    EXPECT_EQ(GetTopLevelGumps(), tip);
    const GumpFrame& f = tip->frames[0];
    // Every other pixel of the art, the phase changing from row to row: a chequer.
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 3; ++x) {
            EXPECT_NE(f.PixelAt(x, y) == 0, f.PixelAt(x + 1, y) == 0) << x << "," << y;
            EXPECT_NE(f.PixelAt(x, y) == 0, f.PixelAt(x, y + 1) == 0) << x << "," << y;
        }
    }
    EXPECT_EQ(f.PixelAt(0, 0) | f.PixelAt(1, 0), 0x0123);

    tip->OnRButtonUp(1, 1);
    EXPECT_FALSE(IsOpen(tip));
    auto* left = new TooltipGump(0, 0, CWString(u"Hi"));
    left->OnMouseLeave();
    EXPECT_FALSE(IsOpen(left));
}

}  // namespace
