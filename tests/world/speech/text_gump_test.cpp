// The journal window over the real journal: its layout from the arts, following the newest
// lines and holding a place, the oldest line going while shown, the thumb, wheel and track,
// resizing, closing, and the gump factory's window.
#include <gtest/gtest.h>

#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_factory.h"
#include "speech_fixture.h"
#include "world/speech/text_gump.h"

namespace speech_test {
namespace {

// Gives the journal window solid arts of known size, so positions can be checked as plain numbers.
// Tests fill the journal with numbered lines and read back which line is at the top and how many
// of its pixel rows are scrolled away.
class TextGumpTest : public SpeechDisplayTest {
protected:
    TextGumpTest() {
        harness.AddSolidGumpArt(2080, 270, 40, 0x1111);
        harness.AddSolidGumpArt(2081, 270, 30, 0x2222);
        harness.AddSolidGumpArt(2082, 270, 30, 0x3333);
        harness.AddSolidGumpArt(2083, 270, 40, 0x4444);
        for (uint32_t id : {2084u, 2085u, 2092u, 2095u}) {
            harness.AddSolidGumpArt(id, 16, 16, 0x5555);
        }
        harness.AddSolidGumpArt(2090, 20, 10, 0x6666);
        harness.AddSolidGumpArt(2091, 200, 4, 0x7777);
        harness.AddSolidGumpArt(2093, 30, 20, 0x0101);
        harness.AddSolidGumpArt(2094, 30, 12, 0x0202);
        harness.AddSolidGumpArt(2096, 100, 20, 0x0303);
        harness.AddSolidGumpArt(31, 14, 14, 0x0404);
        // The base constructor loaded its fonts before the data files were opened, so they are
        // loaded again once OpenData is done.
        harness.OpenData();
        LoadFonts();
    }
    // Both ends are included, and the number in the text tells a test which line it is looking at.
    static void AddLines(int from, int to) {
        for (int i = from; i <= to; ++i) {
            Journal::AddAscii("line " + std::to_string(i), 0);
        }
    }
    static std::string FirstShown(const CTextGump& g) {
        const CJournalEntry* e = g.GetScroll().First();
        return e ? e->text : std::string("(none)");
    }
    // The cast is valid because IsThumbGump is asked first. Tests fetch the thumb anew for each
    // check, as scrolling and resizing move it.
    static const CThumbGump* Thumb(const CTextGump& g) {
        for (const CGump* c = g.firstChild; c; c = c->nextSibling) {
            if (c->IsThumbGump()) {
                return static_cast<const CThumbGump*>(c);
            }
        }
        return nullptr;
    }
};

TEST_F(TextGumpTest, TheLayoutComesFromTheArts) {
    auto* g = new CTextGump(10, 20);
    EXPECT_EQ(g->width, 272);
    EXPECT_EQ(g->height, kJournalInitialHeight);
    const Rect area = g->TextArea();
    EXPECT_EQ(area.left, 38);
    EXPECT_EQ(area.top, 68);
    EXPECT_EQ(area.right, 272 - 55);
    // Both edges belong to the area, so its width is right - left + 1: 217 - 38 + 1 = 180, an even
    // number.
    EXPECT_EQ((area.right - area.left + 1) % 2, 0);
    EXPECT_EQ(area.bottom, kJournalInitialHeight - 78);
    EXPECT_TRUE(g->IsFollowing());
    EXPECT_EQ(g->GetDebugName(), std::string("text gump"));
}

TEST_F(TextGumpTest, FollowingShowsTheNewestLinesAndHoldingKeepsThePlace) {
    AddLines(1, 60);
    auto* g = new CTextGump(0, 0);
    const CJournalEntry* newest = Journal::GetNewest();
    const int32_t room = g->TextArea().bottom - g->TextArea().top - 4;
    // The offset is the part of the first line hidden above the area, so it is taken off the
    // summed heights. If lines were 20 high and the room 150, eight lines with an offset of 10
    // would fill it: 160 - 10 = 150.
    int32_t below = -g->GetScroll().Offset();
    for (const CJournalEntry* e = g->GetScroll().First(); e; e = e->next) {
        below += g->WrappedHeight(*e);
    }
    EXPECT_EQ(below, room);  // the newest line's last row at the bottom
    AddLines(61, 61);
    EXPECT_NE(Journal::GetNewest(), newest);
    const std::string following = FirstShown(*g);

    g->ScrollUp();
    EXPECT_FALSE(g->IsFollowing());
    const std::string held = FirstShown(*g);
    const int32_t heldOffset = g->GetScroll().Offset();
    // While a place is held, new lines change neither the first line nor its offset. The total
    // stays at 70, so no old line is dropped to disturb this.
    AddLines(62, 70);
    EXPECT_EQ(FirstShown(*g), held);
    EXPECT_EQ(g->GetScroll().Offset(), heldOffset);
    g->Follow();
    EXPECT_TRUE(g->IsFollowing());
    EXPECT_NE(FirstShown(*g), following);
}

TEST_F(TextGumpTest, AWindowShowingTheOldestLineMovesOnWhenItGoes) {
    AddLines(1, 100);
    auto* g = new CTextGump(0, 0);
    // A position of 0 is the start of the oldest line, whatever the maximum.
    g->OnScroll(0, 100, nullptr);
    EXPECT_EQ(FirstShown(*g), "line 1");
    EXPECT_EQ(g->GetScroll().Offset(), 0);
    AddLines(101, 101);
    EXPECT_EQ(FirstShown(*g), "line 2");
}

TEST_F(TextGumpTest, TheThumbWheelAndTrackScroll) {
    AddLines(1, 40);
    auto* g = new CTextGump(0, 0);
    g->OnScroll(50, 50, nullptr);
    EXPECT_EQ(FirstShown(*g), "line 40");
    // At the far end just the last pixel row of the newest line is left in view.
    EXPECT_EQ(g->GetScroll().Offset(), g->WrappedHeight(*Journal::GetNewest()) - 1);
    // One fiftieth of 40 lines is 0.8 of a line, so the first line is still on top.
    g->OnScroll(1, 50, nullptr);
    EXPECT_EQ(FirstShown(*g), "line 1");

    g->OnMouseWheel(0, 0, -1);  // towards the user: down by 6 pixels
    // The remainder covers a line lower than 6 pixels, where the scroll would cross into the next
    // one.
    EXPECT_EQ(g->GetScroll().Offset(), 6 % g->WrappedHeight(*Journal::GetOldest()));
    g->OnMouseWheel(0, 0, 1);
    EXPECT_EQ(FirstShown(*g), "line 1");
    EXPECT_EQ(g->GetScroll().Offset(), 0);

    // A press in the track below the thumb moves ten lines towards the newest.
    const int32_t below = Thumb(*g)->y + 40;
    g->OnLButtonDown(g->width - 30, below);
    EXPECT_EQ(FirstShown(*g), "line 11");
    g->OnHover();  // the first hover repeats the click, the next one waits
    EXPECT_EQ(FirstShown(*g), "line 21");
    g->OnHover();
    EXPECT_EQ(FirstShown(*g), "line 21");
    g->OnLButtonUp(g->width - 30, below);
    // Paging stops short of the press point, so the thumb stays at least 8 pixels above it.
    EXPECT_LE(Thumb(*g)->y, below - 8);
}

TEST_F(TextGumpTest, ResizingMovesTheLowerChildrenAndKeepsFollowing) {
    AddLines(1, 80);
    auto* g = new CTextGump(0, 0);
    const int32_t thumbEnd = Thumb(*g)->maxY;
    // Only the height can change: the asked width of 500 is ignored. The thumb's range grows by
    // the same 100 pixels as the window.
    g->Resize(500, 400, 0);
    EXPECT_EQ(g->width, 272);
    EXPECT_EQ(g->height, 400);
    EXPECT_EQ(g->TextArea().bottom, 400 - 78);
    EXPECT_EQ(Thumb(*g)->maxY, thumbEnd + 100);
    EXPECT_EQ(FirstShown(*g) != "line 1", true);
    // A height below the minimum is raised to it, not refused.
    g->Resize(272, 100, 0);
    EXPECT_EQ(g->height, kJournalMinHeight);
}

TEST_F(TextGumpTest, ItMovesOnceDraggedPastFourPixelsAndADoubleClickRestoresIt) {
    auto* g = new CTextGump(50, 60);
    g->Link(nullptr);
    g->OnLButtonDown(100, 20);
    // Three pixels across and two down are within the threshold. Once it is passed, the whole
    // distance from the press counts: 50 + (110 - 100) = 60.
    g->HandleCapturedMouseMove(103, 22);
    EXPECT_EQ(g->x, 50);
    g->HandleCapturedMouseMove(110, 20);
    EXPECT_EQ(g->x, 60);
    g->OnLButtonUp(110, 20);

    g->Minimize();
    ASSERT_TRUE(g->minimized);
    // The long pause keeps this click from pairing with the earlier press, so it counts as single.
    // The next click comes 10 later and makes the double click.
    harness.clock.Advance(10000);
    g->OnLButtonDown(5, 5);
    g->OnLButtonUp(5, 5);
    EXPECT_TRUE(g->minimized);
    harness.clock.Advance(10);
    g->OnLButtonDown(5, 5);
    g->OnLButtonUp(5, 5);
    EXPECT_FALSE(g->minimized);
}

TEST_F(TextGumpTest, TheFactoryOpensOneThatDrawsAndARightClickClosesIt) {
    AddLines(1, 3);
    CGump* g = OpenGump(nullptr, 7, nullptr, false, false);
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->IsTextGump());
    harness.Frame();
    // The window is closed by this call, so g must not be used below. The added line and the
    // second frame show that neither the journal nor drawing still reaches it.
    g->OnRButtonUp(0, 0);
    AddLines(4, 4);  // no window is told any more
    harness.Frame();
    EXPECT_EQ(Journal::GetCount(), 4u);
}

}  // namespace
}  // namespace speech_test
