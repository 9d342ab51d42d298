// The mobiles of the demo set, drawn as jointed figures: a man and a woman, a horse and a wolf,
// and the worn layers (shirt, trousers, hat) that overlay the human frames. Each is stored in
// five directions with standing, walking and running frames.
#pragma once

#include <cstdint>

#include "testkit/indexed_file_writer.h"
#include "testkit/tiledata_writer.h"

namespace mkdata {

inline constexpr uint16_t kHumanMaleBody = 400;
inline constexpr uint16_t kHumanFemaleBody = 401;
inline constexpr uint16_t kHorseBody = 200;
inline constexpr uint16_t kWolfBody = 23;
// Worn items: their graphic and the animation body their tile data names.
struct WornItem {
    uint16_t graphic;
    uint16_t animation;
    uint8_t layer;
    const char* name;
};
inline constexpr WornItem kWornItems[] = {
    {0x1517, 435, 5, "shirt"}, {0x152E, 436, 4, "long pants"}, {0x1713, 437, 6, "floppy hat"}};

// The animation index entry of (body, action, stored direction 0..4).
uint32_t AnimationIndex(uint16_t body, uint32_t action, uint32_t direction);

void AddAnimations(testkit::IndexedFileWriter& anim);
// The worn items' inventory images and tile data.
void AddWornItemArt(testkit::IndexedFileWriter& art);
void AddWornItemTileData(testkit::TiledataWriter& tiles);
// The paperdoll's pictures of the two bodies and the worn layers.
void AddPaperdollGumps(testkit::IndexedFileWriter& gumps);

}  // namespace mkdata
