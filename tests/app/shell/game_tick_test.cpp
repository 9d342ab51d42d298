/*
 * Checks the timing rules behind the game's ticks: when a tick is due, which blocks of work it
 * runs, and how the game clock and the speech budget move with time. The times are passed in as
 * plain numbers, so a test covers seconds or a counter wrap without waiting. The planning
 * functions remember earlier calls, so the order of calls inside a test matters and the fixture
 * resets that memory around it.
 */
#include "app/shell/game_tick.h"

#include <gtest/gtest.h>

#include <string>

#include "testkit/manual_clock.h"

namespace {

class GameTickTest : public ::testing::Test {
protected:
    // The last-run times belong to the program, not to this fixture, so without a reset a test
    // would start with blocks that another one had already run.
    void SetUp() override { ResetGameTick(); }
    void TearDown() override { ResetGameTick(); }

    testkit::ManualClock clock{1000};
};

struct PaceCase {
    const char* name;
    // Lateness is counted from this value, and a tick runs once it reaches 50 ms: 1049 - 1000 = 49
    // gives no tick and leaves the value as it was.
    uint32_t nextDue;
    uint32_t now;
    bool frameSkipping;
    PacePlan expected;
};

class Pacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pacing, TicksAsLateAsTheLoopIs) {
    const PaceCase& c = GetParam();
    PacePlan plan = PlanPace(c.now, c.nextDue, c.frameSkipping);
    EXPECT_EQ(plan.catchUpTick, c.expected.catchUpTick);
    EXPECT_EQ(plan.tick, c.expected.tick);
    EXPECT_EQ(plan.nextDue, c.expected.nextDue);
}

// At 50 to 99 ms late, nextDue moves on by 50, so Late99 gets 1050 and keeps its other 49 ms. In
// the cases from 100 ms on it becomes now, which drops the backlog, and only frame skipping adds a
// catch-up tick. The wrap cases count through zero: 0x10 to reach it plus 0x21 makes 49.
INSTANTIATE_TEST_SUITE_P(
    LateBy, Pacing,
    ::testing::Values(PaceCase{"Late49", 1000, 1049, false, {false, false, 1000}},
                      PaceCase{"Late50", 1000, 1050, false, {false, true, 1050}},
                      PaceCase{"Late99", 1000, 1099, true, {false, true, 1050}},
                      PaceCase{"Late100", 1000, 1100, false, {false, true, 1100}},
                      PaceCase{"Late100FrameSkipping", 1000, 1100, true, {true, true, 1100}},
                      PaceCase{"Late5000FrameSkipping", 1000, 6000, true, {true, true, 6000}},
                      PaceCase{"WrapLate49", 0xFFFFFFF0u, 0x21, false, {false, false, 0xFFFFFFF0u}},
                      PaceCase{"WrapLate50", 0xFFFFFFF0u, 0x22, false, {false, true, 0x22}},
                      PaceCase{"WrapLate100", 0xFFFFFFF0u, 0x54, true, {true, true, 0x54}}),
    [](const auto& info) { return std::string(info.param.name); });

// Which blocks each tick at the 50 ms pace runs: "T" timers, "W" the 76 ms world block,
// "A" the 62 ms animations, "F" the 33 ms frame block, "d" a draw.
std::string Blocks(const TickPlan& p) {
    std::string s;
    s += p.timers ? "T" : "";
    s += p.block76 ? "W" : "";
    s += p.block62 ? "A" : "";
    s += p.block33 ? "F" : "";
    s += (p.drawFrom76 || p.drawFrom33) ? "d" : "";
    return s;
}

std::string Schedule(uint32_t start, int ticks, bool skipDraw, bool reduceFramerate) {
    std::string all;
    for (int i = 0; i < ticks; ++i) {
        all += Blocks(PlanGameTick(start + 50u * i, skipDraw, reduceFramerate)) + " ";
    }
    return all;
}

TEST_F(GameTickTest, BlocksRunOnTheirPeriodsAtTheFiftyMillisecondPace) {
    // A period restarts at the tick that ran the block. The world block runs at 1000 and 1100,
    // since 50 < 76 <= 100; due times kept as 1076, 1152, 1228 would wrongly run it at 1250.
    EXPECT_EQ(Schedule(1000, 12, false, false),
              "TWAFd Fd WAFd Fd WAFd Fd WAFd Fd WAFd Fd TWAFd Fd ");
}

TEST_F(GameTickTest, ReducedFramerateDrawsFromTheWorldBlockOnly) {
    EXPECT_EQ(Schedule(1000, 6, false, true), "TWAFd F WAFd F WAFd F ");
}

TEST_F(GameTickTest, ACatchUpTickNeverDraws) {
    EXPECT_EQ(Schedule(1000, 4, true, false), "TWAF F WAF F ");
    // The second schedule starts at 1000 again, so the blocks must forget that they ran up to
    // 1150.
    ResetGameTick();
    EXPECT_EQ(Schedule(1000, 4, true, true), "TWAF F WAF F ");
}

TEST_F(GameTickTest, BlocksKeepTheirPeriodsAcrossTheTickCountersWrap) {
    // The counter wraps between the third tick, 0xFFFFFFEB, and the fourth, 0x1D.
    EXPECT_EQ(Schedule(0xFFFFFFFFu - 120, 6, false, false), "TWAFd Fd WAFd Fd WAFd Fd ");
}

TEST_F(GameTickTest, TheGameClockStepsOncePerSecondAndTwentyMakeAMinute) {
    // The first tick already steps the clock, so the 400 ticks from 1000 to 20950 hold twenty
    // steps, at 1000, 2000 and on to 20000.
    for (int i = 0; i < 20 * 20; ++i) {
        PlanGameTick(1000u + 50u * i, false, false);
    }
    GameClock c = GetGameClock();
    EXPECT_EQ(c.hour, 0);
    EXPECT_EQ(c.minute, 1);
    EXPECT_EQ(c.second, 0);

    SetGameClock(23, 59, 19);
    // This tick comes 2000 ms after the last step yet moves the clock by one second only, from
    // 23:59:19 over the day's end to 0:00:00.
    PlanGameTick(1000u + 50u * 400 + 1000, false, false);
    c = GetGameClock();
    EXPECT_EQ(c.hour, 0);
    EXPECT_EQ(c.minute, 0);
    EXPECT_EQ(c.second, 0);
}

// The fraction of a unit that a block's time is worth carries over to the next block, so a
// second of 76 ms blocks drains the whole limit; dropping it per block would drain 26 of 30, and
// none at all under a limit of 14 (76 ms x 13 / 1000 rounds to 0), leaving queued speech queued.
TEST_F(GameTickTest, TheSpeechBudgetFallsBySpamLimitPerSecondAndStopsAtZero) {
    uint32_t t = 1000;
    for (const int32_t limit : {30, 10}) {
        SCOPED_TRACE(limit);
        AddSpeechBudget(-GetSpeechBudget());
        DecaySpeechBudget(t, limit);  // empty: the blocks start from here with nothing left over
        AddSpeechBudget(100);
        // Thirteen blocks make 988 ms, and the call after the loop adds the missing 12.
        for (int i = 0; i < 1000 / 76; ++i) {
            DecaySpeechBudget(t += 76, limit);
        }
        DecaySpeechBudget(t += 1000 % 76, limit);
        EXPECT_EQ(GetSpeechBudget(), 100 - limit) << "no unit lost to rounding across the blocks";
    }

    // The gap times 30 does not fit in 32 bits, so the product needs a wider type or a cap.
    DecaySpeechBudget(t += 0xF0000000u, 30);
    EXPECT_EQ(GetSpeechBudget(), 0) << "a long gap empties it without overflowing";
    AddSpeechBudget(-5);
    EXPECT_EQ(GetSpeechBudget(), 0);
}

TEST_F(GameTickTest, TheBuffBarRequestIsTakenOnce) {
    EXPECT_FALSE(TakeBuffBarRequest());
    RequestBuffBarOpen();
    EXPECT_TRUE(TakeBuffBarRequest());
    EXPECT_FALSE(TakeBuffBarRequest());
}

TEST(ElapsedTicks, IsTheModularDifference) {
    EXPECT_EQ(GetElapsedTicks(10, 3), 7u);
    // Two ticks reach zero and five more follow, so unsigned subtraction gives 7 across the wrap.
    EXPECT_EQ(GetElapsedTicks(5, 0xFFFFFFFEu), 7u);
    EXPECT_EQ(GetElapsedTicks(0, 0), 0u);
}

}  // namespace
