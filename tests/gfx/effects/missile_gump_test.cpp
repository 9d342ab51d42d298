// Effects flying, playing in place and flashing, tick by tick.
#include <cmath>
#include <set>

#include "gfx/effects/effect_draw_item.h"
#include "gfx/effects/effect_sequence.h"
#include "gfx/effects/effects.h"
#include "gfx/effects/moving_effects.h"
#include "gfx/world/world_view.h"
#include "net/handlers/effect_packets.h"
#include "testkit/effect_packet_writer.h"
#include "tests/gfx/effects/effect_fixture.h"
#include "world/objects/tile_data.h"

namespace {

constexpr uint16_t kBolt = 0x36D4;

// Ticks until the effect is gone (at most limit).
int TicksToEnd(CMissileGump* e, int limit = 400) {
    // Returns the tick on which the effect vanished, counted from 1, or -1 when it outlived the
    // limit. Update may delete the effect, so e is only compared with the linked gumps until it is
    // known to be alive.
    for (int t = 1; t <= limit; ++t) {
        e->Update();
        bool alive = false;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            alive = alive || g == e;
        }
        if (!alive) {
            return t;
        }
    }
    return -1;
}

CMissileGump* Linked(CMissileGump* e) {
    // Puts an effect from the static makers of CMissileGump among the top-level gumps, where
    // Effects and Alive look. e must not be null, so the null results are checked without this
    // helper.
    e->Link(nullptr);
    return e;
}

}  // namespace

using MovingEffect = EffectTest;

TEST_F(MovingEffect, ToALocationTakesItsStepsAndExplodesThereWhenAsked) {
    // 50 units of height are 200 screen pixels straight up: at speed 5, 10 steps of 20.
    for (bool explode : {false, true}) {
        CMissileGump* e =
            CreateMovingEffectLocToLoc(kBolt, {1000, 1000, 0}, {1000, 1000, 50}, 5, 0, explode);
        // One more than the 10 steps, so the effect ends on the eleventh tick. The height rises 50
        // / 10 = 5 a step, and stepY is negative because up the screen is a smaller y.
        EXPECT_EQ(e->counter, 11);
        EXPECT_DOUBLE_EQ(e->stepY, -20.0);
        EXPECT_DOUBLE_EQ(e->stepX, 0.0);
        EXPECT_DOUBLE_EQ(e->drawItem->stepZ, 5.0);
        EXPECT_EQ(TicksToEnd(e), 11);
        std::vector<CMissileGump*> left = Effects();
        ASSERT_EQ(left.size(), explode ? 1u : 0u);
        if (explode) {
            EXPECT_EQ(left[0]->currentGraphic, 14001);
            EXPECT_EQ(left[0]->targetTileZ, 50);
            EXPECT_TRUE(left[0]->fixed);
            EXPECT_EQ(left[0]->counter, 13);
            delete left[0];
        }
    }
}

TEST_F(MovingEffect, NearerThanOneStepEndsAtItsTargetOnTheFirstTick) {
    // On the source itself, and a tile away (31 pixels, under one step of 10 + 2 * 20).
    for (EffectLocation to : {EffectLocation{1000, 1000, 0}, EffectLocation{1001, 1000, 0}}) {
        CMissileGump* e = CreateMovingEffectLocToLoc(kBolt, {1000, 1000, 0}, to, 20, 0, 1);
        // The counter is the number of whole steps plus one, so 31 pixels at 50 a step give 0 + 1
        // = 1.
        EXPECT_EQ(e->counter, 1);
        // With a distance or step count of 0, a plain division would yield infinity or NaN here.
        EXPECT_TRUE(std::isfinite(e->stepX) && std::isfinite(e->drawItem->stepX));
        EXPECT_EQ(TicksToEnd(e), 1);
        std::vector<CMissileGump*> left = Effects();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0]->targetTileX, to.x);
        delete left[0];
    }
}

TEST_F(MovingEffect, TowardsAMobileMovesSixteenPixelsATickAndFollowsIt) {
    CMobile* from = MobileAt(0x200, 1000, 1000, 100, 100);
    CMobile* to = MobileAt(0x201, 1010, 1000, 400, 100);
    CMissileGump* e = CreateMovingEffectObjectToObject(kBolt, from, to, 5, 0, 1);
    // The mobiles' rectangles are in world pixels but the effect's x is relative to the scroll,
    // hence the subtraction.
    EXPECT_EQ(e->x, 100 - GetScrollX());
    // Towards a mobile a step is 2 * 5 + 6 = 16 pixels, shorter than the 2 * 5 + 10 = 20 between
    // locations.
    EXPECT_DOUBLE_EQ(e->stepX, 16.0);
    EXPECT_NE(e->angle, 0) << "the sprite turns with its flight";
    e->Update();
    EXPECT_EQ(e->x, 116 - GetScrollX());
    // The target walks off downwards: the effect turns after it.
    Place(to, 1010, 1010, 116, 420);
    e->Update();
    // The target now stands straight below the effect, so the whole step of 16 goes into y. The
    // step is worked out anew as the target moves and may carry a rounding error, hence the
    // tolerance.
    EXPECT_NEAR(e->stepY, 16.0, 1e-9);
    EXPECT_NEAR(e->stepX, 0.0, 1e-9);
    EXPECT_EQ(e->targetTileY, 1010);
    int ticks = 1;
    while (Alive(e) && ticks < 100) {
        e->Update();
        ++ticks;
    }
    EXPECT_FALSE(Alive(e));
    std::vector<CMissileGump*> left = Effects();
    ASSERT_EQ(left.size(), 1u);
    // A flight at a mobile explodes with graphic 14027, not the 14001 of a flight to a location.
    // The explosion stands one unit above the mobile, on the tile it has walked to rather than the
    // one it had at launch.
    EXPECT_EQ(left[0]->currentGraphic, 14027);
    EXPECT_EQ(left[0]->targetTileZ, to->z + 1);
    EXPECT_EQ(left[0]->targetTileY, 1010);
}

TEST_F(MovingEffect, AStepLongerThanTheArrivalReachEndsPastItsTarget) {
    // Speed 120: 246 pixels a tick, 300 to go; without the pass test it would fly on for ever.
    CMobile* from = MobileAt(0x200, 1000, 1000, 100, 100);
    CMobile* to = MobileAt(0x201, 1010, 1000, 400, 100);
    CMissileGump* e = CreateMovingEffectObjectToObject(kBolt, from, to, 120, 0, 0);
    // After one tick the effect is 54 pixels short, after two it is 192 past, and the third ends
    // it. The limit of 10 turns an endless flight into -1.
    EXPECT_EQ(TicksToEnd(e, 10), 3);
}

TEST_F(MovingEffect, FlightsNearTheEdgeOfTheTileRangeStayInIt) {
    // 40000 does not fit a signed sixteen-bit tile coordinate: wrapped it would be -25536, and the
    // flight would lead to tiles below 32000.
    CMissileGump* e = CreateMovingEffectLocToLoc(kBolt, {32000, 0, 0}, {40000, 0, 0}, 0, 0, 0);
    for (int t = 0; t < 50 && Alive(e); ++t) {
        e->Update();
        if (Alive(e)) {
            EXPECT_GE(e->drawItem->x, 32000);
        }
    }
}

TEST_F(MovingEffect, ATargetDeletedInFlightEndsTheEffect) {
    CMobile* from = MobileAt(0x200, 1000, 1000, 100, 100);
    CMobile* to = MobileAt(0x201, 1010, 1000, 400, 100);
    CMissileGump* e = CreateMovingEffectObjectToObject(kBolt, from, to, 5, 1, 0);
    EXPECT_EQ(e->angle, 0) << "a fixed direction does not turn";
    e->Update();
    // Destroying the target does not itself delete the effect; its next tick finds the target gone
    // and ends it.
    to->Destroy();
    e->Update();
    EXPECT_FALSE(Alive(e));
    EXPECT_TRUE(Effects().empty());
}

TEST_F(MovingEffect, ClearingTheDrawItemsCellEndsTheEffectAtItsNextTick) {
    CMissileGump* e = CreateMovingEffectLocToLoc(kBolt, {1000, 1000, 0}, {1000, 1000, 50}, 5, 0, 0);
    // Deleting the item also clears the effect's pointer to it; without that the next tick would
    // reach into freed memory.
    delete e->drawItem;
    EXPECT_EQ(e->drawItem, nullptr);
    e->Update();
    EXPECT_FALSE(Alive(e));
}

using FixedEffect = EffectTest;

TEST_F(FixedEffect, CyclesThroughItsGraphicsForItsLifetime) {
    // Graphics 100..103 (a quality of 4), speed 9: a new frame every second tick.
    GetMutableItemTileData(100).lightId = 4;
    struct Case {
        bool reverse, pingPong;
        std::vector<uint16_t> frames;  // after every second tick
    };
    // The quality of 4 keeps the cycle within 100..103. Ping-pong turns round at both ends,
    // reverse goes from 100 straight to 103 and then down, and the two together begin like
    // ping-pong alone.
    const Case cases[] = {
        {false, false, {101, 102, 103, 100, 101}},
        {false, true, {101, 102, 103, 102, 101, 100, 101, 102}},
        {true, false, {103, 102, 101, 100, 103}},
        {true, true, {101, 102, 103, 102}},
    };
    // The longest list takes 8 * 2 = 16 ticks, under the lifetime of 20. A list of ten or more
    // would outlast the effect, which the loop and the delete still use.
    for (const Case& c : cases) {
        CMissileGump* e =
            Linked(CMissileGump::AtLocation(1000, 1000, 0, 100, 9, 20, c.reverse, c.pingPong));
        EXPECT_EQ(e->currentGraphic, 100);
        std::vector<uint16_t> seen;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            e->Update();
            EXPECT_EQ(e->currentGraphic, i == 0 ? 100 : seen.back()) << "odd ticks keep the frame";
            e->Update();
            seen.push_back(e->currentGraphic);
        }
        EXPECT_EQ(seen, c.frames) << c.reverse << c.pingPong;
        delete e;
    }
    CMissileGump* e = Linked(CMissileGump::AtLocation(1000, 1000, 0, 100, 9, 20, false, false));
    EXPECT_EQ(TicksToEnd(e), 20);
}

TEST_F(FixedEffect, OnAMobileGoesWithItsMobile) {
    CMobile* m = MobileAt(0x200, 1000, 1000, 100, 100);
    CMissileGump* e = Linked(CMissileGump::OnMobile(m, kBolt, 5, 30, false, false));
    // An effect on a mobile has no draw item of its own, so a null one does not end it as it does
    // a moving effect.
    EXPECT_EQ(e->drawItem, nullptr);
    EXPECT_EQ(e->GetAttachedMobile(), m);
    e->Update();
    EXPECT_TRUE(Alive(e));
    m->Destroy();
    // Unlike a flight that has lost its target, this effect ends together with its mobile, without
    // waiting for a tick.
    EXPECT_FALSE(Alive(e));
    EXPECT_EQ(CMissileGump::OnMobile(nullptr, kBolt, 5, 30, false, false), nullptr);
}

TEST_F(FixedEffect, LightningFlashesSixTicksAmongItsTenGraphics) {
    CMobile* m = MobileAt(0x200, 1000, 1000, 100, 100);
    CMissileGump* e = Linked(CMissileGump::Lightning(m));
    std::set<uint16_t> seen;
    int ticks = 0;
    while (Alive(e) && ticks < 20) {
        EXPECT_GE(e->currentGraphic, 20000);
        EXPECT_LE(e->currentGraphic, 20009);
        seen.insert(e->currentGraphic);
        e->Update();
        ++ticks;
    }
    EXPECT_EQ(ticks, 6);
    EXPECT_GT(seen.size(), 1u);
    EXPECT_EQ(CMissileGump::Lightning(nullptr), nullptr);
}

using EffectRequests = EffectTest;

TEST_F(EffectRequests, PacketsMakeTheEffectOfTheirKind) {
    MobileAt(0x200, 1000, 1000, 100, 100);
    struct Case {
        uint8_t id, type;
        uint32_t source;
        bool made;
        bool fixed;
    };
    // Types 1 and 3 need a source mobile, types 0 and 2 can do with the coordinates, and type 4
    // makes nothing.
    const Case cases[] = {
        {0x70, 0, 0x200, true, false}, {0x70, 0, 0, true, false},
        {0x70, 1, 0x200, true, true},  {0x70, 1, 0, false, false},
        {0x70, 2, 0, true, true},      {0xC0, 3, 0x200, true, true},
        {0xC0, 3, 0, false, false},    {0xC0, 4, 0x200, false, false},
        {0xC0, 0, 0x200, true, false},
    };
    for (const Case& c : cases) {
        testkit::EffectFields f;
        f.type = c.type;
        f.source = c.source;
        f.graphic = kBolt;
        f.sourceX = 1000;
        f.sourceY = 1000;
        f.targetX = 1000;
        f.targetY = 1005;
        f.parameters = {5, 10, 0, 0, 0, 0};
        f.words = {0x21, 1};
        const auto packet = testkit::EffectPacket(c.id, f);
        c.id == 0x70 ? HandleGraphicEffectPacket(packet) : HandleHuedEffectPacket(packet);
        std::vector<CMissileGump*> made = Effects();
        ASSERT_EQ(made.size(), c.made ? 1u : 0u) << int(c.type);
        if (c.made) {
            EXPECT_EQ(made[0]->fixed, c.fixed);
            // Packet 0x70 gives an effect without a hue, so 0; for 0xC0 the first of the extra
            // words is the hue.
            EXPECT_EQ(made[0]->hue, c.id == 0x70 ? 0u : 0x21u);
            delete made[0];
        }
    }
}

TEST_F(EffectRequests, WhileASequenceRecordsTheyAreAppendedByKindAndEnds) {
    MobileAt(0x200, 1000, 1000, 100, 100);
    MobileAt(0x201, 1005, 1000, 200, 100);
    struct Case {
        uint8_t id, type;
        uint32_t source, target;
        int32_t entry;
    };
    // Plain packets give kinds 0 to 6 and the hued ones the same plus 9. A flight is kind 3, plus
    // 1 with a target, plus 2 with a source: 0xC0 with a source alone is 9 + 3 + 2 = 14.
    const Case cases[] = {
        {0x70, 2, 0, 0, 0},         {0x70, 3, 0x200, 0, 1},      {0x70, 1, 0x200, 0, 2},
        {0x70, 0, 0, 0, 3},         {0x70, 0, 0, 0x201, 4},      {0x70, 0, 0x200, 0, 5},
        {0x70, 0, 0x200, 0x201, 6}, {0xC0, 2, 0, 0, 9},          {0xC0, 3, 0x200, 0, 10},
        {0xC0, 1, 0x200, 0, 11},    {0xC0, 0, 0, 0, 12},         {0xC0, 0, 0, 0x201, 13},
        {0xC0, 0, 0x200, 0, 14},    {0xC7, 0, 0x200, 0x201, 15},
    };
    HandleSequencePacket(testkit::SequencePacket(0));
    for (const Case& c : cases) {
        testkit::EffectFields f;
        f.type = c.type;
        f.source = c.source;
        f.target = c.target;
        f.graphic = kBolt;
        const auto packet = testkit::EffectPacket(c.id, f);
        c.id == 0x70 ? HandleGraphicEffectPacket(packet) : HandleHuedEffectPacket(packet);
    }
    HandleGraphicEffectPacket(testkit::EffectPacket(0x70, testkit::EffectFields{.type = 7}));
    CEffectSequence* s = GetRecordingEffectSequence();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->entries.size(), std::size(cases)) << "an unknown kind is not recorded";
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(s->entries[i].type, cases[i].entry) << i;
    }
    EXPECT_TRUE(Effects().empty()) << "nothing is shown while recording";
    // No closing packet was sent, so the sequence is still open; left so, it could take in the
    // effect packets of later tests.
    DiscardEffectSequence();
}
