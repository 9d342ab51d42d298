// The static images of the demo set and their tile data: trees, walls, doors, floors, roofs,
// stairs, a tall tower, lamp posts with an animated flame, signs and the items a player
// handles (a chest, barrels, a dye tub, a backpack, coins), and the cursor images.
#pragma once

#include <cstdint>

#include "testkit/indexed_file_writer.h"
#include "testkit/tiledata_writer.h"

namespace mkdata {

// Item graphics (art id 0x4000 + graphic).
namespace item {
inline constexpr uint16_t kTreeTrunk = 0x0100;
inline constexpr uint16_t kTreeCanopy = 0x0101;
inline constexpr uint16_t kPineTrunk = 0x0102;
inline constexpr uint16_t kPineCanopy = 0x0103;
inline constexpr uint16_t kBush = 0x0104;
inline constexpr uint16_t kBoulder = 0x0105;
inline constexpr uint16_t kStoneWallX = 0x0110;  // along the tile's north edge
inline constexpr uint16_t kStoneWallY = 0x0111;  // along the tile's west edge
inline constexpr uint16_t kStonePost = 0x0112;
inline constexpr uint16_t kWoodWallX = 0x0118;
inline constexpr uint16_t kWoodWallY = 0x0119;
inline constexpr uint16_t kWoodPost = 0x011A;
inline constexpr uint16_t kDoorX = 0x0120;
inline constexpr uint16_t kDoorY = 0x0121;
inline constexpr uint16_t kStoneFloor = 0x0128;
inline constexpr uint16_t kWoodFloor = 0x0129;
inline constexpr uint16_t kRoofSouth = 0x0130;  // slopes down toward y + 1
inline constexpr uint16_t kRoofEast = 0x0131;   // slopes down toward x + 1
inline constexpr uint16_t kRoofFlat = 0x0132;
inline constexpr uint16_t kStairs = 0x0138;
// The house designer's placeholder on the cells of an upper floor that have no floor yet.
inline constexpr uint16_t kDesignPlaceholder = 0x0496;
// The plain tile of a customizable house's first floor, which the designer never erases.
inline constexpr uint16_t kPlainFloor = 0x31F4;
inline constexpr uint16_t kTower = 0x0140;
inline constexpr uint16_t kTowerTop = 0x0141;
inline constexpr uint16_t kLampPost = 0x0148;
inline constexpr uint16_t kFlame = 0x0149;  // and its three further frames
inline constexpr uint16_t kSign = 0x0150;
inline constexpr uint16_t kChest = 0x0E40;
inline constexpr uint16_t kBackpack = 0x0E75;
inline constexpr uint16_t kCoin = 0x0EED;
inline constexpr uint16_t kCoins = 0x0EEE;
inline constexpr uint16_t kCoinPile = 0x0EEF;
inline constexpr uint16_t kBarrel = 0x0FAE;
inline constexpr uint16_t kDyeTub = 0x0FAB;
inline constexpr uint16_t kBook = 0x0FF0;
inline constexpr uint16_t kMahjongTable = 0x0FAA;
}  // namespace item

// The cursor images: art 0x6053 and the 38 after it.
inline constexpr uint32_t kFirstCursorArtId = 0x6053;
inline constexpr int kCursorImages = 39;

void AddStaticArt(testkit::IndexedFileWriter& art);
void AddItemTileData(testkit::TiledataWriter& tiles);

}  // namespace mkdata
