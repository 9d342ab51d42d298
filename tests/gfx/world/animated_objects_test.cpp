// The animated object list: frame sequences of server actions by frames, passes, ping-pong and
// direction, the d + 2 cadence, single membership, the pending death and the angle index.
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "gfx/world/anim_frames.h"
#include "world/objects/mobile.h"
#include "world_view_fixture.h"

namespace {

class AnimatedObjects : public WorldViewTest {
protected:
    void TearDown() override {
        if (IsAnimatedObject(&mobile))
            UnregisterAnimatedObject(&mobile, false);
        // Playing an action links the mobile into the grid; the grid's clear destroys it.
        if (!mobile.inGrid)
            mobile.Destroy();
        WorldViewTest::TearDown();
    }
    // Frames shown, one entry per update while the mobile stays in the list.
    std::vector<int> Run(int frames, int delay, int passes, bool backward, bool pingPong,
                         int limit = 200) {
        mobile.PlayAction(6, frames, delay, passes, backward, pingPong);
        std::vector<int> shown;
        while (IsAnimatedObject(&mobile) && limit-- > 0) {
            shown.push_back(mobile.serverAnimFrame + 100 * mobile.serverAnimCounter);
            UpdateAnimatedObjects();
        }
        return shown;
    }
    CMobile& mobile = *new CMobile(0x1234, 400, 0);
};

TEST_F(AnimatedObjects, FrameSequencesByPassesPingPongAndDirection) {
    using V = std::vector<int>;
    struct Case {
        int frames, delay, passes;
        bool backward, pingPong;
        V expected;
    } cases[] = {
        {5, 0, 1, false, false, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}},
        {5, 0, 1, false, true, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0}},
        {3, 0, 2, false, false, {0, 0, 1, 1, 2, 2, 100, 100, 101, 101, 102, 102}},
        {3, 0, 1, true, false, {2, 2, 1, 1, 0, 0}},
        {2, 0, 2, true, false, {101, 101, 100, 100, 1, 1, 0, 0}},
        {2, 1, 1, false, false, {0, 0, 0, 1, 1, 1}},  // delay d: d + 2 updates a frame
        {3, 0, 0, false, false, {0, 0, 1, 1, 2, 2}},  // a repeat count of 0 plays once
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.frames, c.delay, c.passes, c.backward, c.pingPong), c.expected)
            << c.frames << " " << c.passes << " " << c.backward << c.pingPong;
        EXPECT_EQ(mobile.serverAnimRunning, 0);
        EXPECT_EQ(mobile.animationSlot, -1);
    }
}

TEST_F(AnimatedObjects, OneEntryPerMobileAndThePendingDeath) {
    const int32_t before = GetAnimatedObjectCount();
    RegisterAnimatedObject(&mobile);
    RegisterAnimatedObject(&mobile);
    EXPECT_EQ(GetAnimatedObjectCount(), before + 1);
    EXPECT_FALSE(UnregisterAnimatedObject(&mobile, false));
    EXPECT_EQ(GetAnimatedObjectCount(), before);
    // Not a member: only the pending death is handled.
    auto* dying = new CMobile(0x2222, 400, 0);
    dying->dying = 1;
    const uint32_t serial = dying->serial;
    EXPECT_TRUE(UnregisterAnimatedObject(dying, false));  // the death's end destroys it
    EXPECT_EQ(FindObjectBySerial(serial), nullptr);
}

TEST(AngleIndex, RadiansToSineTableIndexes) {
    EXPECT_EQ(AngleToIndex(1.5707964f), 64);
    EXPECT_EQ(AngleToIndex(0.0f), 0);
    // 2 pi gives 256 and negative angles negative indexes: callers mask with 255.
    EXPECT_EQ(AngleToIndex(2 * std::numbers::pi_v<float>) & 255, 0);
    EXPECT_EQ(AngleToIndex(-1.5707964f) & 255, 192);
}

}  // namespace
