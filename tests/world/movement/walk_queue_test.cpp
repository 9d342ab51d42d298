// The walk queue's protocol with the server: the move requests sent (golden bytes), sequence
// numbers, fast-walk keys, acknowledgements, rejections, server moves and resynchronisation.
#include <gtest/gtest.h>

#include <vector>

#include "gump/core/gump_system.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "platform/input_state.h"
#include "testkit/terrain_scene.h"
#include "windows/character/items/container_gump.h"
#include "world/movement/step_animation.h"
#include "world/movement/walking.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/terrain/terrain_view.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A scene with the player at (20, 20) facing north, and a game connection recording what is
// sent.
class WalkQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The player's cell is the top left one, with a wall directly east at (21, 20) and open
        // ground to the south. Tests use the wall for refused steps and the south for moves.
        scene.Picture(20, 20, {".#", "..", ".."});
        scene.Enter(20, 20);
        g_Player->direction = 0;
        CreateGameConnection();
        SetGamePhase(true);
        platform::SetPointerPosition(0, 0);
    }
    void TearDown() override { ShutdownConnections(); }

    // Copies everything sent since the connection was made; nothing is taken out. Tests therefore
    // compare the whole history or remember the size before a request.
    Bytes Sent() const {
        auto q = GetCurrentConnection()->SendQueue();
        return {q.begin(), q.end()};
    }
    // The expected move request: seven bytes, with the key's highest byte first. The direction
    // byte also carries the running bit 0x80, so running south is 0x84. The totals in multiples of
    // 7 below count these requests.
    static Bytes Move(uint8_t direction, uint8_t sequence, uint32_t key = 0) {
        return {0x02,
                direction,
                sequence,
                static_cast<uint8_t>(key >> 24),
                static_cast<uint8_t>(key >> 16),
                static_cast<uint8_t>(key >> 8),
                static_cast<uint8_t>(key)};
    }
    static Bytes Cat(std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    }

    // A member rather than a local, so the world exists before SetUp enters it and until after
    // TearDown has closed the connection.
    testkit::TerrainScene scene;
    // Refers to the live queue, so each read sees the effect of the call before it.
    const WalkQueue& queue = GetWalkQueue();
};

constexpr int32_t kScreenSouth = 5;  // world direction 4
constexpr int32_t kScreenEast = 3;   // world direction 2
constexpr int32_t kScreenNorth = 1;  // world direction 0

TEST_F(WalkQueueTest, RequestsCarrySequenceRunningBitAndFastWalkKeys) {
    // Empty slots are passed over: the first request takes 0x11223344, the second 0x55, and the
    // third finds no key left and sends 0.
    g_Player->walkKeys = {0, 0x11223344, 0, 0x55, 0};
    RequestWalk(kScreenSouth, 0);  // a turn: facing north
    RequestWalk(kScreenSouth, 1);  // the move
    RequestWalk(kScreenSouth, 0);
    EXPECT_EQ(Sent(), Cat({Move(4, 0, 0x11223344), Move(0x84, 1, 0x55), Move(4, 2, 0)}));
    ASSERT_EQ(queue.length, 3);
    EXPECT_FALSE(queue.steps[0].IsMove());
    EXPECT_TRUE(queue.steps[1].IsMove());
    EXPECT_EQ(queue.sentCount, 3);
    EXPECT_TRUE(HasUnacknowledgedSteps());
    // The turn adds nothing and the two moves add one cell each: 20 + 2 = 22.
    EXPECT_EQ(GetPredictedPosition().y, 22);
    EXPECT_EQ(GetViewCentre().y, 20);  // only the server moves the confirmed centre
}

TEST_F(WalkQueueTest, LowStaminaAndTheNoRunningModeWalk) {
    // The plus signs turn the lambdas into plain function pointers; without them the two would
    // have different types and could not share one list.
    for (auto setUp : {+[] { g_Player->stamina = 1; }, +[] { g_Player->walkFlags = 0x02; }}) {
        // Starts each pass from a fresh queue, so that the request of the previous pass has no
        // part in this one.
        ApplyWalkReject(-1, 0, 0, 0);
        const size_t before = Sent().size();
        setUp();
        RequestWalk(kScreenNorth, 1);
        ASSERT_EQ(Sent().size(), before + 7);
        // The byte after the packet's first is the direction: north with no 0x80, although running
        // was asked for.
        EXPECT_EQ(Sent()[before + 1], 0x00);
        g_Player->stamina = 50;
        g_Player->walkFlags = 0;
    }
}

TEST_F(WalkQueueTest, AFifthRequestIsIgnored) {
    for (int i = 0; i < 5; ++i)
        RequestWalk(kScreenSouth, 0);
    // The queue holds four steps, here one turn and three moves. Nothing is drawn or acknowledged,
    // so no place becomes free and the fifth request neither queues nor sends.
    EXPECT_EQ(queue.length, 4);
    EXPECT_EQ(Sent().size(), 4u * 7);
}

TEST_F(WalkQueueTest, ATurnIntoABlockedCellIsStillSent) {
    // Only a step in the direction already faced has to fit into the next cell; a change of facing
    // is accepted whatever stands there.
    RequestWalk(kScreenEast, 0);  // the wall is east: facing north, this is a turn
    ASSERT_EQ(queue.length, 1);
    EXPECT_EQ(queue.steps[0].direction, 2);
    EXPECT_FALSE(queue.steps[0].IsMove());
    EXPECT_EQ(Sent(), Move(2, 0));
    RequestWalk(kScreenEast, 0);  // facing the wall now: refused
    EXPECT_EQ(queue.length, 1);
}

TEST_F(WalkQueueTest, SequencesRunFromZeroToTwoFiftyFiveThenFromOne) {
    std::vector<uint8_t> sequences;
    for (int i = 0; i < 258; ++i) {
        const size_t at = Sent().size();
        // South and north alternate, starting from a player facing north, so each request is a
        // turn. A turn is drawn in one frame, so one acknowledgement and one AnimatePlayerStep
        // empty the queue before the next pass.
        RequestWalk(i % 2 ? kScreenNorth : kScreenSouth, 0);  // turns in place
        ASSERT_EQ(Sent().size(), at + 7) << i;
        sequences.push_back(Sent()[at + 2]);
        AcknowledgeWalk(sequences.back());
        AnimatePlayerStep();
        ASSERT_EQ(queue.length, 0) << i;
    }
    EXPECT_EQ(sequences[0], 0);
    EXPECT_EQ(sequences[1], 1);
    EXPECT_EQ(sequences[255], 255);
    // After 255 the count goes on with 1. Sequence 0 is left to the first request and to the first
    // one after a rejection.
    EXPECT_EQ(sequences[256], 1);
    EXPECT_EQ(sequences[257], 2);
    EXPECT_FALSE(queue.blocked);
}

TEST_F(WalkQueueTest, AcknowledgedMovesMoveTheConfirmedCentre) {
    g_Player->direction = 4;
    RequestWalk(kScreenSouth, 0);
    RequestWalk(kScreenSouth, 0);
    // Each acknowledgement moves the confirmed centre by its own step, in whatever order they
    // arrive: 20 to 21 here, then 22. sentCount falls with it, as it counts the steps still
    // unanswered.
    AcknowledgeWalk(1);  // the second first: both wait to be drawn, so both are only marked
    EXPECT_EQ(GetViewCentre().y, 21);
    EXPECT_EQ(queue.steps[1].acknowledged, 1u);
    EXPECT_EQ(queue.sentCount, 1);
    AcknowledgeWalk(0);
    EXPECT_EQ(GetViewCentre().y, 22);
    EXPECT_EQ(GetPredictedPosition().y, 22);
    EXPECT_FALSE(queue.blocked);
}

TEST_F(WalkQueueTest, AnUnmatchedAcknowledgementResynchronisesOnceAndBlocks) {
    RequestWalk(kScreenSouth, 0);
    // The only sequence sent is 0, so 9 matches no step. The queue is emptied and blocked, and a
    // resynchronisation request goes out.
    AcknowledgeWalk(9);
    const Bytes resync = {0x22, 0x00, 0x00};
    EXPECT_EQ(Sent(), Cat({Move(4, 0), resync}));
    EXPECT_TRUE(queue.blocked);
    EXPECT_EQ(queue.length, 0);
    RequestWalk(kScreenSouth, 0);
    AcknowledgeWalk(7);
    EXPECT_EQ(Sent(), Cat({Move(4, 0), resync}));  // refused, and no second resync
    // A rejection puts the player where the server says and unblocks; the latch stays until the
    // player update.
    ApplyWalkReject(3, 25, 26, 4);
    EXPECT_FALSE(queue.blocked);
    EXPECT_EQ(GetViewCentre().x, 25);
    EXPECT_EQ(GetViewCentreZ(), 4);
    EXPECT_EQ(g_Player->x, 25);
    EXPECT_EQ(g_Player->y, 26);
    EXPECT_EQ(queue.sentCount, 0);
    RequestWalk(kScreenSouth, 0);
    // The last request starts 7 bytes from the end, and its sequence is the third byte, hence 5
    // from the end.
    EXPECT_EQ(Sent()[Sent().size() - 5], 0);  // sequence 0 again after the rejection
    AcknowledgeWalk(200);
    EXPECT_EQ(Sent().size(), 7u + 3 + 7);  // the latch is still set
    // Both calls are needed for another resynchronisation: this one releases the latch, and the
    // rejection after it lifts the block left by the acknowledgement of 200.
    ClearWalkResync();
    ApplyWalkReject(-1, 0, 0, 0);
    AcknowledgeWalk(200);
    EXPECT_EQ(Sent().size(), 7u + 3 + 7 + 3);
}

TEST_F(WalkQueueTest, AServerMoveIsAppliedAtOnceAndBlocksAFullQueue) {
    g_Player->direction = 4;
    // A move ordered by the server sends nothing and enters the queue already acknowledged; it
    // stays there only to be drawn, yet takes one of the four places.
    ServerMovePlayer(4);
    EXPECT_EQ(GetViewCentre().y, 21);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(queue.length, 1);
    EXPECT_EQ(queue.steps[0].acknowledged, 1u);
    for (int i = 0; i < 3; ++i)
        RequestWalk(kScreenSouth, 0);
    ASSERT_EQ(queue.length, 4);
    // With no place left the move cannot be queued, so the walk is blocked and a resynchronisation
    // is requested. Requests stay refused until the rejection below.
    ServerMovePlayer(4);
    EXPECT_TRUE(queue.blocked);
    const Bytes sent = Sent();
    EXPECT_EQ(Bytes(sent.end() - 3, sent.end()), (Bytes{0x22, 0, 0}));
    RequestWalk(kScreenSouth, 0);
    EXPECT_EQ(Sent().size(), 3u * 7 + 3);
    ApplyWalkReject(1, 20, 20, 0);
    RequestWalk(kScreenSouth, 0);
    EXPECT_EQ(Sent().size(), 3u * 7 + 3 + 7);
}

TEST_F(WalkQueueTest, AutoRepeatedKeysWaitForTheDrawnStep) {
    RequestKeyboardWalk(kScreenSouth, 0);
    // Bit 30 marks a key message repeated by holding the key. Such a repeat is dropped while a
    // step waits to be drawn, whereas the fresh press after it is queued at once.
    RequestKeyboardWalk(kScreenSouth, 1u << 30);  // the turn has not been drawn yet
    EXPECT_EQ(queue.length, 1);
    RequestKeyboardWalk(kScreenSouth, 0);
    EXPECT_EQ(queue.length, 2);
    platform::SetKeyDown(platform::kVkControl, true);
    RequestKeyboardWalk(kScreenSouth, 0);
    platform::SetKeyDown(platform::kVkControl, false);
    // Index 15 is the direction byte of the third request, two packets of 7 plus 1. Control held
    // down made it a running step.
    EXPECT_EQ(Sent()[3 * 7 - 6], 0x84);
}

TEST_F(WalkQueueTest, NoConnectionNoStep) {
    ShutdownConnections();
    RequestWalk(kScreenSouth, 0);
    EXPECT_EQ(queue.length, 0);
    CreateGameConnection();
}

TEST_F(WalkQueueTest, AStepClosesTheBankAndContainersOutOfReach) {
    // Measured from (20, 20) by the larger axis distance, the near box is 3 away and keeps its
    // window, while the far box at 4 loses it. The bank closes although it lies in the player's
    // own cell, because it is on layer 29.
    CItem* nearBox = scene.Item(0x40000001, testkit::kItemCrate, 19, 23);
    CItem* farBox = scene.Item(0x40000002, testkit::kItemCrate, 20, 16);
    CItem* bank = scene.Item(0x40000003, testkit::kItemCrate, 20, 20);
    ASSERT_TRUE(nearBox && farBox && bank);
    g_Player->layers[29] = bank;
    for (CItem* owner : {nearBox, farBox, bank}) {
        auto* window = new CContainerGump(0, 0, nullptr, owner, 1, 10, 10, 60, 0);
        // Linking without a parent puts the window among the top-level ones, where the loop below
        // looks for it.
        window->Link(nullptr);
    }
    g_Player->direction = 4;
    RequestWalk(kScreenSouth, 0);  // the centre is still (20, 20): the far box is 4 away
    std::vector<const CItem*> open;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling)
        open.push_back(g->owner);
    EXPECT_EQ(open, (std::vector<const CItem*>{nearBox}));
    g_Player->layers[29] = nullptr;
    // Deleting a window takes it off the list, so the loop reads the head again each time instead
    // of following a pointer inside a deleted window.
    for (CGump* g = GetTopLevelGumps(); g; g = GetTopLevelGumps())
        delete g;
}

}  // namespace
