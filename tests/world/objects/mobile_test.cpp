/*
 * Drives mobiles the way the client does: a movement record creates or updates a mobile by serial,
 * and each upkeep then advances it by a frame. Records only queue steps, and the position changes
 * when upkeep takes a step from the queue or when a record jumps. Standing and idling depend on
 * the test clock, so tests advance time apart from frames. Death puts a bit into the mobile's
 * serial so that a new mobile can take the old one until the animation ends. The remaining tests
 * set fields directly and read back step frames, hues or sounds.
 */
#include "world/objects/mobile.h"

#include <gtest/gtest.h>

#include "app/data/body_tables.h"
#include "app/settings/settings.h"
#include "gump/core/gump.h"
#include "testkit/scoped_value.h"
#include "testkit/world_fixture.h"
#include "windows/character/bars/status_gump.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"

namespace {

using testkit::WorldFixture;

class Mobiles : public ::testing::Test {
protected:
    // The body table is global and is loaded by the footstep test, so it is emptied before another
    // test relies on default bodies.
    void TearDown() override { GetBodyInfoTable().Clear(); }

    // A mobile record at a position; the direction byte carries bit 7 for running.
    CMobile* Move(uint32_t serial, int32_t x, int32_t y, uint32_t direction = 0, int32_t z = 0,
                  uint32_t body = 400) {
        // The same call creates a mobile for an unknown serial and updates it for a known one, so
        // repeated calls stand for successive records.
        return world.Mobile(serial, body, x, y, z, direction);
    }

    WorldFixture world;
};

TEST_F(Mobiles, PositionsQueueUntilFourThenTheFifthJumps) {
    CMobile* m = Move(5, 1000, 1001);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->queuedSteps, 0) << "a new mobile stands where it was made";
    Move(5, 1000, 1001);
    EXPECT_EQ(m->queuedSteps, 0) << "the same record queues nothing";
    Move(5, 1001, 1001, 2);
    Move(5, 1001, 1001, 2);
    EXPECT_EQ(m->queuedSteps, 1) << "the same as the last queued step";
    // Only bit 7 differs from the last queued step, yet that is enough to make a new step.
    Move(5, 1001, 1001, 2 | 0x80);
    EXPECT_EQ(m->queuedSteps, 2) << "running differs";
    Move(5, 1002, 1001, 2);
    Move(5, 1003, 1001, 2);
    EXPECT_EQ(m->queuedSteps, 4);
    // No upkeep has run, so the four steps are queued but the mobile has not moved.
    EXPECT_EQ(m->x, 1000);
    // A fifth step does not fit. The queue is dropped and the mobile is put at the newest position
    // at once.
    Move(5, 1007, 1003, 3, 5);
    EXPECT_EQ(m->queuedSteps, 0);
    EXPECT_EQ(m->x, 1007);
    EXPECT_EQ(m->y, 1003);
    EXPECT_EQ(m->z, 5);
    EXPECT_EQ(m->direction, 3);
    EXPECT_EQ(m->stepFramesLeft, 1);
}

TEST_F(Mobiles, StepsAreInterpolatedByDirectionAndTeleportsAreNot) {
    // The unit step of each direction, and the pixel offsets at 3 and at 2 of 4 frames left.
    struct Case {
        int32_t dx, dy;
        // One tile is 22 pixels on each axis for the straight steps: with 3 of 4 frames left that
        // is 16.5, cut to 16, and with 2 left it is 11. Steps that change x and y together move 44
        // pixels on one axis, which gives 33 and 22.
        int32_t px, py;
        int32_t px2, py2;
    } cases[] = {{0, -1, 16, -16, 11, -11},   {1, -1, 33, 0, 22, 0},    {1, 0, 16, 16, 11, 11},
                 {1, 1, 0, 33, 0, 22},        {0, 1, -16, 16, -11, 11}, {-1, 1, -33, 0, -22, 0},
                 {-1, 0, -16, -16, -11, -11}, {-1, -1, 0, -33, 0, -22}};
    for (uint32_t d = 0; d < 8; ++d) {
        // Each direction gets a mobile of its own, so no queue or offset is carried over.
        const uint32_t serial = 10 + d;
        CMobile* m = Move(serial, 1005, 1005);
        Move(serial, 1005 + cases[d].dx, 1005 + cases[d].dy, d);
        // The first upkeep takes the step from the queue and uses up one of its 4 frames, hence 3
        // left.
        world.Upkeep();
        EXPECT_EQ(m->stepFramesLeft, 3) << d;
        EXPECT_EQ(m->pixelOffsetX, cases[d].px) << d;
        EXPECT_EQ(m->pixelOffsetY, cases[d].py) << d;
        EXPECT_EQ(m->previousX, 1005) << d;
        world.Upkeep();
        EXPECT_EQ(m->pixelOffsetX, cases[d].px2) << d;
        EXPECT_EQ(m->pixelOffsetY, cases[d].py2) << d;
        world.Upkeep(2);
        EXPECT_EQ(m->stepFramesLeft, 0) << d;
        EXPECT_EQ(m->pixelOffsetX, 0) << d;
        EXPECT_EQ(m->pixelOffsetY, 0) << d;
    }
    CMobile* m = Move(30, 1000, 1005);
    // Only a step to a neighbouring tile is interpolated. This one spans two, so the mobile
    // arrives with no frames left and no offset.
    Move(30, 1002, 1005, 2);
    world.Upkeep();
    EXPECT_EQ(m->x, 1002);
    EXPECT_EQ(m->stepFramesLeft, 0) << "two tiles at once";
    EXPECT_EQ(m->pixelOffsetX, 0);
}

TEST_F(Mobiles, RunningFallingAndLargeBodiesChooseTheirStepFrames) {
    CMobile* m = Move(5, 1000, 1001);
    EXPECT_EQ(m->GetStepFrames(), 4);
    m->running = 1;
    EXPECT_EQ(m->GetStepFrames(), 2);
    m->falling = 1;
    m->fallHeight = 33;
    // Falling takes precedence over running, which is still set: a height of 33 gives 10 frames,
    // not 2.
    EXPECT_EQ(m->GetStepFrames(), 4 + 2 * 3);
    m->graphic = 1200;
    // Called for its side effect: it replaces a body number that is too large with 50.
    m->GetStepFrames();
    EXPECT_EQ(m->graphic, 50);
    // A step that drops more than 21 falls.
    CMobile* f = Move(6, 1000, 1002, 0, 40);
    // From z 40 down to 10 is a drop of 30, which exceeds 21 and is kept as the fall height.
    Move(6, 1000, 1003, 4, 10);
    world.Upkeep();
    EXPECT_EQ(f->falling, 1);
    EXPECT_EQ(f->fallHeight, 30);
}

TEST_F(Mobiles, AMobileAtRestStandsAfterTwoSeconds) {
    CMobile* m = Move(5, 1000, 1001);
    // Twenty frames pass without the clock moving, which shows that time and not the frame count
    // makes a mobile stand.
    world.Upkeep(20);
    EXPECT_EQ(m->standing, 0);
    world.Advance(2000);
    world.Upkeep();
    EXPECT_EQ(m->standing, 1);
    EXPECT_EQ(m->frameCounter, 3);
    Move(5, 1000, 1001);
    EXPECT_EQ(m->standing, 0) << "any update ends standing";
    EXPECT_EQ(Move(7, 1000, 1002, 0, 0, 80)->standing, 0);
    world.Upkeep();
    // The mobile is looked up by serial and its kind checked before the cast. The clock has not
    // moved since it was made, so one upkeep alone has to make body 80 stand.
    EXPECT_EQ(FindObjectBySerial(7)->IsMobile()
                  ? static_cast<CMobile*>(FindObjectBySerial(7))->standing
                  : -1,
              1)
        << "bodies 80 and 81 stand at once";
}

TEST_F(Mobiles, NotorietyIsReadModuloOneHundredAndGivesItsHue) {
    CMobile* m = Move(5, 1000, 1001);
    struct Case {
        int32_t stored, read;
        int32_t hue;
        bool notInnocent, notCriminal;
    } cases[] = {{1, 1, 89, false, true},   {2, 2, 63, true, true}, {4, 4, 946, true, false},
                 {6, 6, 34, true, false},   {7, 7, 53, true, true}, {101, 1, 89, false, true},
                 {103, 3, 946, true, true}, {0, 0, 0, true, true}};
    for (const Case& c : cases) {
        // The warning is armed for each case. A stored value of 100 or more clears it, so 101
        // reads as notoriety 1 and also leaves the warning at 0.
        g_AttackWarning = 1;
        m->SetNotoriety(c.stored);
        EXPECT_EQ(m->GetNotoriety(), c.read) << c.stored;
        EXPECT_EQ(m->GetNotorietyHue(), c.hue) << c.stored;
        EXPECT_EQ(m->IsNotInnocent(), c.notInnocent) << c.stored;
        EXPECT_EQ(m->IsNotCriminal(), c.notCriminal) << c.stored;
        EXPECT_EQ(g_AttackWarning, c.stored >= 100 ? 0 : 1) << c.stored;
    }
    g_Player->SetNotoriety(4);
    EXPECT_TRUE(g_Player->IsNotInnocent());
    // The value 4 counts as criminal for the other mobile in the table above, but not for the
    // player.
    EXPECT_TRUE(g_Player->IsNotCriminal());
}

TEST_F(Mobiles, DeathMarksTheSerialAndHandsTheBodyToItsCorpse) {
    struct Case {
        int32_t variant;
        // Variant 0 leaves bit 7 set in the corpse's direction and variant 1 does not, so
        // direction 3 ends as 0x83 or as 3.
        uint8_t corpseDirection;
    } cases[] = {{0, 0x80 | 3}, {1, 3}};
    uint32_t serial = 5;
    for (const Case& c : cases) {
        CMobile* m = Move(serial, 1000, 1001, 3);
        CItem* corpse = world.Item(0x40000000 | serial, kCorpseGraphic, 1000, 1001);
        m->PlayDeathAnimation(corpse->serial, c.variant);
        // The dying mobile stays findable, but only under the marked serial, so the plain one is
        // free for a newcomer.
        EXPECT_EQ(m->serial, serial | kDyingSerialBit);
        EXPECT_EQ(FindObjectBySerial(serial), nullptr);
        EXPECT_EQ(FindObjectBySerial(serial | kDyingSerialBit), m);
        EXPECT_EQ(m->dying, 1);
        EXPECT_TRUE(m->serverAnimRunning);
        EXPECT_TRUE(IsInDeathAnimation(corpse->serial, 0));
        EXPECT_EQ(FindCorpseOfDyingMobile(m->serial), corpse);
        // A new mobile of the same serial may appear meanwhile.
        CMobile* reborn = Move(serial, 1000, 1002);
        ASSERT_NE(reborn, nullptr);
        EXPECT_NE(reborn, m);
        // Ending the animation removes the dying mobile, so m must not be used after this. The
        // newcomer under the plain serial is left alone.
        EndDeathAnimation(corpse->serial, 0, false);
        EXPECT_EQ(corpse->direction, c.corpseDirection) << c.variant;
        EXPECT_EQ(FindObjectBySerial(serial | kDyingSerialBit), nullptr);
        EXPECT_EQ(FindObjectBySerial(serial), reborn);
        EXPECT_EQ(GetDyingMobileCount(), 0);
        ++serial;
    }
    // A dying mobile destroyed otherwise takes its entries along.
    CMobile* m = Move(20, 1000, 1001);
    m->PlayDeathAnimation(0x40000020, 0);
    // A corpse can have one entry only, and a second one is refused with 0.
    EXPECT_EQ(AddDyingMobile(0x40000020, 1, 0, 0), 0) << "the entry of that corpse";
    m->Destroy();
    EXPECT_EQ(GetDyingMobileCount(), 0);
}

TEST_F(Mobiles, IdleAnimationsFollowTheRandomSourceAndTheMobileCount) {
    uint32_t next = 0;
    // The source reads the variable by reference, so each later assignment decides the next draw.
    SetIdleRandomSource([&next] { return next; });
    CMobile* m = Move(5, 1000, 1001);
    // The wait is long enough for both standing and idling. The first upkeep only makes the mobile
    // stand.
    world.Advance(16000);
    world.Upkeep();  // stands
    ASSERT_EQ(m->standing, 1);
    // The draw is reduced modulo 4 times the mobile count plus 120. The divisor itself therefore
    // gives 0, and 2 more gives 2, which starts nothing.
    next = 4 * static_cast<uint32_t>(GetMobileCount()) + 120 + 2;  // c = 2: nothing
    world.Upkeep();
    EXPECT_FALSE(m->serverAnimRunning);
    next = 4 * static_cast<uint32_t>(GetMobileCount()) + 120;  // c = 0
    world.Upkeep();
    EXPECT_TRUE(m->serverAnimRunning);
    EXPECT_EQ(m->serverAnimAction, 6) << "a body of no listed type";
    EXPECT_EQ(m->serverAnimFrameCount, 5);
    // With more than 20 mobiles no one idles.
    m->StopServerAnimation();
    // These 21 mobiles alone already exceed the limit of 20.
    for (uint32_t s = 100; s < 121; ++s) {
        Move(s, 1002, 1002);
    }
    ASSERT_GT(GetMobileCount(), 20);
    next = 0;
    // Setting the last activity back makes the mobile due for idling without moving the clock, so
    // only the mobile count can hold it back.
    m->lastActivity -= 20000;
    m->UpdateIdleAnimation();
    EXPECT_FALSE(m->serverAnimRunning);
}

TEST_F(Mobiles, FootstepsSoundOnTheirFramesForHumansOnly) {
    world.dir.WriteText("mobtypes.txt", "400 HUMAN 0\n50 MONSTER 0\n");
    ASSERT_TRUE(GetBodyInfoTable().Load());
    // The old setting returns when the test ends, even though the setting is changed again further
    // down.
    testkit::ScopedValue footsteps(g_Footsteps, uint8_t{1});
    CMobile* m = Move(5, 1000, 1001);
    // Walking, or running on foot, sounds 299 at frame 1, and walking goes on to 300 at frame 6.
    // Only running while mounted has the pair 297 and 298, at frames 1 and 3.
    struct Case {
        int32_t running, mounted, frameCounter;
        int32_t sound;
    } cases[] = {
        {0, 0, 1, 299}, {0, 0, 6, 300}, {0, 0, 2, 0},   {0, 0, 10, 299}, {1, 0, 1, 299},
        {0, 1, 1, 299}, {1, 1, 1, 297}, {1, 1, 3, 298}, {1, 1, 6, 0},
    };
    // Any item will do as the mount, since only a filled mount slot is needed.
    CItem* horse = CreateItem(0x40000050, testkit::kTileBottle, 0);
    for (const Case& c : cases) {
        m->running = c.running;
        m->layers[kLayerMount] = c.mounted ? horse : nullptr;
        m->frameCounter = c.frameCounter;
        EXPECT_EQ(m->GetStepSoundId(), c.sound) << c.running << c.mounted << c.frameCounter;
    }
    // The slot is emptied first so that the mobile does not keep a pointer to the destroyed item.
    m->layers[kLayerMount] = nullptr;
    horse->Destroy();
    // Frame 1 on foot would give 299, so each 0 below comes from the one condition changed for it.
    m->frameCounter = 1;
    m->standing = 1;
    EXPECT_EQ(m->GetStepSoundId(), 0) << "standing";
    m->standing = 0;
    m->statusFlags = kStatusFlagHidden;
    EXPECT_EQ(m->GetStepSoundId(), 0) << "hidden";
    m->statusFlags = 0;
    m->graphic = 50;
    EXPECT_EQ(m->GetStepSoundId(), 0) << "a monster";
    m->graphic = 400;
    g_Footsteps = 0;
    EXPECT_EQ(m->GetStepSoundId(), 0) << "footsteps off";
}

}  // namespace

namespace {

TEST_F(Mobiles, HidingClosesTheMobilesWindowsButItsStatusBars) {
    CMobile* m = Move(5, 1000, 1001);
    auto* window = new CGump(0, 0, nullptr, m, 0, 10, 10);
    window->Link(nullptr);
    auto* status = new CStatusGump(m, false);
    status->Link(nullptr);
    // The window is deleted by the hiding, so it is afterwards only asked about by address.
    const CLiveObject* windowSeen = window;
    m->SetStatusFlags(kStatusFlagHidden);
    EXPECT_FALSE(IsValidObject(windowSeen));
    EXPECT_TRUE(IsValidObject(status));
    EXPECT_EQ(m->statusFlags, kStatusFlagHidden);
    delete status;
    m->SetStatusFlags(kStatusFlagWarMode);
    EXPECT_EQ(m->warMode, kStatusFlagWarMode);
    m->SetDead(true);
    m->SetStatusFlags(kStatusFlagWarMode);
    // The same flag gave war mode a moment ago, so only being dead makes the difference.
    EXPECT_EQ(m->warMode, 0u) << "the dead make no war";
}

}  // namespace
