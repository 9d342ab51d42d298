// Bodies in the real world view: tall creatures and corpses drawn through their slices over the
// cells in front, and the walking player held still on the screen while the world scrolls under
// it (its pixels, its pick and its light), each frame drawn by the render pass.
#include <gtest/gtest.h>

#include <vector>

#include "app/data/body_tables.h"
#include "chat/help/help_queue.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/hues.h"
#include "gfx/effects/effects.h"
#include "gfx/effects/missile_gump.h"
#include "gfx/world/anim_frames.h"
#include "gfx/world/item_drawing.h"
#include "gfx/world/lighting.h"
#include "gfx/world/sit_pose.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_frame.h"
#include "gump/core/input_routing.h"
#include "net/handlers/small_packets.h"
#include "net/handlers/status_flag_packets.h"
#include "net/login/login_flow.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/packet_dispatch.h"
#include "platform/input_state.h"
#include "testkit/body_files.h"
#include "testkit/hues_writer.h"
#include "testkit/login_packet_writer.h"
#include "testkit/small_packet_writer.h"
#include "testkit/world_scene.h"
#include "world/movement/step_animation.h"
#include "world/movement/walking.h"
#include "world/objects/item.h"
#include "world/objects/land_tile.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_lists.h"
#include "world/view/world_view_gump.h"

namespace {

constexpr int16_t kCx = testkit::WorldScene::kCentreX;
constexpr int16_t kCy = testkit::WorldScene::kCentreY;
constexpr int32_t kW = 640, kH = 480;

class BodiesInTheView : public ::testing::Test {
protected:
    void SetUp() override {
        // Flat grass under the whole grid window.
        const int32_t x0 = GetGridCornerX(), y0 = GetGridCornerY();
        for (int32_t y = y0; y < y0 + kGridSize; ++y)
            for (int32_t x = x0; x < x0 + kGridSize; ++x)
                CreateLandTile(testkit::kSceneGrass, static_cast<int16_t>(x),
                               static_cast<int16_t>(y), 0)
                    ->InsertIntoGrid();
        ASSERT_TRUE(GetBodyInfoTable().Load());
        // Items show only while there is a player; it stands outside the grid until placed.
        CreatePlayerMobile();
        g_Player->graphic = testkit::kSceneHumanBody;
    }
    void TearDown() override {
        if (g_Player)
            g_Player->RemoveFromGrid();
        DestroyPlayerMobile();
        ClearWorldGrid();
        GetBodyInfoTable().Clear();
    }
    // The screen point of a tile's foot at height 0.
    static int32_t FootX(int16_t x, int16_t y) {
        return (x - y + GetColumnBias()) * 22 + 1 - GetScrollX();
    }
    static int32_t FootY(int16_t x, int16_t y) { return (x + y) * 22 + 20 - GetScrollY(); }
    static size_t Count(const std::vector<uint16_t>& view, uint16_t colour) {
        size_t n = 0;
        for (uint16_t p : view)
            n += p == colour ? 1 : 0;
        return n;
    }
    static size_t Differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            n += a[i] != b[i] ? 1 : 0;
        return n;
    }
    static uint16_t At(const std::vector<uint16_t>& view, int32_t x, int32_t y) {
        return view[static_cast<size_t>(y * kW + x)];
    }
    // A person standing two cells east of the centre, facing south, not yet in the grid.
    static CMobile* StandingPerson(uint32_t serial) {
        auto* m = new CMobile(serial, testkit::kSceneHumanBody, 0);
        m->x = kCx + 2;
        m->y = kCy;
        m->direction = 4;
        m->standing = 1;
        m->detached = 0;
        return m;
    }

    testkit::WorldScene scene{kW, kH};
};

// A creature or a corpse whose frame reaches 60 rows (two bands) below its foot, with a tall
// static standing in the cell in front: the rows below the foot line are drawn by the slices
// over the side cells' ground, the static in front still covers the body, and frames drawn
// through dirty rectangles under scrolls and moves equal a whole redraw.
TEST_F(BodiesInTheView, TallBodiesAreDrawnBelowTheirFootLineThroughTheirSlices) {
    struct Case {
        const char* name;
        bool corpse;
        uint16_t above, below;
    } cases[] = {
        {"creature", false, testkit::kSceneTallCreatureAbove, testkit::kSceneTallCreatureBelow},
        {"corpse", true, testkit::kSceneTallCorpseAbove, testkit::kSceneTallCorpseBelow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawObject* body = nullptr;
        if (c.corpse) {
            auto* corpse = new CCorpse(0x40000100, kCorpseGraphic);
            corpse->amount = testkit::kSceneTallCreatureBody;
            corpse->direction = 4;
            body = corpse;
        } else {
            auto* m = new CMobile(0x100, testkit::kSceneTallCreatureBody, 0);
            m->direction = 4;
            m->standing = 1;
            m->detached = 0;
            body = m;
        }
        body->x = kCx;
        body->y = kCy;
        body->InsertIntoGrid();
        ASSERT_NE(body->sliceList, nullptr) << "the body reaches below its foot";
        testkit::CSceneStatic* front = scene.AddStatic(kCx + 1, kCy + 1, 0, 2);
        const std::vector<uint16_t> view = scene.FullRedraw();
        const int32_t fx = FootX(kCx, kCy), fy = FootY(kCx, kCy);
        EXPECT_EQ(At(view, fx + 15, fy - 30), c.above);
        // Below the foot line, over the ground of the cells beside the body's.
        EXPECT_EQ(At(view, fx - 18, fy + 10), c.below);
        EXPECT_EQ(At(view, fx + 17, fy + 10), c.below);
        EXPECT_GT(Count(view, c.below), 400u);
        // The static in front covers the body above its foot.
        EXPECT_NE(At(view, fx - 8, fy - 10), c.above);
        EXPECT_EQ(At(view, fx - 8, fy - 10) & 0xFC00, 0x0C00);
        // Scrolled by the rows of a step and moved a cell: the dirty frames are a whole redraw.
        for (int i = 0; i < 6; ++i) {
            scene.Scroll(i % 2 ? -22 : 11, i % 3 ? 11 : -22);
            RenderDirtyRegions();
            if (i == 2) {
                scene.Move(body, kCx + 1, kCy, 0);
                RenderDirtyRegions();
            }
        }
        ASSERT_NE(GetCircularStart(), 0);
        const std::vector<uint16_t> incremental = scene.ViewPixels();
        EXPECT_GT(Count(incremental, c.below), 400u);
        EXPECT_EQ(Differing(incremental, scene.FullRedraw()), 0u);
        body->RemoveFromGrid();
        delete body;
        front->RemoveFromGrid();
        RenderDirtyRegions();
    }
}

// Pixels of the scene's shortest static art (30 x 20, a 3-column gap in each row), which the
// effects on a mobile show.
size_t CountEffectArt(const std::vector<uint16_t>& view) {
    size_t n = 0;
    for (uint16_t p : view)
        n += (p & 0xFC00) == 0x0400 ? 1 : 0;
    return n;
}

// An effect the server fixes on a mobile is drawn by the mobile, centred on it, in the frames
// the render pass draws: it appears, follows the mobile to another cell, and goes when its
// lifetime ends, each dirty-rectangle frame equal to a whole redraw.
TEST_F(BodiesInTheView, AnEffectOnAMobileIsDrawnWithItAndGoesWithIt) {
    // The tall creature: its rectangle holds every pixel it draws (a person's shadow reaches a
    // column past its rectangle), and the effect's lower rows are drawn through its slices.
    auto* m = new CMobile(0x300, testkit::kSceneTallCreatureBody, 0);
    m->x = kCx;
    m->y = kCy;
    m->direction = 4;
    m->standing = 1;
    m->detached = 0;
    m->InsertIntoGrid();
    const std::vector<uint16_t> plain = scene.FullRedraw();
    ASSERT_EQ(CountEffectArt(plain), 0u);
    EffectRequest r;
    r.type = kObjectEffect;
    r.source = m;
    r.graphic = testkit::kSceneStaticArt[0];
    r.parameters = {10, 4, 0, 0, 0, 0};  // speed 10, lifetime 4 ticks
    CreateEffectFromPacket(r);
    ASSERT_NE(m->attachedEffects, nullptr);
    RenderDirtyRegions();
    const size_t art = 27 * 20;
    EXPECT_EQ(CountEffectArt(scene.ViewPixels()), art);
    // Centred on the body's rectangle: the art's middle pixel (15, 10) at its centre.
    const int32_t cx = ((m->left + m->right) >> 1) - GetScrollX();
    const int32_t cy = ((m->top + m->bottom) >> 1) - GetScrollY();
    EXPECT_EQ(At(scene.ViewPixels(), cx, cy), (0x0400 + 10 * 3 + 15) | 1);
    EXPECT_EQ(Differing(scene.ViewPixels(), scene.FullRedraw()), 0u);
    // Moved a cell, the effect moves with it.
    scene.Move(m, kCx + 1, kCy, 0);
    RenderDirtyRegions();
    const std::vector<uint16_t> moved = scene.ViewPixels();
    EXPECT_EQ(CountEffectArt(moved), art);
    EXPECT_EQ(At(moved, cx + 22, cy + 22), (0x0400 + 10 * 3 + 15) | 1);
    EXPECT_EQ(Differing(moved, scene.FullRedraw()), 0u);
    // Its lifetime over, it is gone from the view and from the mobile.
    for (int tick = 0; tick < 4; ++tick)
        UpdateGumps();
    EXPECT_EQ(m->attachedEffects, nullptr);
    RenderDirtyRegions();
    EXPECT_EQ(CountEffectArt(scene.ViewPixels()), 0u);
    EXPECT_EQ(Differing(scene.ViewPixels(), scene.FullRedraw()), 0u);
    m->RemoveFromGrid();
    delete m;
}

// The screen column of the player's leftmost body pixel on the row given.
int32_t PlayerLeft(const std::vector<uint16_t>& view, int32_t row) {
    for (int32_t x = 0; x < kW; ++x) {
        const uint16_t p = view[static_cast<size_t>(row * kW + x)];
        if (p > 0x1000 && p <= 0x1040)
            return x;
    }
    return -1;
}

class WalkingPlayer : public BodiesInTheView {
protected:
    void SetUp() override {
        BodiesInTheView::SetUp();
        ResetWalkQueue();
        g_Player->x = kCx;
        g_Player->y = kCy;
        g_Player->direction = 2;
        g_Player->standing = 1;
        g_Player->detached = 0;
        UpdatePlayerStepPosition();
        g_Player->InsertIntoGrid();
    }
    void TearDown() override {
        ResetWalkQueue();
        BodiesInTheView::TearDown();
    }
    // Queues one step east, acknowledged, for the step animation to play.
    static void QueueStepEast() {
        WalkQueue& q = GetWalkQueue();
        q.steps[0] = CWalkStep{};
        q.steps[0].direction = q.steps[0].previousDirection = 2;
        q.steps[0].acknowledged = 1;
        q.length = 1;
        q.animatedIndex = 0;
    }
};

// Over an east step the view scrolls under the player: each frame of the step, drawn through
// dirty rectangles, shows the player at the same screen place, picks it there and centres its
// worn light there.
TEST_F(WalkingPlayer, StaysStillOnTheScreenOverAStep) {
    const std::vector<uint16_t> start = scene.FullRedraw();
    const int32_t row = FootY(kCx, kCy) - 30;
    const int32_t left = PlayerLeft(start, row);
    ASSERT_GT(left, 0);
    QueueStepEast();
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        AnimatePlayerStep();
        ASSERT_TRUE(IsPlayerStepInProgress());
        RenderDirtyRegions();
        EXPECT_EQ(PlayerLeft(scene.ViewPixels(), row), left);
        // Its right edge is picked where it was before the step.
        EXPECT_EQ(PickWorldObject(left + 22, row), g_Player);
        EXPECT_NE(PickWorldObject(left - 3, row), g_Player);
    }
}

// The player's rectangle holds every pixel it and its shadow draw: moved to the next cell, it
// leaves nothing behind in the dirty-rectangle frame.
TEST_F(WalkingPlayer, AMovedPlayerLeavesNoPixelBehind) {
    scene.FullRedraw();
    scene.Move(g_Player, kCx + 1, kCy, 0);
    RenderDirtyRegions();
    const std::vector<uint16_t> incremental = scene.ViewPixels();
    EXPECT_EQ(Differing(incremental, scene.FullRedraw()), 0u);
}

// Its worn light, in the night, stays centred on it, in dirty-rectangle frames as in a whole
// redraw.
TEST_F(WalkingPlayer, ItsWornLightStaysCentredOnItOverAStep) {
    OpenLightFiles();
    CItem* torch = CreateItem(0x40000200, testkit::kSceneLightGraphic, 0);
    torch->direction = 0;
    torch->EquipOnMobile(g_Player, 2);
    SetOverallLight(31);
    // The pool's lit columns on the row of its centre.
    auto litSpan = [](const std::vector<uint16_t>& view, int32_t row) {
        int32_t first = -1, last = -1;
        for (int32_t x = 0; x < kW; ++x)
            if (view[static_cast<size_t>(row * kW + x)] != 0) {
                first = first < 0 ? x : first;
                last = x;
            }
        return std::pair{first, last};
    };
    const int32_t row = FootY(kCx, kCy) - 2;
    const auto start = litSpan(scene.FullRedraw(), row);
    ASSERT_GT(start.first, 0);
    QueueStepEast();
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        AnimatePlayerStep();
        // The frame the render pass draws over the scrolled view: the pool neither scrolls
        // away with the world nor leaves its old pixels behind.
        RenderDirtyRegions();
        const std::vector<uint16_t> incremental = scene.ViewPixels();
        EXPECT_EQ(litSpan(incremental, row), start);
        EXPECT_EQ(Differing(incremental, scene.FullRedraw()), 0u);
    }
    SetOverallLight(0);
    g_Player->layers[2] = nullptr;
    GetWorldLists().light.Remove(torch);
    torch->container = nullptr;
    torch->Destroy();
    CloseLightFiles();
}

// The server plays the player's own death (0xAF): the player falls under its own serial, the
// corpse waits undrawn in the frames of the fall and shows once it is over, and the player object
// stays the one the server goes on addressing: its ghost arrives by the player update.
TEST_F(WalkingPlayer, ItsOwnDeathShowsTheCorpseAfterTheFallAndKeepsThePlayer) {
    constexpr uint32_t kSerial = 0x1234, kCorpseSerial = 0x40000100;
    constexpr uint16_t kGhostBody = 402;
    g_Player->SetSerial(kSerial);
    CPlayerMobile* const player = g_Player;
    auto* corpse = new CCorpse(kCorpseSerial, kCorpseGraphic);
    corpse->amount = testkit::kSceneTallCreatureBody;
    corpse->direction = 4;
    corpse->x = kCx + 2;
    corpse->y = kCy;
    corpse->InsertIntoGrid();
    auto dispatch = [](const std::vector<uint8_t>& packet) {
        FindPacketHandler(packet[0])(packet);
    };
    dispatch(testkit::DeathAnimationPacket(kSerial, kCorpseSerial, 0));
    EXPECT_EQ(player->serial, kSerial);
    EXPECT_EQ(FindObjectBySerial(kSerial), player);
    EXPECT_TRUE(IsInDeathAnimation(kCorpseSerial, 0));
    ASSERT_TRUE(IsAnimatedObject(player)) << "the fall plays";
    int frames = 0;
    while (IsAnimatedObject(player) && frames < 100) {
        RenderDirtyRegions();
        EXPECT_EQ(Count(scene.ViewPixels(), testkit::kSceneTallCorpseBelow), 0u)
            << "the corpse shows during the fall, frame " << frames;
        UpdateAnimatedObjects();
        ++frames;
    }
    EXPECT_EQ(frames, 10) << "five frames, two updates each";
    ASSERT_EQ(g_Player, player);
    EXPECT_EQ(player->serial, kSerial);
    EXPECT_EQ(player->dying, 0);
    EXPECT_EQ(GetDyingMobileCount(), 0);
    EXPECT_EQ(FindObjectBySerial(kCorpseSerial), corpse);
    RenderDirtyRegions();
    const std::vector<uint16_t> after = scene.ViewPixels();
    EXPECT_GT(Count(after, testkit::kSceneTallCorpseBelow), 400u) << "the corpse shows";
    EXPECT_EQ(Differing(after, scene.FullRedraw()), 0u);

    dispatch(testkit::PlayerUpdatePacket(kSerial, kGhostBody, 0, 0, static_cast<uint16_t>(kCx),
                                         static_cast<uint16_t>(kCy), 2, 0));
    EXPECT_EQ(player->graphic, kGhostBody);
    EXPECT_TRUE(player->IsDead());
    corpse->RemoveFromGrid();
    delete corpse;
}

}  // namespace

namespace {

// Hue n paints every shade as kMarkBase + n, so that a frame shows which hue drew a body.
constexpr uint16_t kMarkBase = 0x6800;
constexpr uint16_t Painted(int32_t hue) {
    return static_cast<uint16_t>(kMarkBase + hue);
}
// Items are highlighted in hue record 53.
constexpr int32_t kHighlightRecord = 53;

class HighlightsInTheView : public BodiesInTheView {
protected:
    void SetUp() override {
        BodiesInTheView::SetUp();
        std::vector<testkit::HueRecord> records(kHueCount);
        for (size_t i = 0; i < records.size(); ++i)
            records[i].colours.fill(Painted(static_cast<int32_t>(i + 1)));
        ASSERT_TRUE(LoadHuesFrom(testkit::WriteHues(records)));
        g_Player->x = kCx;
        g_Player->y = kCy;
        g_Player->InsertIntoGrid();
        CreateWorldViewGump();
        view = static_cast<CWorldViewGump*>(GetWorldViewGump());
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        delete view;
        HelpQueueCustomerSerial = 0;
        SetCurrentCombatantSerial(0);
        if (shard) {
            SetServicedShard(nullptr);
            RemoveShardEntry(shard);
        }
        ResetHues();
        BodiesInTheView::TearDown();
    }
    // The pointer moved to a point of the world view, seen by the next tick's hover update.
    void HoverAt(int32_t x, int32_t y) {
        platform::SetPointerPosition(view->x + x, view->y + y);
        SetMousePosition(view->x + x, view->y + y);
        UpdateMouseHover();
    }
    // The view drawn by the render pass after a change.
    std::vector<uint16_t> Frame() {
        RenderDirtyRegions();
        return scene.ViewPixels();
    }

    CWorldViewGump* view = nullptr;
    CShardEntry* shard = nullptr;
};

// A person two cells east of the player is drawn in its notoriety hue while it is the current
// combatant or, in war mode, under the world view's cursor; in hue 8 while the shard marks it,
// 368 while it is also the help customer shown, 53 for the customer alone; the marks stay on it
// while the player is dead. The movable item under the cursor is drawn in the highlight record.
TEST_F(HighlightsInTheView, MobilesAndItemsShowTheirHighlightAndMarkHues) {
    CMobile* m = StandingPerson(0x200);
    m->notoriety = 3;
    m->InsertIntoGrid();
    const int32_t notoriety = GetNotorietyHue(m);
    ASSERT_NE(notoriety, 0);
    EXPECT_EQ(Count(Frame(), Painted(notoriety)), 0u);
    // The current combatant, by the server's packet, and no longer once it names nobody.
    const uint8_t combatant[] = {0xAA, 0x00, 0x00, 0x02, 0x00};
    HandleCurrentCombatantPacket(combatant);
    const size_t body = Count(Frame(), Painted(notoriety));
    ASSERT_GT(body, 20u);
    const uint8_t nobody[] = {0xAA, 0, 0, 0, 0};
    HandleCurrentCombatantPacket(nobody);
    EXPECT_EQ(Count(Frame(), Painted(notoriety)), 0u);
    // Under the cursor in war mode: the world view keeps it and the frame shows it.
    const int32_t px = FootX(kCx + 2, kCy), py = FootY(kCx + 2, kCy) - 10;
    g_Player->warMode = 1;
    HoverAt(px, py);
    ASSERT_EQ(view->highlightedSerial, m->serial);
    EXPECT_EQ(Count(Frame(), Painted(notoriety)), body);
    g_Player->warMode = 0;
    HoverAt(0, 0);
    scene.Move(m, kCx + 2, kCy, 0);
    EXPECT_EQ(Count(Frame(), Painted(notoriety)), 0u);
    // Marked in the current shard record, by the server's packet, then the help customer too.
    auto entry = std::make_unique<CShardEntry>();
    entry->connection = GetCurrentConnection();
    shard = AppendShardEntry(std::move(entry));
    SetServicedShard(shard);
    const uint8_t mark[] = {0xC4, 0x00, 0x00, 0x02, 0x00, 0x01};
    HandleMarkedObjectPacket(mark);
    EXPECT_EQ(Count(Frame(), Painted(8)), body);
    HelpQueueCustomerSerial = m->serial;
    scene.Move(m, kCx + 2, kCy, 0);
    EXPECT_EQ(Count(Frame(), Painted(368)), body);
    const uint8_t unmark[] = {0xC4, 0x00, 0x00, 0x02, 0x00, 0x00};
    HandleMarkedObjectPacket(unmark);
    EXPECT_EQ(Count(Frame(), Painted(53)), body);
    // A dead player sees the others grey, but the marked customer keeps its hue.
    g_Player->dead = 1;
    scene.Move(m, kCx + 2, kCy, 0);
    EXPECT_EQ(Count(Frame(), Painted(53)), body);
    g_Player->dead = 0;
    HelpQueueCustomerSerial = 0;
    scene.Move(m, kCx + 2, kCy, 0);
    // A movable item under the cursor is outlined in the highlight record.
    CItem* box = CreateItem(0x40000300, testkit::kSceneStaticArt[1], 0);
    box->x = kCx - 2;
    box->y = kCy;
    box->InsertIntoGrid();
    const std::vector<uint16_t> plain = Frame();
    EXPECT_EQ(Count(plain, Painted(kHighlightRecord + 1)), 0u);
    HoverAt(((box->left + box->right) >> 1) - GetScrollX(),
            ((box->top + box->bottom) >> 1) - GetScrollY());
    ASSERT_EQ(view->outlinedSerial, box->serial);
    EXPECT_GT(Count(Frame(), Painted(kHighlightRecord + 1)), 100u);
    EXPECT_EQ(Differing(scene.ViewPixels(), scene.FullRedraw()), 0u);
    HoverAt(0, 0);
    EXPECT_EQ(Count(Frame(), Painted(kHighlightRecord + 1)), 0u);
    box->RemoveFromGrid();
    box->Destroy();
    m->RemoveFromGrid();
    delete m;
}

// A person seated on a chair is drawn as the seated figure, and takes the same highlight: the
// combatant in its notoriety hue, the help customer in 53, and neither once they name another.
TEST_F(HighlightsInTheView, ASeatedFigureShowsItsHighlightAndMarkHues) {
    CItem* chair = CreateItem(0x40000310, 2862, 0);
    chair->x = kCx + 2;
    chair->y = kCy;
    chair->InsertIntoGrid();
    CMobile* m = StandingPerson(0x210);
    m->notoriety = 3;
    m->InsertIntoGrid();
    ASSERT_TRUE(m->IsOnChair());
    const int32_t notoriety = GetNotorietyHue(m);
    const uint64_t warps = GetSeatedWarpCount();
    EXPECT_EQ(Count(Frame(), Painted(notoriety)), 0u);
    EXPECT_GT(GetSeatedWarpCount(), warps) << "the frame draws the seated figure";
    const uint8_t combatant[] = {0xAA, 0x00, 0x00, 0x02, 0x10};
    HandleCurrentCombatantPacket(combatant);
    const size_t body = Count(Frame(), Painted(notoriety));
    EXPECT_GT(body, 20u);
    const uint8_t nobody[] = {0xAA, 0, 0, 0, 0};
    HandleCurrentCombatantPacket(nobody);
    EXPECT_EQ(Count(Frame(), Painted(notoriety)), 0u);
    HelpQueueCustomerSerial = m->serial;
    scene.Move(m, kCx + 2, kCy, 0);
    EXPECT_EQ(Count(Frame(), Painted(53)), body);
    HelpQueueCustomerSerial = 0;
    scene.Move(m, kCx + 2, kCy, 0);
    EXPECT_EQ(Count(Frame(), Painted(53)), 0u);
    EXPECT_EQ(Differing(scene.ViewPixels(), scene.FullRedraw()), 0u);
    m->RemoveFromGrid();
    delete m;
    chair->RemoveFromGrid();
    chair->Destroy();
}

}  // namespace

namespace {

// Pixels of the layer-13 item's colours (0x2800 and up, below the next layer's 0x2C00).
size_t CountLayer13(const std::vector<uint16_t>& view) {
    size_t n = 0;
    for (uint16_t p : view)
        n += p > 0x2800 && p < 0x2C00 ? 1 : 0;
    return n;
}

// A person wearing a cloak of animation 921 over a robe: the cloak is drawn after the robe and
// shows, until the character list's flags word carries 0x20, which draws the cloak first, under
// the robe that covers it.
TEST_F(BodiesInTheView, TheCharacterListFlag0x20DrawsACloakUnderTheRobe) {
    CMobile* m = StandingPerson(0x400);
    CItem* robe = CreateItem(0x40000401, testkit::kSceneWornGraphic + 1, 0);
    CItem* cloak = CreateItem(0x40000402, testkit::kSceneCloakGraphic, 0);
    m->layers[5] = robe;
    m->layers[13] = cloak;
    m->InsertIntoGrid();
    for (uint32_t flags : {0u, 0x20u}) {
        SCOPED_TRACE(flags);
        SetLoginFlags(flags);
        scene.Move(m, kCx + 2, kCy, 0);
        RenderDirtyRegions();
        const size_t shown = CountLayer13(scene.ViewPixels());
        if (flags)
            EXPECT_EQ(shown, 0u);
        else
            EXPECT_EQ(shown, 16u * 32u);
    }
    SetLoginFlags(0);
    m->layers[5] = m->layers[13] = nullptr;
    m->RemoveFromGrid();
    delete m;
    robe->Destroy();
    cloak->Destroy();
}

// A robe on layer 22 covers the cloak on layer 13: the cloak is left out, not drawn under the
// smaller robe (whose own pixels are of another colour).
TEST_F(BodiesInTheView, ARobeLeavesOutTheCloakItCovers) {
    CMobile* m = StandingPerson(0x401);
    CItem* cloak = CreateItem(0x40000403, testkit::kSceneWornGraphic + 2, 0);
    CItem* robe = CreateItem(0x40000404, testkit::kSceneWornGraphic + 5, 0);
    m->layers[13] = cloak;
    m->InsertIntoGrid();
    scene.Move(m, kCx + 2, kCy, 0);
    RenderDirtyRegions();
    EXPECT_EQ(CountLayer13(scene.ViewPixels()), 16u * 32u);
    m->layers[22] = robe;
    scene.Move(m, kCx + 2, kCy + 1, 0);
    RenderDirtyRegions();
    EXPECT_EQ(CountLayer13(scene.ViewPixels()), 0u);
    m->layers[13] = m->layers[22] = nullptr;
    m->RemoveFromGrid();
    delete m;
    robe->Destroy();
    cloak->Destroy();
}

}  // namespace
