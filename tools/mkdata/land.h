// The land of the demo set: six ground materials drawn as 44x44 diamonds and as 64x64 textures
// for sloped ground, with variants and transition tiles where two materials meet, and their
// tile data records.
#pragma once

#include <cstdint>

#include "testkit/indexed_file_writer.h"
#include "testkit/tiledata_writer.h"

namespace mkdata {

enum class Ground : uint8_t { Grass, Dirt, Sand, Rock, Snow, Water, Paving };
inline constexpr int kGroundCount = 7;
inline constexpr int kGroundVariants = 3;

// Which side of a tile another ground comes in from: the edge toward (x, y - 1), (x + 1, y),
// (x, y + 1) or (x - 1, y).
enum class Side : uint8_t { North, East, South, West };

// Land graphic of a plain ground tile; `variant` is taken modulo the variants.
uint16_t GroundTile(Ground ground, uint32_t variant);
// The transition tile of `inner` with `outer` coming in from `side`, when the set has one;
// else the plain tile of `inner`.
uint16_t TransitionTile(Ground inner, Ground outer, Side side, uint32_t variant);
// The ground a land graphic shows most of.
Ground GroundOfTile(uint16_t tile);

// The colour of a ground at a point of the world in pixels (x to the right, y down), so that
// neighbouring tiles and textures continue one another.
uint16_t GroundColour(Ground ground, float x, float y);

// Land images (art ids below 0x4000), textures and the land records of the tile data.
void AddLandArt(testkit::IndexedFileWriter& art);
void AddTextures(testkit::IndexedFileWriter& textures);
void AddLandTileData(testkit::TiledataWriter& tiles);

}  // namespace mkdata
