#include "platform/clock.h"

#include <gtest/gtest.h>

#include "testkit/manual_clock.h"

TEST(Clock, ManualClockDrivesTickAndWallAndWrapsLikeTheSystemTick) {
    {
        testkit::ManualClock clock(0xFFFFFFF0u, 100);
        platform::SleepMs(0x20);
        EXPECT_EQ(platform::GetTickCount(), 0x10u);
        clock.Advance(1500);
        EXPECT_EQ(platform::GetWallSeconds(), 101);
    }
    // The system clock is back once the test clock is gone.
    EXPECT_GT(platform::GetWallSeconds(), 1'600'000'000);
}
