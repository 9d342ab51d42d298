// What the tile data says of a house piece: tall pieces (walls, roofs, stair blocks) stand higher
// than 1, surface pieces can be walked on, roof pieces carry the roof flag.
#pragma once

#include <cstdint>

#include "world/objects/tile_data.h"

inline constexpr uint32_t kHousePieceSurfaceFlag = 0x200;
inline constexpr uint32_t kHousePieceRoofFlag = 0x10000000;

inline bool IsTallHousePiece(uint32_t graphic) {
    return GetItemTileData(graphic).height > 1;
}
inline bool IsSurfaceFlagged(uint32_t graphic) {
    return (GetItemTileFlags(graphic) & kHousePieceSurfaceFlag) != 0;
}
inline bool IsTallSurfacePiece(uint32_t graphic) {
    return IsTallHousePiece(graphic) && IsSurfaceFlagged(graphic);
}
inline bool IsRoofPiece(uint32_t graphic) {
    return (GetItemTileFlags(graphic) & kHousePieceRoofFlag) != 0;
}
