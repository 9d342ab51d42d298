// Tile data: the properties of every land and item graphic (flags, weight, height, animation,
// default hue, name), read whole from "tiledata.mul" at start-up and looked up by graphic. In
// the server's editing mode a group of 32 records can be written back into the file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

constexpr uint32_t kTileDataCount = 16384;
constexpr uint32_t kTiledataGroupRecords = 32;
constexpr uint32_t kTiledataGroups = 512;  // of each part
constexpr size_t kLandTileRecordSize = 26;
constexpr size_t kItemTileRecordSize = 37;
constexpr size_t kTiledataLandGroupSize = 4 + kTiledataGroupRecords * kLandTileRecordSize;
constexpr size_t kTiledataItemGroupSize = 4 + kTiledataGroupRecords * kItemTileRecordSize;
constexpr size_t kTiledataItemPartOffset = kTiledataGroups * kTiledataLandGroupSize;  // 428032

struct LandTileData {
    uint32_t flags = 0;
    uint16_t textureId = 0;  // 0: never drawn stretched
    char name[21] = {};
};

struct ItemTileData {
    uint32_t flags = 0;
    uint8_t weight = 0;
    uint8_t lightId = 0;
    uint16_t amount = 0;     // first half of the 4-byte group: the amount a static shows
    uint16_t groupRest = 0;  // second half, carried along unread
    uint16_t animationId = 0;
    uint16_t defaultHue = 0;
    uint16_t value16 = 0;
    uint8_t height = 0;
    char name[21] = {};
};

// Item flag bits read across the world model.
// Drawn one unit lower on the radar.
constexpr uint32_t kTileFlagLowered = 0x10;
constexpr uint32_t kTileFlagLineOfSight = 0x40;
constexpr uint32_t kTileFlagStackable = 0x800;
constexpr uint32_t kTileFlagFoliage = 0x20000;
constexpr uint32_t kTileFlagMap = 0x100000;
constexpr uint32_t kTileFlagContainer = 0x200000;
constexpr uint32_t kTileFlagLightSource = 0x800000;
constexpr uint32_t kTileFlagAnimated = 0x1000000;
// Drawn one unit higher and one cell up and left on the radar.
constexpr uint32_t kTileFlagRaisedBack = 0x10000000;

// Reads the whole file into both tables. Whatever a missing or short file does not hold stays
// zero, and one report line says so.
void LoadTiledata();
// Empties both tables.
void FreeTiledata();

// Records by graphic; graphics past the table give an all-zero record.
const LandTileData& GetLandTileData(uint32_t graphic);
const ItemTileData& GetItemTileData(uint32_t graphic);
ItemTileData& GetMutableItemTileData(uint32_t graphic);
uint32_t GetItemTileFlags(uint32_t graphic);
uint16_t GetItemAnimId(uint32_t graphic);

// What storing a group changed, for the world to follow.
struct TiledataGroupChanges {
    std::vector<uint16_t> graphics;  // land: texture changed; items: flags or hue changed
    bool listsChanged = false;       // an item changed its light-source or animated bit
};

// Stores a group given in file layout (a 4-byte header, then 32 records) into the tables.
// Land groups are 0..511, item groups 512..1023; anything else, or too few bytes, changes
// nothing.
TiledataGroupChanges StoreTiledataLandGroup(uint32_t group, std::span<const uint8_t> data);
TiledataGroupChanges StoreTiledataItemGroup(uint32_t group, std::span<const uint8_t> data);

// Editing mode's write-back: writes the group into "tiledata.mul" at its place, stores it, and
// has the world follow (land redrawn where a texture changed; items shown again where flags or
// hue changed, and the light-source and animated lists rebuilt when those bits changed). False,
// with nothing changed, for a group outside its range or when the file cannot be opened. A
// write that fails is reported and gives false; the tables then take what the file holds at
// that place, so that the two never disagree.
bool WriteTiledataLandGroup(uint32_t group, std::span<const uint8_t> data);
bool WriteTiledataItemGroup(uint32_t group, std::span<const uint8_t> data);
