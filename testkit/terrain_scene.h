// A small facet for the terrain, walking and pathfinding tests: land heights and statics drawn
// as text pictures, written into the facet's map and statics files, with the world objects
// started on a tile-data file of the graphics the pictures use and the player standing on it.
// Everything is undone when the scene goes.
//
// Picture legend, one character a cell, rows from north to south:
//   '.'       grass at 0          '0'..'9'  grass at that height
//   'X'       impassable rock     '~'       water (wet, impassable on foot)
//   '#'       a wall (static, impassable, 20 high)
//   'D'       a door (static, impassable, door flag, 20 high)
//   'S'       stairs (static, surface and bridge, 10 high)
//   'T'       a table (static, surface, 3 high)
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "testkit/data_dir.h"
#include "testkit/manual_clock.h"
#include "testkit/map_writer.h"

class CItem;
class CMobile;

namespace testkit {

inline constexpr uint16_t kLandGrass = 3;
inline constexpr uint16_t kLandTextured = 5;  // grass with a texture: drawn stretched on slopes
inline constexpr uint16_t kLandRock = 4;
inline constexpr uint16_t kLandWater = 168;
inline constexpr uint16_t kStaticWall = 500;
inline constexpr uint16_t kStaticDoor = 501;
inline constexpr uint16_t kStaticStairs = 502;
inline constexpr uint16_t kStaticTable = 503;
inline constexpr uint16_t kItemCrate = 504;  // a movable item that blocks
// Stairs whose orientation bits turn the climbing direction: left (0x40000000), right
// (0x80000000) and both.
inline constexpr uint16_t kStaticStairsLeft = 505;
inline constexpr uint16_t kStaticStairsRight = 506;
inline constexpr uint16_t kStaticStairsBoth = 507;
inline constexpr uint16_t kSeaMount = 0x3EB3;

// The tile-data file of the scene.
std::vector<uint8_t> TerrainTiledata();

class TerrainScene {
public:
    // The usual facet of a scene: 1448 x 1448 tiles, wrapping whole. Facet 0 (where mobiles can
    // block) is 7168 x 4096.
    static constexpr int32_t kFacet = 4;
    static constexpr int32_t kSize = 1448;
    static constexpr uint32_t kPlayerSerial = 0x00000100;

    explicit TerrainScene(int32_t facet = kFacet);
    ~TerrainScene();
    TerrainScene(const TerrainScene&) = delete;
    TerrainScene& operator=(const TerrainScene&) = delete;

    // Draws a picture with its top-left cell at (x, y).
    TerrainScene& Picture(int32_t x, int32_t y, const std::vector<std::string>& rows);
    TerrainScene& Land(int32_t x, int32_t y, int8_t z, uint16_t tile = kLandGrass);
    TerrainScene& Static(int32_t x, int32_t y, uint16_t graphic, int8_t z = 0, uint16_t hue = 0);
    // A raw statics record of a block, as a data file may hold it.
    TerrainScene& RawStatic(uint32_t block, const StaticSpec& spec);
    // A map difference block replacing the block at (x, y): its cells at the given height.
    TerrainScene& MapDiff(int32_t x, int32_t y, int8_t z);

    // Writes the files, opens them, enters the facet and places the player at (x, y, z) with the
    // view centred on it (the terrain around it loaded).
    void Enter(int32_t x, int32_t y, int32_t z = 0);

    // A dynamic item or a mobile through the object manager, as the packets make them.
    CItem* Item(uint32_t serial, uint32_t graphic, int32_t x, int32_t y, int32_t z = 0);
    CMobile* Mobile(uint32_t serial, uint32_t body, int32_t x, int32_t y, int32_t z = 0);

    FileManagerDataDir dir;
    ManualClock clock{100000};

private:
    uint32_t BlockOf(int32_t x, int32_t y) const;

    int32_t facet_;
    int32_t blocksDown_;
    std::map<std::pair<int32_t, int32_t>, LandCell> land_;
    StaticsWriter statics_;
    std::vector<std::pair<uint32_t, int8_t>> diffs_;
};

}  // namespace testkit
