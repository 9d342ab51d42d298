// Which steps the player may take, over small facets drawn as pictures: heights, climbing,
// drops, sliding past corners, water and ghost walking, and mobiles in the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/terrain_scene.h"
#include "world/movement/surfaces.h"
#include "world/movement/walking.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"

namespace {

using testkit::TerrainScene;

// The outcome of one TestStep call. The direction may differ from the one asked for, because a
// blocked diagonal can slide, and newZ has meaning only when the step is possible.
struct StepResult {
    bool possible;
    int32_t direction;
    int32_t newZ;
};

// The player stands at the picture's '@' (grass at 0 unless the case says otherwise) facing the
// direction asked for, so that only a real step counts.
StepResult Try(TerrainScene& scene, const std::vector<std::string>& rows, int32_t direction,
               int32_t startZ = 0) {
    // The picture's top left corner is cell (20, 20); columns add to x and rows to y. An '@' in
    // column 0 of the second row stands at (20, 21).
    int32_t px = 0, py = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const size_t c = rows[r].find('@');
        if (c != std::string::npos) {
            px = 20 + static_cast<int32_t>(c);
            py = 20 + static_cast<int32_t>(r);
        }
    }
    // The marker is only for finding the player, so the terrain is built from a copy with grass in
    // its place.
    std::vector<std::string> land = rows;
    for (std::string& row : land) {
        for (char& ch : row) {
            if (ch == '@')
                ch = '.';
        }
    }
    scene.Picture(20, 20, land);
    // Raises the player's cell alone; its neighbours keep the heights of the picture, which is how
    // the drop case gets its edge.
    if (startZ != 0)
        scene.Land(px, py, static_cast<int8_t>(startZ));
    scene.Enter(px, py, startZ);
    g_Player->direction = static_cast<uint8_t>(direction);
    StepResult r{false, direction, 0};
    // Both arguments are written by the call: the direction goes in as the wish and comes out as
    // the step really taken.
    r.possible = TestStep(r.direction, r.newZ, true);
    return r;
}

TEST(WalkRules, HeightsClimbingAndDrops) {
    // In the pictures a digit is land at that height, S stairs, T a table, # a wall, X impassable
    // land and ~ water. Plain land may rise by 2 but not by 3, stairs lift the player to 5 in one
    // step, and going down has no such limit, as the drop of 60 shows.
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        int32_t direction;
        int32_t startZ;
        bool possible;
        int32_t newZ;
    } cases[] = {
        {"flat", {"@."}, 2, 0, true, 0},
        {"up 2", {"@2"}, 2, 0, true, 2},
        {"up 3", {"@3"}, 2, 0, false, 0},
        {"stairs are climbed from their foot", {"@S"}, 2, 0, true, 5},
        {"a table is too high to step on", {"@T"}, 2, 0, false, 0},
        {"a wall", {"@#"}, 2, 0, false, 0},
        {"impassable land", {"@X"}, 2, 0, false, 0},
        {"water on foot", {"@~"}, 2, 0, false, 0},
        {"a drop of any height", {"@."}, 2, 60, true, 0},
        {"south", {"@", "2"}, 4, 0, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainScene scene;
        const StepResult r = Try(scene, c.picture, c.direction, c.startZ);
        EXPECT_EQ(r.possible, c.possible);
        // For refused steps the height in the table is only a filler and is not compared.
        if (c.possible) {
            EXPECT_EQ(r.newZ, c.newZ);
        }
    }
}

TEST(WalkRules, ALandingNeedsSixteenUnitsOfRoom) {
    for (int8_t ceiling : {15, 16}) {
        SCOPED_TRACE(ceiling);
        TerrainScene scene;
        // Hangs a wall over the target cell, whose ground is at 0, so its height equals the free
        // room: 15 is just too little and 16 just enough.
        scene.Static(21, 20, testkit::kStaticWall, ceiling);
        const StepResult r = Try(scene, {"@."}, 2, 0);
        EXPECT_EQ(r.possible, ceiling >= 16);
    }
}

TEST(WalkRules, DiagonalsSlideToTheFreeSideOrOnlyTurn) {
    // A free diagonal cell is not enough: with north or east blocked the player slides to the
    // other side. If only the diagonal is blocked, east is tried before north. With all three
    // closed nothing moves, but a player facing elsewhere may still turn, so the answer is true
    // with the direction unchanged.
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        int32_t facing;
        bool possible;
        int32_t direction;
    } cases[] = {
        // North-east from '@': north is the cell above, east the cell to the right.
        {"all free", {"..", "@."}, 1, true, 1},
        {"north blocked: east", {"#.", "@."}, 1, true, 2},
        {"east blocked: north", {"..", "@#"}, 1, true, 0},
        {"diagonal alone blocked: east", {".#", "@."}, 1, true, 2},
        {"both sides blocked, already facing", {"#.", "@#"}, 1, false, 1},
        {"both sides blocked, a turn", {"#.", "@#"}, 4, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainScene scene;
        // Called only to build the scene and place the player. It leaves the player facing 1, so
        // the facing of the case is set afterwards and the step is tested again.
        Try(scene, c.picture, 1);
        g_Player->direction = static_cast<uint8_t>(c.facing);
        int32_t d = 1, z = 0;
        EXPECT_EQ(TestStep(d, z, true), c.possible);
        EXPECT_EQ(d, c.direction);
    }
}

TEST(WalkRules, WaterAndGhostModes) {
    {
        SCOPED_TRACE("riding the sea mount");
        TerrainScene scene;
        scene.Picture(20, 20, {".~."});
        scene.Enter(21, 20);
        CItem* mount = scene.Item(0x40000050, testkit::kSeaMount, 30, 30);
        ASSERT_NE(mount, nullptr);
        // The water mode needs the sea mount on layer 25 and the mounted flag. The item itself
        // lies at (30, 30), well away from the cells tested.
        g_Player->layers[25] = mount;
        g_Player->mounted = 1;
        EXPECT_EQ(GetMoveMode(), MoveMode::Water);
        int32_t z;
        EXPECT_FALSE(CanWalkTo(22, 20, 0, 2, z));  // grass is not wet
        // Taking the mount away is enough to make the same grass cell walkable, as the mode
        // follows the player's present state rather than one stored on mounting.
        g_Player->layers[25] = nullptr;
        g_Player->mounted = 0;
        EXPECT_TRUE(CanWalkTo(22, 20, 0, 2, z));
    }
    struct Case {
        const char* name;
        bool ghost;
        bool crate;
        bool possible;
    } cases[] = {
        {"a door blocks the living", false, false, false},
        {"a ghost walks through a door", true, false, true},
        {"a movable crate blocks the living", false, true, false},
        {"a ghost walks through a movable crate", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TerrainScene scene;
        // The obstacle is either a static door or a movable crate, never both, so each case shows
        // what a single one does.
        if (!c.crate)
            scene.Static(21, 20, testkit::kStaticDoor);
        scene.Enter(20, 20);
        if (c.crate)
            scene.Item(0x40000060, testkit::kItemCrate, 21, 20);
        // The graphic alone selects the ghost mode here; the dead flag is not touched.
        if (c.ghost)
            g_Player->SetGraphic(987);
        EXPECT_EQ(GetMoveMode(), c.ghost ? MoveMode::Ghost : MoveMode::Normal);
        int32_t z;
        EXPECT_EQ(CanWalkTo(21, 20, 0, 2, z), c.possible);
    }
}

TEST(WalkRules, MobilesBlockOnlyOnTheFirstFacetAndWithoutFullStamina) {
    // Blocking needs all three at once: facet 0, a living mobile and stamina below the maximum.
    // Each later row changes one of these from the first row, and each change alone opens the
    // cell.
    struct Case {
        int32_t facet;
        bool fullStamina;
        bool dead;
        bool blocks;
    } cases[] = {
        {0, false, false, true},
        {0, true, false, false},
        {0, false, true, false},
        {4, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "facet " << c.facet << " full " << c.fullStamina << " dead " << c.dead);
        TerrainScene scene(c.facet);
        scene.Enter(20, 20);
        CMobile* m = scene.Mobile(0x200, 0x190, 21, 20);
        ASSERT_NE(m, nullptr);
        m->SetDead(c.dead);
        // One point below the maximum already counts as not full, so this is the tightest case.
        g_Player->stamina = c.fullStamina ? g_Player->maxStamina : g_Player->maxStamina - 1;
        int32_t z;
        EXPECT_EQ(CanWalkTo(21, 20, 0, 2, z), !c.blocks);
    }
}

}  // namespace
