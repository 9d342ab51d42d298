// The scroll bar: its painted track, its arrows, the thumb and presses on the track.
#include <gtest/gtest.h>

#include <vector>

#include "gump/controls/button_gump.h"
#include "gump/controls/scroll_bar_gump.h"
#include "gump/controls/thumb_gump.h"
#include "tests/gump/controls/control_fixture.h"

namespace {

using controltest::ControlTest;
using controltest::RecordingWindow;

// Records what the bar tells its owner.
class ScrollingWindow : public RecordingWindow, public ScrollBarOwner {
public:
    void ScrollByLine(int32_t id, CScrollBarGump*) override { lines.push_back(id); }
    void OnScrollPosition(int32_t position, int32_t range, CScrollBarGump*) override {
        positions.push_back({position, range});
    }
    std::vector<int32_t> lines;
    std::vector<Pair> positions;
};

class ScrollBarTest : public ControlTest {
protected:
    void SetUp() override {
        harness.AddSolidGumpArt(257, 10, 6, 0x0257);  // track top
        harness.AddSolidGumpArt(256, 10, 5, 0x0256);  // track middle
        harness.AddSolidGumpArt(255, 10, 6, 0x0255);  // track bottom
        for (uint32_t art = 250; art <= 253; ++art) {
            harness.AddSolidGumpArt(art, 10, 8, static_cast<uint16_t>(art));
        }
        harness.AddSolidGumpArt(254, 10, 10, 0x0254);
        OpenData();
        window = new ScrollingWindow();
        bar = new CScrollBarGump(window, window);
    }

    // The track's column of pixels, from the top: one letter per art.
    std::string Track() const {
        std::string column;
        for (int32_t y = 0; y < bar->height; ++y) {
            const uint16_t p = bar->frames[0].PixelAt(0, y);
            column += p == 0x0257 ? 'T' : p == 0x0256 ? 'm' : p == 0x0255 ? 'B' : '.';
        }
        return column;
    }

    ScrollingWindow* window = nullptr;
    CScrollBarGump* bar = nullptr;
};

TEST_F(ScrollBarTest, TheTrackIsPaintedFromItsThreePieces) {
    bar->SetRect(0, 0, 24);
    EXPECT_EQ(Track(), "TTTTTTmmmmmmmmmmmmBBBBBB");
    EXPECT_EQ(bar->downArrow->y, 16);
    EXPECT_EQ(bar->thumb->minY, 8);
    EXPECT_EQ(bar->thumb->maxY, 6);

    // Shorter than its two ends: the top, no middle, the bottom over it.
    bar->SetRect(0, 0, 9);
    EXPECT_EQ(Track(), "TTTBBBBBB");
}

TEST_F(ScrollBarTest, SetRectReplacesTheThumbAndSetPositionCountsRangeZeroAsOne) {
    bar->SetRect(0, 0, 100);
    CThumbGump* first = bar->thumb;
    bar->SetPosition(1, 0);
    EXPECT_EQ(bar->thumb->y, bar->thumb->maxY);
    bar->SetRect(0, 0, 120);
    EXPECT_NE(bar->thumb, nullptr);
    EXPECT_EQ(bar->thumb->y, 8);
    int thumbs = 0;
    for (CGump* child = bar->firstChild; child; child = child->nextSibling) {
        thumbs += child->IsThumbGump();
    }
    EXPECT_EQ(thumbs, 1);
    (void)first;
}

TEST_F(ScrollBarTest, ArrowsStepAtThePressAndWhileHeld) {
    bar->SetRect(20, 10, 100);
    harness.LeftDown(22, 12);  // the up arrow
    EXPECT_EQ(window->lines, std::vector<int32_t>{0});
    harness.LeftUp(22, 12);
    harness.LeftDown(22, 10 + 95);  // the down arrow
    for (int i = 0; i < 6; ++i) {
        harness.Tick();
    }
    harness.LeftUp(22, 10 + 95);
    // The press, then the hover calls of the held arrow: two a tick (hovered and captured).
    ASSERT_GE(window->lines.size(), 3u);
    EXPECT_EQ(window->lines[1], 1);
    EXPECT_EQ(window->lines.back(), 1);
}

TEST_F(ScrollBarTest, APressOnTheTrackStepsLikeTheArrowOnThatSide) {
    bar->SetRect(0, 0, 100);
    bar->SetPosition(0, 10);  // thumb at the top: the track below it steps down
    harness.LeftDown(5, 60);
    EXPECT_EQ(window->lines, std::vector<int32_t>{1});
    EXPECT_EQ(bar->forwarding, 1);
    const int32_t thumbY = bar->thumb->y;
    for (int i = 0; i < 10; ++i) {
        harness.Tick();
    }
    harness.LeftUp(5, 60);
    EXPECT_GT(window->lines.size(), 2u);
    EXPECT_EQ(bar->thumb->y, thumbY);  // the thumb does not jump to the pointer
    EXPECT_EQ(bar->forwarding, 0);
    const size_t steps = window->lines.size();
    harness.Tick();
    EXPECT_EQ(window->lines.size(), steps);
}

TEST_F(ScrollBarTest, DraggingTheThumbReportsPositions) {
    bar->SetRect(0, 0, 100);  // thumb from 8 to 82
    harness.LeftDown(5, 10);
    harness.MoveMouse(5, 30);
    harness.Tick();
    harness.LeftUp(5, 30);
    ASSERT_FALSE(window->positions.empty());
    EXPECT_EQ(window->positions.front(), (RecordingWindow::Pair{20, 74}));
    EXPECT_TRUE(window->lines.empty());
}

}  // namespace
