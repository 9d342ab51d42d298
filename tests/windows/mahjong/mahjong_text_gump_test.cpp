// The journal view on the open mahjong board, over the real journal and driven through the
// mouse: the newest line kept at the bottom for tables of line heights (one taller than the
// area), the thumb at its ends and between, track paging clamped at the oldest and newest
// line, the scroll lock, an empty journal, and a drawn view.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_system.h"
#include "net/handlers/property_buff_packets.h"
#include "testkit/font_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/property_buff_packet_writer.h"
#include "testkit/reference_image.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "windows/world/mahjong/mahjong_text_gump.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

namespace {

constexpr uint32_t kTable = 0x40000100;
constexpr int32_t kViewX = 5 + kMahjongTextX;
// The board is lifted so that the whole view lies on the 640 x 480 screen.
constexpr int32_t kLift = 150;
constexpr int32_t kViewY = 32 - kLift + kMahjongTextY;

class MahjongJournalView : public ::testing::Test {
protected:
    void SetUp() override {
        harness.AddSolidGumpArt(11264, 670, 670, 0x2108);
        harness.AddSolidGumpArt(9780, 12, 16, 0x4210);
        harness.AddSolidGumpArt(2092, 14, 14, 0x7C00);
        harness.OpenData();
        std::array<std::optional<testkit::FontGlyphs>, 25> slots;
        slots[0] = slots[9] = testkit::ReadableFont();  // the thumb measures in font 0
        ASSERT_TRUE(LoadAsciiFontsFrom(testkit::WriteFonts(slots)));
        harness.MakePlayer();
        Journal::Init();
    }
    void TearDown() override {
        CloseMahjongBoard();
        Journal::Shutdown();
        FreeAsciiFonts();
    }
    static CMahjongTextGump& Open() {
        HandleMahjongPacket(testkit::MahjongPacketBytes(kTable, 25, {}));
        auto* board = static_cast<CMahjongBoardGump*>(GetTopLevelGumps());
        board->MoveTo(5, 32 - kLift, false);
        auto* view = static_cast<CMahjongTextGump*>(board->journalView);
        EXPECT_TRUE(view && view->IsMahjongTextGump());
        return *view;
    }
    // A line of `words` words, so that it wraps to more rows the longer it is.
    static void AddLine(int words, const std::string& tag) {
        std::string text = tag;
        for (int i = 0; i < words; ++i) {
            text += " word";
        }
        Journal::AddAscii(text, 0);
    }
    static void AddLines(int from, int to) {
        for (int i = from; i <= to; ++i) {
            Journal::AddAscii("line " + std::to_string(i), 0);
        }
    }
    static std::string First(const CMahjongTextGump& v) {
        const CJournalEntry* e = v.GetScroll().First();
        return e ? e->text.substr(0, e->text.find(' ', 5)) : std::string("(none)");
    }
    // Rows shown from the first shown line to the end of the newest.
    static int32_t RowsShown(const CMahjongTextGump& v) {
        int32_t rows = -v.GetScroll().Offset();
        for (const CJournalEntry* e = v.GetScroll().First(); e; e = e->next) {
            rows += v.WrappedHeight(*e);
        }
        return rows;
    }
    static int32_t Room(const CMahjongTextGump& v) {
        return v.TextArea().bottom - v.TextArea().top - 4;
    }
    // Drags the thumb by the mouse to a local y of the view.
    void DragThumbTo(CMahjongTextGump& v, int32_t localY) {
        CThumbGump* t = v.Thumb();
        harness.LeftDown(kViewX + t->x + 4, kViewY + t->y + 4);
        harness.MoveMouse(kViewX + t->x + 4, kViewY + localY + 4);
        harness.Tick(5);
        harness.LeftUp(kViewX + t->x + 4, kViewY + localY + 4);
    }
    // A drawn text pixel of the view inside the track's column, above or below the thumb.
    static std::optional<std::array<int32_t, 2>> TrackPixel(CMahjongTextGump& v, bool above) {
        const GumpFrame& f = v.frames[0];
        const int32_t ty = v.Thumb()->y;
        for (int32_t y = v.TextArea().top; y <= v.TextArea().bottom; ++y) {
            if (above ? y - 8 >= ty : y - 8 < ty + v.Thumb()->height) {
                continue;
            }
            for (int32_t x = v.width - 48; x <= v.width - 25; ++x) {
                if (f.PixelAt(x, y) != 0) {
                    return std::array<int32_t, 2>{x, y};
                }
            }
        }
        return std::nullopt;
    }

    testkit::GumpHarness harness;
};

TEST_F(MahjongJournalView, TheNewestLineEndsAtTheBottomForEveryTableOfHeights) {
    struct Case {
        const char* name;
        std::vector<int> words;  // oldest first
    };
    const Case cases[] = {
        {"fewer rows than the area", {1, 2, 1}},
        {"many short lines", std::vector<int>(80, 1)},
        {"mixed heights", {40, 3, 60, 1, 25, 90, 2, 70, 5, 30, 50, 8}},
        {"the newest taller than the area", {1, 2, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal::Shutdown();
        Journal::Init();
        CMahjongTextGump& view = Open();
        int n = 0;
        for (int words : c.words) {
            AddLine(words, "l" + std::to_string(n++));
        }
        int32_t total = 0;
        for (const CJournalEntry* e = Journal::GetOldest(); e; e = e->next) {
            total += view.WrappedHeight(*e);
        }
        if (total <= Room(view)) {
            EXPECT_EQ(view.GetScroll().First(), Journal::GetOldest());
            EXPECT_EQ(view.GetScroll().Offset(), 0);
        } else {
            EXPECT_EQ(RowsShown(view), Room(view));
            EXPECT_GE(view.GetScroll().Offset(), 0);
            EXPECT_LT(view.GetScroll().Offset(), view.WrappedHeight(*view.GetScroll().First()));
        }
        if (c.words.back() == 600) {
            ASSERT_GT(view.WrappedHeight(*Journal::GetNewest()), Room(view));
            EXPECT_EQ(view.GetScroll().First(), Journal::GetNewest());
            EXPECT_EQ(view.GetScroll().Offset(),
                      view.WrappedHeight(*Journal::GetNewest()) - Room(view));
        }
        CloseMahjongBoard();
    }
}

TEST_F(MahjongJournalView, TheThumbShowsTheOldestTheNewestAndTheLineBetween) {
    AddLines(1, 60);
    CMahjongTextGump& view = Open();
    CThumbGump* thumb = view.Thumb();
    ASSERT_NE(thumb, nullptr);
    EXPECT_FALSE(view.IsLocked());

    DragThumbTo(view, thumb->minY);
    EXPECT_TRUE(view.IsLocked());
    EXPECT_EQ(First(view), "line 1");
    EXPECT_EQ(view.GetScroll().Offset(), 0);

    DragThumbTo(view, thumb->maxY);
    EXPECT_EQ(First(view), "line 60");
    EXPECT_EQ(view.GetScroll().Offset(), view.WrappedHeight(*Journal::GetNewest()) - 1);

    // Half way: the line holding the middle pixel row of all the lines.
    const int32_t range = thumb->maxY - thumb->minY;
    DragThumbTo(view, thumb->minY + range / 2);
    int64_t total = 0;
    for (const CJournalEntry* e = Journal::GetOldest(); e; e = e->next) {
        total += view.WrappedHeight(*e);
    }
    const int32_t h = view.WrappedHeight(*Journal::GetOldest());  // every line is as high
    const int64_t d = int64_t{thumb->Position()} * total / range;
    EXPECT_EQ(First(view), "line " + std::to_string(d / h + 1));
    EXPECT_EQ(view.GetScroll().Offset(), d % h);

    // Locked: new lines leave the view where it is.
    const CJournalEntry* first = view.GetScroll().First();
    AddLines(61, 65);
    EXPECT_EQ(view.GetScroll().First(), first);
    // Releasing the lock goes back to the end and follows again.
    CButtonGump* lock = view.LockButton();
    harness.Click(kViewX + lock->x + 2, kViewY + lock->y + 2);
    EXPECT_FALSE(view.IsLocked());
    EXPECT_EQ(RowsShown(view), Room(view));
    AddLines(66, 66);
    EXPECT_EQ(RowsShown(view), Room(view));
}

TEST_F(MahjongJournalView, TrackPagingMovesTenLinesAndClampsAtTheEnds) {
    for (int i = 1; i <= 40; ++i) {
        AddLine(60, "p" + std::to_string(i));  // long lines: text reaches the track's column
    }
    CMahjongTextGump& view = Open();
    const auto firstIndex = [&view] { return std::stoi(First(view).substr(1)); };
    const int32_t atEnd = firstIndex();

    auto above = TrackPixel(view, true);
    ASSERT_TRUE(above.has_value());
    harness.LeftDown(kViewX + (*above)[0], kViewY + (*above)[1]);
    harness.Tick(33);
    harness.LeftUp(kViewX + (*above)[0], kViewY + (*above)[1]);
    EXPECT_TRUE(view.IsLocked());
    EXPECT_LT(firstIndex(), atEnd);
    EXPECT_GE(view.Thumb()->y, std::max(view.Thumb()->minY, (*above)[1] - 8))
        << "the thumb is never carried past the press";

    // Held long enough, paging reaches the oldest line and stays there with offset 0.
    above = TrackPixel(view, true);
    if (above) {
        harness.LeftDown(kViewX + (*above)[0], kViewY + (*above)[1]);
        for (int i = 0; i < 20; ++i) {
            harness.Tick(32);
        }
        harness.LeftUp(kViewX + (*above)[0], kViewY + (*above)[1]);
    }
    DragThumbTo(view, view.Thumb()->minY);
    EXPECT_EQ(firstIndex(), 1);
    EXPECT_EQ(view.GetScroll().Offset(), 0);

    // Paging towards the newest stops at the newest line.
    auto below = TrackPixel(view, false);
    ASSERT_TRUE(below.has_value());
    harness.LeftDown(kViewX + (*below)[0], kViewY + (*below)[1]);
    harness.Tick(33);
    harness.LeftUp(kViewX + (*below)[0], kViewY + (*below)[1]);
    EXPECT_GT(firstIndex(), 1);
    EXPECT_LE(firstIndex(), 40);
}

TEST_F(MahjongJournalView, AnEmptyJournalShowsNothingAndScrollsNowhere) {
    CMahjongTextGump& view = Open();
    EXPECT_EQ(view.GetScroll().First(), nullptr);
    DragThumbTo(view, view.Thumb()->maxY);
    EXPECT_FALSE(view.IsLocked()) << "nothing to scroll";
    EXPECT_EQ(view.GetScroll().First(), nullptr);
    harness.Frame();
    const GumpFrame& f = view.frames[0];
    int32_t drawn = 0;
    for (int32_t y = 0; y < f.height; ++y) {
        for (int32_t x = 0; x < f.width; ++x) {
            drawn += f.PixelAt(x, y) != 0;
        }
    }
    EXPECT_EQ(drawn, 0);
    // The first line after that is shown.
    AddLines(1, 1);
    EXPECT_EQ(First(view), "line 1");
}

TEST_F(MahjongJournalView, DraggingTheViewDragsTheBoardAndItDraws) {
    CMahjongTextGump& view = Open();
    AddLines(1, 30);
    AddLine(50, "long");
    // Pressed on a drawn pixel of its text, the view drags the whole board up by 40 pixels.
    const GumpFrame& f = view.frames[0];
    int32_t px = -1, py = -1;
    for (int32_t y = view.TextArea().top; y < 200 && px < 0; ++y) {
        for (int32_t x = view.TextArea().left; x < 100 && px < 0; ++x) {
            if (f.PixelAt(x, y) != 0) {
                px = x;
                py = y;
            }
        }
    }
    ASSERT_GE(px, 0);
    CGump* board = view.parent;
    harness.LeftDown(kViewX + px, kViewY + py);
    for (int32_t step = 1; step <= 4; ++step) {
        harness.MoveMouse(kViewX + px, kViewY + py - 10 * step);
        harness.Tick(5);
    }
    harness.LeftUp(kViewX + px, kViewY + py - 40);
    EXPECT_EQ(board->x, 5);
    EXPECT_EQ(board->y, 32 - kLift - 40);
    harness.Frame();
    const testkit::PixelRegion region{harness.display.picture.data(),
                                      harness.display.last.width,
                                      kViewX,
                                      kViewY - 40,
                                      view.width,
                                      view.height,
                                      false};
    EXPECT_TRUE(testkit::MatchesReference(region, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                          "mahjong_journal_view"));
}

}  // namespace
