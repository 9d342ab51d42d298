/*
 * Puts mobiles and items around the player and checks the target lists that result, the current
 * target and the automatic answer to a target cursor. Creating an object already enters it in its
 * list by distance; Add is called again after a move, and Rebuild puts the order right. Setting
 * the current target opens the reticle and the status window, which ties the lists to the display.
 * Hostile serials are set before the mobiles are made, which then enter both lists.
 */
#include "world/view/target_lists.h"

#include <gtest/gtest.h>

#include <vector>

#include "gump/core/cursor.h"
#include "net/handlers/world_object_packets.h"
#include "testkit/world_fixture.h"
#include "view_fixture.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/view/target_reticle.h"
#include "world/view/target_status_gump.h"

namespace view_test {
namespace {

using testkit::WorldFixture;

// Category numbers as TargetLists takes them. They overlap: a hostile mobile stands in 0 and in 4.
constexpr int32_t kHostile = 0;
constexpr int32_t kObjects = 3;
constexpr int32_t kMobiles = 4;

std::vector<uint32_t> Serials(int32_t category) {
    std::vector<uint32_t> out;
    for (const TargetEntry& e : TargetLists::Entries(category)) {
        out.push_back(e.serial);
    }
    return out;
}

class TargetListsTest : public ViewTest {
protected:
    CMobile* MobileAt(uint32_t serial, int32_t dx, int32_t dy) {
        return world.Mobile(serial, 400, WorldFixture::kCentreX + dx, WorldFixture::kCentreY + dy);
    }
};

TEST_F(TargetListsTest, EntriesAreOrderedByDistanceAndEqualOnesKeepTheirOrder) {
    // Distances are straight lines cut to whole tiles. Mobiles 1 and 3 are both 3 away and stay in
    // the order they were entered.
    MobileAt(1, 3, 0);
    MobileAt(2, 1, 0);
    MobileAt(3, 0, 3);  // as far as 1, entered later
    MobileAt(4, 2, 2);  // sqrt(8) rounds towards zero to 2
    EXPECT_EQ(Serials(kMobiles), (std::vector<uint32_t>{2, 4, 1, 3}));
    std::vector<int32_t> distances;
    for (const TargetEntry& e : TargetLists::Entries(kMobiles)) {
        distances.push_back(e.distance);
    }
    EXPECT_EQ(distances, (std::vector<int32_t>{1, 2, 3, 3}));
}

TEST_F(TargetListsTest, AMovedObjectKeepsItsPlaceUntilTheListsAreRebuilt) {
    MobileAt(1, 1, 0);
    CMobile* far = MobileAt(2, 4, 0);
    // MoveTo takes x in the low 16 bits and y in the high ones. The move brings the mobile from
    // distance 4 to the centre, nearer than mobile 1.
    far->MoveTo(static_cast<uint32_t>(WorldFixture::kCentreX) |
                    static_cast<uint32_t>(WorldFixture::kCentreY) << 16,
                0);
    // A second Add makes no second entry and leaves the place as it is. Nearest still finds 2, so
    // it cannot simply take the first entry.
    TargetLists::Add(far);
    EXPECT_EQ(Serials(kMobiles), (std::vector<uint32_t>{1, 2}));
    ASSERT_TRUE(TargetLists::Nearest(kMobiles));
    EXPECT_EQ(TargetLists::Nearest(kMobiles)->serial, 2u);
    TargetLists::Rebuild();
    EXPECT_EQ(Serials(kMobiles), (std::vector<uint32_t>{2, 1}));
}

TEST_F(TargetListsTest, AHostileIsInBothListsAndItsDeletionTakesItFromBoth) {
    const uint32_t hostile[] = {7};
    TargetLists::SetHostileSerials(hostile);
    MobileAt(7, 2, 1);
    MobileAt(8, 1, 0);
    EXPECT_EQ(Serials(kHostile), (std::vector<uint32_t>{7}));
    EXPECT_EQ(Serials(kMobiles), (std::vector<uint32_t>{8, 7}));
    const uint8_t deletion[] = {0x1D, 0, 0, 0, 7};
    HandleDeleteObjectPacket(deletion);
    EXPECT_TRUE(Serials(kHostile).empty());
    EXPECT_EQ(Serials(kMobiles), (std::vector<uint32_t>{8}));
}

TEST_F(TargetListsTest, ASyncDropsHostilesNoLongerListed) {
    const uint32_t both[] = {7, 8};
    TargetLists::SetHostileSerials(both);
    MobileAt(7, 1, 1);
    MobileAt(8, 1, 0);
    const uint32_t one[] = {8};
    TargetLists::SetHostileSerials(one);
    // SyncHostiles brings the list in line with the new serials. A mobile dropped from it stays in
    // kMobiles, as the last check shows.
    TargetLists::SyncHostiles();
    EXPECT_EQ(Serials(kHostile), (std::vector<uint32_t>{8}));
    TargetLists::SetHostileSerials({});
    TargetLists::SyncHostiles();
    EXPECT_TRUE(Serials(kHostile).empty());
    EXPECT_EQ(Serials(kMobiles).size(), 2u);
}

TEST_F(TargetListsTest, ObjectsEnterUnlessHeavySceneryBloodOrContained) {
    const uint32_t x = WorldFixture::kCentreX + 1, y = WorldFixture::kCentreY;
    world.Item(0x40000001, testkit::kTileApple, x, y);
    world.Item(0x40000002, testkit::kTileHeavy, x, y);                 // weight 200
    world.Item(0x40000003, testkit::kTileHeavy, x, y, 0, 1, 0, 0x20);  // movable flag
    world.Item(0x40000004, kCorpseGraphic, x, y);                      // corpse
    world.Item(0x40000005, testkit::kTileBox, x + 1, y);
    world.Contained(0x40000006, testkit::kTileApple, 0x40000005);
    world.Item(0x40000007, 0x122A, x, y);  // blood
    // The heavy item stays out as 2 and enters as 3 with the movable flag; the corpse enters,
    // while 6 in the box and the blood stay out. The first three are one tile away and the box
    // two, so it comes last.
    EXPECT_EQ(Serials(kObjects),
              (std::vector<uint32_t>{0x40000001, 0x40000003, 0x40000004, 0x40000005}));
    EXPECT_EQ(TargetLists::CategoryOf(nullptr), -1);
    EXPECT_EQ(TargetLists::CategoryOf(g_Player), kMobiles);
    EXPECT_TRUE(Serials(kMobiles).empty()) << "the player is never listed";
}

TEST_F(TargetListsTest, SteppingWrapsAndAOneEntryListDoesNotMove) {
    MobileAt(1, 1, 0);
    EXPECT_TRUE(TargetLists::StepNext(kMobiles)) << "no cursor: the first entry";
    // Stepping from the single entry would wrap onto itself, and that is reported as no move.
    EXPECT_FALSE(TargetLists::StepNext(kMobiles));
    EXPECT_FALSE(TargetLists::StepPrevious(kMobiles));
    EXPECT_EQ(TargetLists::CursorEntry(kMobiles)->serial, 1u);

    MobileAt(2, 2, 0);
    MobileAt(3, 3, 0);
    // The cursor is still on 1 although the list has grown, so one step back wraps to 3 and one
    // forward returns.
    EXPECT_TRUE(TargetLists::StepPrevious(kMobiles));
    EXPECT_EQ(TargetLists::CursorEntry(kMobiles)->serial, 3u) << "from the first to the last";
    EXPECT_TRUE(TargetLists::StepNext(kMobiles));
    EXPECT_EQ(TargetLists::CursorEntry(kMobiles)->serial, 1u);
    EXPECT_FALSE(TargetLists::StepNext(kObjects)) << "an empty list";
}

TEST_F(TargetListsTest, ACurrentTargetThatLeavesTheScreenComesBackWhenItReturns) {
    CMobile* m = MobileAt(5, 2, 0);
    TargetLists::SetCurrent(m);
    ASSERT_EQ(TargetLists::GetCurrentSerial(), 5u);
    ASSERT_NE(GetTargetStatusGump(), nullptr);
    ASSERT_NE(GetTargetReticle(), nullptr);

    const auto at = [](int32_t tx, int32_t ty) {
        return static_cast<uint32_t>(tx) | static_cast<uint32_t>(ty) << 16;
    };
    m->MoveTo(at(WorldFixture::kCentreX + 40, WorldFixture::kCentreY - 40), 0);
    // Add also looks at the current target again: out of view it becomes the previous one and the
    // reticle goes, while the status window stays with serial 0.
    TargetLists::Add(m);
    EXPECT_EQ(TargetLists::GetCurrentSerial(), 0u);
    EXPECT_EQ(TargetLists::GetPreviousSerial(), 5u);
    EXPECT_EQ(GetTargetReticle(), nullptr);
    ASSERT_NE(GetTargetStatusGump(), nullptr);
    EXPECT_EQ(GetTargetStatusGump()->serial, 0u) << "the window greys out";

    m->MoveTo(at(WorldFixture::kCentreX + 1, WorldFixture::kCentreY), 0);
    // Back in view, the remembered mobile becomes current again without another SetCurrent.
    TargetLists::Add(m);
    EXPECT_EQ(TargetLists::GetCurrentSerial(), 5u);
    EXPECT_NE(GetTargetReticle(), nullptr);
}

TEST_F(TargetListsTest, SelectingDropsAVanishedEntryAndClearingForgetsBothTargets) {
    MobileAt(1, 1, 0);
    MobileAt(2, 2, 0);
    TargetLists::SelectEntry(0x999, kMobiles);
    EXPECT_EQ(TargetLists::GetCurrentSerial(), 0u);
    TargetLists::SelectEntry(2, kMobiles);
    EXPECT_EQ(TargetLists::GetCurrentSerial(), 2u);
    EXPECT_EQ(GetTargetStatusGump()->serial, 2u);
    // Unlike a target that leaves the screen, a cleared one is not remembered, and its status
    // window closes.
    TargetLists::ClearCurrent();
    EXPECT_EQ(TargetLists::GetCurrentSerial(), 0u);
    EXPECT_EQ(TargetLists::GetPreviousSerial(), 0u);
    EXPECT_EQ(GetTargetStatusGump(), nullptr);
    EXPECT_EQ(GetTargetReticle(), nullptr);
}

TEST_F(TargetListsTest, SwitchingTheSystemOffClosesTheDisplay) {
    TargetLists::SetCurrent(MobileAt(1, 1, 0));
    // With false first the target is left alone; with true it is cleared and its window closed.
    TargetLists::ResetDisplay(false, false);
    EXPECT_EQ(TargetLists::GetCurrentSerial(), 1u);
    TargetLists::ResetDisplay(true, false);
    EXPECT_EQ(TargetLists::GetCurrentSerial(), 0u);
    EXPECT_EQ(GetTargetStatusGump(), nullptr);
}

TEST_F(TargetListsTest, TheAutomaticAnswerGivesUpAfterAHundredPasses) {
    TargetLists::SetCurrent(MobileAt(1, 1, 0));
    StartTargetWait();
    for (int i = 0; i < 99; ++i) {
        UpdateAutoTarget();
    }
    EXPECT_TRUE(IsAutoTargetPending());
    UpdateAutoTarget();  // the count passes 100 and the wait ends: nothing is up to answer
    EXPECT_FALSE(IsAutoTargetPending());
    BeginTargeting();
    UpdateAutoTarget();
    EXPECT_TRUE(IsTargeting()) << "a later cursor is left to the player";
    EndTargeting();
    EXPECT_TRUE(SentWithId(0x6C).empty());
}

TEST_F(TargetListsTest, TheAutomaticAnswerTargetsTheCurrentMobileOnceTheCursorIsUp) {
    CMobile* m = MobileAt(1, 1, 0);
    TargetLists::SetCurrent(m);
    StartTargetWait();
    // No cursor is up yet, so this pass just waits; the next one, after BeginTargeting, answers
    // and ends both the wait and the cursor.
    UpdateAutoTarget();
    BeginTargeting();
    UpdateAutoTarget();
    EXPECT_FALSE(IsAutoTargetPending());
    EXPECT_FALSE(IsTargeting());
    const auto answers = SentWithId(0x6C);
    ASSERT_EQ(answers.size(), 1u);
    // The serial 1 is followed by x 0x03E9, which is 1001 and one tile from the centre, y 0x03E8,
    // which is 1000, two zero bytes and the body 0x0190, which is 400.
    EXPECT_EQ(answers[0], (Bytes{0x6C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0x03, 0xE9, 0x03, 0xE8, 0, 0,
                                 0x01, 0x90}));
}

}  // namespace
}  // namespace view_test
