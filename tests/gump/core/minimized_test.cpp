// Minimizing and restoring windows, and the grid of places for minimized windows.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/settings/settings.h"
#include "gump/core/minimized_slots.h"
#include "testkit/gump_harness.h"
#include "tests/gump/core/test_gumps.h"

namespace {

class MinimizedTest : public ::testing::Test {
protected:
    void SetUp() override { g_AutoArrangeMinimized = 1; }
    testkit::GumpHarness harness;
};

TEST_F(MinimizedTest, SlotsFillColumnsTopToBottomFromTheCorner) {
    std::vector<std::pair<int32_t, int32_t>> slots;
    for (int i = 0; i < 8; ++i) {
        int32_t x = -1, y = -1;
        ASSERT_TRUE(FindFreeMinimizedSlot(x, y));
        slots.emplace_back(x, y);
    }
    EXPECT_EQ(
        slots,
        (std::vector<std::pair<int32_t, int32_t>>{
            {16, 16}, {16, 80}, {16, 144}, {16, 208}, {16, 272}, {16, 336}, {112, 16}, {112, 80}}));
    // Past eight entries the table keeps every earlier one.
    int32_t x, y;
    ASSERT_TRUE(FindFreeMinimizedSlot(x, y));
    EXPECT_TRUE(IsMinimizedSlotTaken(16, 16));
    EXPECT_TRUE(IsMinimizedSlotTaken(112, 80));
    ReleaseMinimizedSlot(16, 80);
    ASSERT_TRUE(FindFreeMinimizedSlot(x, y));
    EXPECT_EQ(x * 1000 + y, 16080);
    // Columns start while x < 640 - 112: the sixth column (496) is the last; then none is free.
    int found = 9;
    while (FindFreeMinimizedSlot(x, y)) {
        ++found;
    }
    EXPECT_EQ(found, 36);
}

TEST_F(MinimizedTest, MinimizeAndRestoreSwapThePositions) {
    TestGump window(300, 200, 100, 100);
    window.Minimize();
    EXPECT_EQ(window.minimized, 1);
    EXPECT_EQ(window.x * 1000 + window.y, 16016);
    window.x = 40;  // moved while minimized
    window.Restore();
    EXPECT_EQ(window.x * 1000 + window.y, 300200);
    EXPECT_FALSE(IsMinimizedSlotTaken(16, 16));
    window.Minimize();
    EXPECT_EQ(window.x * 1000 + window.y, 40016);

    // Without auto-arrangement a window minimizes where it was created.
    g_AutoArrangeMinimized = 0;
    TestGump plain(70, 80, 10, 10);
    plain.minimizedX = plain.x;
    plain.minimizedY = plain.y;
    plain.x = 500;
    plain.Minimize();
    EXPECT_EQ(plain.x * 1000 + plain.y, 70080);
    plain.Minimize();  // a second call keeps the place to restore
    plain.Restore();
    EXPECT_EQ(plain.x, 500);
}

TEST_F(MinimizedTest, AWindowGivesBackOnlyTheSlotItHolds) {
    auto* first = new TestGump(300, 300, 10, 10);
    first->Minimize();
    first->Restore();
    // Another window takes the same cell meanwhile.
    auto* second = new TestGump(300, 300, 10, 10);
    second->Minimize();
    EXPECT_EQ(second->x * 1000 + second->y, 16016);
    // Minimized again, the first returns to its remembered cell without taking the entry, and
    // going away does not free the cell the second window sits in.
    first->Minimize();
    EXPECT_EQ(first->x * 1000 + first->y, 16016);
    delete first;
    EXPECT_TRUE(IsMinimizedSlotTaken(16, 16));
    delete second;
    EXPECT_FALSE(IsMinimizedSlotTaken(16, 16));
}

}  // namespace
