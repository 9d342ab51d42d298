// Paths over small facets: mazes, goals that cannot be reached, the node budget, the goal's
// radius and height, and the follower that turns the path into walk requests.
#include "world/movement/pathfinder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/shell/game_tick.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/terrain_scene.h"
#include "world/movement/step_animation.h"
#include "world/movement/walking.h"
#include "world/objects/player_mobile.h"
#include "world/terrain/terrain_view.h"

namespace {

using testkit::TerrainScene;

// The cells of a found path from the start.
std::vector<CPathNode*> Chain(CPathNode* goal) {
    std::vector<CPathNode*> cells;
    for (CPathNode* n = goal; n; n = n->parent)
        cells.insert(cells.begin(), n);
    return cells;
}

const std::vector<std::string> kMaze = {
    "#########",  // y 20
    "#.......#",  // the start at (21, 21)
    "#######.#", "#.......#", "#.#######",
    "#.......#",  // the goal at (27, 25)
    "#########",
};

TEST(Pathfinder, FindsTheWayThroughAMazeCellByCell) {
    TerrainScene scene;
    scene.Picture(20, 20, kMaze);
    scene.Enter(21, 21);
    CPathNode* goal = FindPath(21, 21, 0, 27, 25, 0, 500, 0);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->x, 27);
    EXPECT_EQ(goal->y, 25);
    const std::vector<CPathNode*> cells = Chain(goal);
    // Along the corridors: 6 east, 2 south, 6 west, 2 south, 6 east, in 22 steps.
    EXPECT_EQ(cells.size(), 23u);
    for (size_t i = 1; i < cells.size(); ++i) {
        EXPECT_LE(std::abs(cells[i]->x - cells[i - 1]->x), 1);
        EXPECT_LE(std::abs(cells[i]->y - cells[i - 1]->y), 1);
    }
}

TEST(Pathfinder, UnreachableGoalsAndTheBudgetFail) {
    TerrainScene scene;
    scene.Picture(20, 20,
                  {
                      "......",
                      "..###.",
                      "..#.#.",
                      "..###.",
                      "......",
                  });
    scene.Enter(20, 20);
    // Walled in: the open set runs out.
    EXPECT_EQ(FindPath(20, 20, 0, 23, 22, 0, 5000, 0), nullptr);
    EXPECT_LT(GetPathNodeCount(), 5000);
    // A goal on the wall itself: never reached exactly, but radius 1 ends beside it.
    EXPECT_EQ(FindPath(20, 20, 0, 22, 21, 0, 5000, 0), nullptr);
    CPathNode* near = FindPath(20, 20, 0, 22, 21, 0, 500, 1);
    ASSERT_NE(near, nullptr);
    EXPECT_LE(std::abs(near->x - 22), 1);
    EXPECT_LE(std::abs(near->y - 21), 1);
    // A goal too high above the ground is never within 8.
    EXPECT_EQ(FindPath(20, 20, 0, 30, 20, 9, 500, 0), nullptr);
    EXPECT_NE(FindPath(20, 20, 0, 30, 20, 8, 500, 0), nullptr);
    // A budget too small for the distance.
    EXPECT_EQ(FindPath(20, 20, 0, 40, 20, 0, 10, 0), nullptr);
    EXPECT_EQ(GetPathNodeCount(), 11);
}

TEST(Pathfinder, NoPathSqueezesBetweenTwoBlockedCells) {
    TerrainScene scene;
    scene.Picture(20, 20,
                  {
                      "XXXXX",
                      "XX.XX",
                      "XXX.X",
                      "XXXXX",
                  });
    scene.Enter(22, 21);
    // (22, 21) to (23, 22) is one step south-east, but east and south of the start are rock.
    EXPECT_EQ(FindPath(22, 21, 0, 23, 22, 0, 500, 0), nullptr);
    EXPECT_EQ(GetPathNodeCount(), 1);
}

class PathFollowing : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameConnection();
        SetGamePhase(true);
    }
    void TearDown() override { ShutdownConnections(); }

    // One game tick of the follower, the server's acknowledgements and the animation.
    void Tick() {
        FollowPathStep();
        const WalkQueue& q = GetWalkQueue();
        for (int32_t i = 0; i < q.length; ++i) {
            if (!q.steps[static_cast<size_t>(i)].acknowledged)
                AcknowledgeWalk(q.steps[static_cast<size_t>(i)].sequence);
        }
        AnimatePlayerStep();
    }
};

TEST_F(PathFollowing, TheFollowerTurnsThenWalksToTheEndAndLetsGo) {
    TerrainScene scene;
    scene.Picture(20, 20, kMaze);
    scene.Enter(21, 21);
    g_Player->direction = 4;  // facing south; the path starts east
    ASSERT_TRUE(StartPath(21, 21, 0, 27, 25, 0, 500, 0));
    EXPECT_TRUE(IsFollowingPath());
    FollowPathStep();
    const WalkQueue& q = GetWalkQueue();
    ASSERT_EQ(q.length, 1);
    EXPECT_EQ(q.steps[0].direction, 2);
    EXPECT_FALSE(q.steps[0].IsMove());
    FollowPathStep();
    ASSERT_EQ(q.length, 2);
    EXPECT_TRUE(q.steps[1].IsMove());
    for (int i = 0; i < 400 && IsFollowingPath(); ++i)
        Tick();
    for (int i = 0; i < 20; ++i)
        Tick();
    EXPECT_FALSE(IsFollowingPath());
    EXPECT_EQ(GetViewCentre().x, 27);
    EXPECT_EQ(GetViewCentre().y, 25);
    EXPECT_EQ(g_Player->x, 27);
    EXPECT_EQ(g_Player->y, 25);
}

TEST_F(PathFollowing, TheServersRequestIsCarriedOutAtOnce) {
    TerrainScene scene;
    scene.Enter(30, 30);
    ShowPathfindingTo(33, 30, 0);
    EXPECT_TRUE(IsFollowingPath());
    CancelPath();
    EXPECT_FALSE(IsFollowingPath());
    ShowPathfindingTo(30, 30, 40);  // out of reach in height: nothing follows
    EXPECT_FALSE(IsFollowingPath());
}

TEST_F(PathFollowing, TheGameTickRunsTheFollowerAndTheStepAnimation) {
    TerrainScene scene;
    scene.Enter(30, 30);
    g_Player->direction = 2;
    ASSERT_TRUE(StartPath(30, 30, 0, 32, 30, 0, 500, 0));
    GameTick(true);
    scene.clock.Advance(80);
    GameTick(true);
    auto q = GetCurrentConnection()->SendQueue();
    ASSERT_GE(q.size(), 7u);
    EXPECT_EQ(q[0], 0x02);
    EXPECT_EQ(q[1] & 0x7F, 2);  // east, already faced: a move at once
    AcknowledgeWalk(0);
    for (int i = 0; i < 6; ++i) {
        scene.clock.Advance(80);
        GameTick(true);
    }
    EXPECT_GE(g_Player->x, 31);
}

}  // namespace
