/*
 * Tests how the client asks for an update range and how it follows the server's answer. Requests
 * are clamped to 5 to 18, sent as a two-byte packet and held back while the last one is not more
 * than 750 ms old; a held request goes out from a later ComputeAutoUpdateRange call. The wanted
 * range and the player's range in force are separate, and much of the behaviour comes from
 * comparing them. The tests move the clock by hand.
 */
#include "world/objects/update_range.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/draw/back_buffer.h"
#include "net/transport/connections.h"
#include "testkit/world_fixture.h"
#include "world/objects/player_mobile.h"
#include "world/objects/range_color.h"
#include "world/objects/world_objects.h"
#include "world/objects/world_packets.h"

namespace {

using testkit::WorldFixture;

class UpdateRange : public ::testing::Test {
protected:
    // Requests are sent only while in the world, so that is switched on here. The range state is
    // global and has to be reset for each test.
    void SetUp() override {
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
        SetInWorld(true);
        ResetUpdateRange();
    }
    void TearDown() override {
        SetWorldPacketSender(nullptr);
        SetInWorld(false);
        ResetUpdateRange();
        SetScreenSize(640, 480);
    }
    // The range bytes of the packets sent so far.
    std::vector<int32_t> SentRanges() const {
        std::vector<int32_t> ranges;
        for (const auto& p : sent) {
            EXPECT_EQ(p.size(), 2u);
            EXPECT_EQ(p[0], 0xC8);
            // A packet that is too short yields -1, so the comparison fails without reading past
            // its end.
            ranges.push_back(p.size() > 1 ? p[1] : -1);
        }
        return ranges;
    }

    WorldFixture world;
    std::vector<std::vector<uint8_t>> sent;
};

TEST_F(UpdateRange, RequestsAreClampedAndRateLimited) {
    struct Case {
        int32_t asked;
        int32_t desired;
    } cases[] = {{30, 18}, {2, 5}, {12, 12}, {18, 18}};
    for (const Case& c : cases) {
        ResetUpdateRange();
        // Asking for 18 starts from a range of 10, because asking for the range already in force
        // requests nothing.
        g_Player->SetUpdateRange(c.asked == 18 ? 10 : 18);
        SetUpdateRange(c.asked);
        EXPECT_EQ(GetUpdateRangeState().desired, c.desired) << c.asked;
        // An explicit request switches the automatic range off.
        EXPECT_FALSE(GetUpdateRangeState().automatic);
    }
    ResetUpdateRange();
    sent.clear();
    SetUpdateRange(10);
    // The clock has not moved since the 10 went out, so 7 is only remembered as pending.
    SetUpdateRange(7);
    EXPECT_EQ(SentRanges(), (std::vector<int32_t>{10})) << "the second waits 750 ms";
    EXPECT_TRUE(GetUpdateRangeState().pending);
    world.Advance(750);
    ComputeAutoUpdateRange();
    EXPECT_EQ(SentRanges().size(), 1u) << "750 ms are not more than 750 ms";
    // At 751 ms the limit has passed and the pending 7 is sent, which clears the flag.
    world.Advance(1);
    ComputeAutoUpdateRange();
    EXPECT_EQ(SentRanges(), (std::vector<int32_t>{10, 7}));
    EXPECT_FALSE(GetUpdateRangeState().pending);
    // The range in force asked again requests nothing.
    g_Player->SetUpdateRange(7);
    // Waits well past 750 ms, so that the rate limit cannot be the reason why nothing is sent.
    world.Advance(1000);
    SetUpdateRange(7);
    EXPECT_EQ(SentRanges().size(), 2u);
}

TEST_F(UpdateRange, TheAutomaticRangeFollowsTheViewWidth) {
    struct Case {
        int32_t width, height;
        int32_t playerRange;
        int32_t sent;
    } cases[] = {{640, 480, 10, 18}, {800, 600, 10, 18}};
    for (const Case& c : cases) {
        ResetUpdateRange();
        sent.clear();
        SetScreenSize(c.width, c.height);
        // Differs from the expected 18; with equal values there would be nothing to ask for.
        g_Player->SetUpdateRange(c.playerRange);
        world.Advance(1000);
        ComputeAutoUpdateRange();
        EXPECT_EQ(SentRanges(), (std::vector<int32_t>{c.sent})) << c.width;
    }
}

TEST_F(UpdateRange, AServerAnswerShrinksTheRangeAtOnceAndTheAutomaticRangeAsksAgain) {
    world.Item(0x40000001, testkit::kTileBottle, 1014, 1000);
    world.Item(0x40000002, testkit::kTileBottle, 1010, 1000);
    world.Advance(1000);
    // At range 10 the bottle at 1014 is destroyed within this call, while the one at 1010, just on
    // the edge, stays.
    SetUpdateRangeFromServer(10, 1);
    EXPECT_EQ(g_Player->GetUpdateRange(), 10);
    EXPECT_EQ(FindObjectBySerial(0x40000001), nullptr);
    EXPECT_NE(FindObjectBySerial(0x40000002), nullptr);
    // The answer changes the range in force but not the wanted one. That difference is what makes
    // the next automatic step ask for 18 again.
    EXPECT_EQ(GetUpdateRangeState().desired, 18);
    ComputeAutoUpdateRange();
    EXPECT_EQ(SentRanges(), (std::vector<int32_t>{18}));
    SetUpdateRangeFromServer(10, 1);
    ComputeAutoUpdateRange();
    EXPECT_EQ(SentRanges().size(), 1u) << "within 750 ms of the last request";
    world.Advance(751);
    ComputeAutoUpdateRange();
    EXPECT_EQ(SentRanges(), (std::vector<int32_t>{18, 18}));
}

TEST_F(UpdateRange, StepsMoveTheDesiredRangeWithinItsLimits) {
    MinUpdateRange();
    EXPECT_EQ(GetUpdateRangeState().desired, 5);
    // Already at the lower limit, so the wanted range stays 5 and no packet is added.
    DecreaseUpdateRange();
    EXPECT_EQ(GetUpdateRangeState().desired, 5);
    world.Advance(1000);
    IncreaseUpdateRange();
    EXPECT_EQ(GetUpdateRangeState().desired, 6);
    // 18 is the range in force (the server has not answered): nothing to ask for.
    ModifyUpdateRange(100);
    // 6 + 100 is clamped to 18, which equals the range in force, so the call is dropped and the
    // wanted range stays at 6.
    EXPECT_EQ(GetUpdateRangeState().desired, 6);
    EXPECT_EQ(SentRanges(), (std::vector<int32_t>{5, 6}));
    world.Advance(1000);
    ModifyUpdateRange(-3);
    // 6 - 3 = 3 is raised to the lower limit of 5.
    EXPECT_EQ(GetUpdateRangeState().desired, 5);
    EXPECT_EQ(SentRanges(), (std::vector<int32_t>{5, 6, 5}));
}

TEST_F(UpdateRange, NothingIsSentOutsideTheWorld) {
    SetInWorld(false);
    world.Advance(1000);
    SetUpdateRange(9);
    ComputeAutoUpdateRange();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(GetUpdateRangeState().pending);
    // The default sender, with no connection, sends nothing and keeps the state.
    SetWorldPacketSender(nullptr);
    SetInWorld(true);
    // With the world entered, the waiting request is handed to the default sender. The state then
    // counts it as sent: pending is cleared and lastSent is 9.
    ComputeAutoUpdateRange();
    EXPECT_FALSE(GetUpdateRangeState().pending);
    EXPECT_EQ(GetUpdateRangeState().lastSent, 9);
}

TEST_F(UpdateRange, TheRangeColourSwitchReturnsItsPreviousValue) {
    const bool was = IsRangeColorEnabled();
    EXPECT_EQ(SetRangeColor(true), was);
    EXPECT_TRUE(IsRangeColorEnabled());
    ToggleRangeColor();
    EXPECT_FALSE(IsRangeColorEnabled());
    EnableRangeColor();
    EXPECT_TRUE(IsRangeColorEnabled());
    DisableRangeColor();
    // Restores the global switch and, through the returned value, checks that it was off.
    EXPECT_FALSE(SetRangeColor(was));
}

}  // namespace
