// A small world for the world model's tests and benchmarks: a tile-data file of a dozen item
// graphics (stackable, container, map, spellbook, light source, animated, foliage, heavy, coin,
// named with articles and %plural/singular% choices), the world objects started on it, a
// manual clock, and the player placed at the view centre. Objects are made from records as the
// packet handlers will make them. Everything is undone when the fixture goes.
#pragma once

#include <cstdint>
#include <vector>

#include "testkit/data_dir.h"
#include "testkit/manual_clock.h"

class CItem;
class CMobile;

namespace testkit {

// Graphics of the tile fixture.
inline constexpr uint16_t kTileBottle = 100;    // stackable, "a ", "bottle%s%"
inline constexpr uint16_t kTileLoaf = 101;      // stackable, "a ", "loa%ves/f%"
inline constexpr uint16_t kTileApple = 102;     // "an ", height 4
inline constexpr uint16_t kTileHeavy = 103;     // weight 200, "the "
inline constexpr uint16_t kTileBox = 200;       // container, height 3
inline constexpr uint16_t kTileMap = 201;       // map and container
inline constexpr uint16_t kTileLamp = 300;      // light source
inline constexpr uint16_t kTileFountain = 301;  // animated
inline constexpr uint16_t kTileTree = 302;      // foliage
inline constexpr uint16_t kTileSpellbook =
    3834;                                     // a mage spellbook graphic with the container flag
inline constexpr uint16_t kTileCoin = 3821;   // stackable coin
inline constexpr uint16_t kTileBridge = 400;  // bridge, height 10
inline constexpr uint16_t kTileVendorStock = 11000;  // container ordered by x
inline constexpr uint16_t kTileGameBoard = 4006;     // container ordered by descending y

// The tile-data file of the fixture.
std::vector<uint8_t> WorldTiledata();

class WorldFixture {
public:
    // The player gets this serial and stands at the centre.
    static constexpr uint32_t kPlayerSerial = 0x00000100;
    static constexpr int16_t kCentreX = 1000;
    static constexpr int16_t kCentreY = 1000;

    WorldFixture();
    ~WorldFixture();
    WorldFixture(const WorldFixture&) = delete;
    WorldFixture& operator=(const WorldFixture&) = delete;

    // An object record through the object manager (null when it ended up destroyed).
    CItem* Item(uint32_t serial, uint32_t graphic, int32_t x, int32_t y, int32_t z = 0,
                uint32_t amount = 1, uint32_t hue = 0, uint32_t flags = 0);
    CMobile* Mobile(uint32_t serial, uint32_t body, int32_t x, int32_t y, int32_t z = 0,
                    uint32_t direction = 0);
    // A contained-item record.
    CItem* Contained(uint32_t serial, uint32_t graphic, uint32_t containerSerial, int32_t x = 0,
                     int32_t y = 0, uint32_t amount = 1);
    // Moves the clock and lets the tick sample it.
    void Advance(uint32_t ms);
    // Runs the world upkeep once per 75 ms for the given number of ticks.
    void Upkeep(int32_t ticks = 1);

    FileManagerDataDir dir;
    ManualClock clock{100000};
};

}  // namespace testkit
