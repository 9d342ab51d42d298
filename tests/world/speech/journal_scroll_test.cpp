/*
 * Checks how a scroll view over a doubly linked list of entries settles which entry is shown first
 * and how many of its pixels are hidden above the top. Each test builds the list with Make, points
 * scroll_ at an entry or a target position, then reads back First and Offset. The view holds
 * pointers into entries_, so the list has to be built before scrolling and left in place
 * afterwards.
 */
#include "world/speech/journal_scroll.h"

#include <gtest/gtest.h>

#include <vector>

#include "world/speech/journal_entry.h"

namespace {

// Entries linked both ways whose wrapped height is their stored height.
class JournalScrollTest : public ::testing::Test {
protected:
    void Make(std::vector<int32_t> heights) {
        // Sized once before linking: growing the vector later could move the entries and leave
        // next and prev dangling.
        entries_.assign(heights.size(), {});
        for (size_t i = 0; i < heights.size(); ++i) {
            entries_[i].height = heights[i];
            entries_[i].next = i + 1 < heights.size() ? &entries_[i + 1] : nullptr;
            entries_[i].prev = i > 0 ? &entries_[i - 1] : nullptr;
        }
    }
    const CJournalEntry* At(size_t i) const { return &entries_[i]; }
    const CJournalEntry* Oldest() const { return &entries_.front(); }
    const CJournalEntry* Newest() const { return &entries_.back(); }

    std::vector<CJournalEntry> entries_;
    CJournalScroll scroll_{[](const CJournalEntry& e) { return e.height; }};
};

TEST_F(JournalScrollTest, StepsOfSixPixelsCrossEntriesAndStopAtBothEnds) {
    Make({10, 20, 8});
    scroll_.ShowFrom(Oldest());
    scroll_.ScrollUp();
    EXPECT_EQ(scroll_.Offset(), 0);
    scroll_.ScrollDown();
    EXPECT_EQ(scroll_.Offset(), 6);
    scroll_.ScrollDown();  // 12 passes the first entry's 10
    EXPECT_EQ(scroll_.First(), At(1));
    EXPECT_EQ(scroll_.Offset(), 2);
    scroll_.ScrollUp();  // -4: back into the first entry
    EXPECT_EQ(scroll_.First(), At(0));
    EXPECT_EQ(scroll_.Offset(), 6);

    scroll_.ShowFrom(Newest(), 4);
    // 4 + 6 would be 10, but the newest entry is 8 tall, so the offset stops at 7 and its last
    // pixel stays in view.
    scroll_.ScrollDown();
    EXPECT_EQ(scroll_.First(), Newest());
    EXPECT_EQ(scroll_.Offset(), 7);
}

TEST_F(JournalScrollTest, ScrollToEndPutsTheNewestLastLineAtTheBottom) {
    Make({30, 30, 30, 30});
    scroll_.ScrollToEnd(Newest(), 70);
    EXPECT_EQ(scroll_.First(), At(1));
    EXPECT_EQ(scroll_.Offset(), 20);  // 90 pixels from entry 1 less the 70 of the area
    scroll_.ScrollToEnd(Newest(), 500);
    EXPECT_EQ(scroll_.First(), Oldest());
    EXPECT_EQ(scroll_.Offset(), 0);
    scroll_.ScrollToEnd(nullptr, 70);
    EXPECT_EQ(scroll_.First(), nullptr);
}

TEST_F(JournalScrollTest, ThumbPositionsMapOntoThePixelsOfAllEntries) {
    Make({10, 20, 30, 40});  // 100 pixels in all
    const struct {
        int32_t position, range;
        size_t first;
        int32_t offset;
    } cases[] = {
        {0, 50, 0, 0}, {1, 50, 0, 0},   {50, 50, 3, 39}, {60, 50, 3, 39},
        {5, 50, 1, 0}, {25, 50, 2, 20}, {30, 50, 3, 0},  {49, 50, 3, 38},
    };
    // The pixel is position * 100 / range: 25 of 50 gives 50, which is 20 past the 30 of the first
    // two entries. Position 1 would be pixel 2 but still shows the very start, and 50 or more
    // stops at pixel 99, offset 39 of the last entry.
    for (const auto& c : cases) {
        scroll_.ScrollToPosition(Oldest(), Newest(), c.position, c.range);
        EXPECT_EQ(scroll_.First(), At(c.first)) << c.position;
        EXPECT_EQ(scroll_.Offset(), c.offset) << c.position;
    }
}

TEST_F(JournalScrollTest, TrackClicksMoveTenEntriesAndDroppedEntriesMoveTheView) {
    Make(std::vector<int32_t>(25, 12));
    scroll_.ShowFrom(At(5), 3);
    scroll_.PageTowardsNewest();
    EXPECT_EQ(scroll_.First(), At(15));
    EXPECT_EQ(scroll_.Offset(), 0);
    // 15 + 10 is past the last index, 24, so the view stops at the newest entry's last pixel, 12 -
    // 1.
    scroll_.PageTowardsNewest();
    EXPECT_EQ(scroll_.First(), Newest());
    EXPECT_EQ(scroll_.Offset(), 11);
    scroll_.PageTowardsOldest();
    EXPECT_EQ(scroll_.First(), At(14));
    scroll_.ShowFrom(At(4), 5);
    scroll_.PageTowardsOldest();
    EXPECT_EQ(scroll_.First(), Oldest());
    EXPECT_EQ(scroll_.Offset(), 0);

    scroll_.OnOldestDropped(Oldest());
    EXPECT_EQ(scroll_.First(), At(1));
    // The first shown entry is At(1) by now, so dropping a different one leaves the view alone.
    scroll_.OnOldestDropped(Oldest());
    EXPECT_EQ(scroll_.First(), At(1));
}

}  // namespace
