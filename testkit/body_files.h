// Animation, mobile-type and light files for scenes with dressed people: a human body (400)
// standing and walking in every stored direction, six worn animations, a horse body, a tall
// creature standing and lying dead, and round light sprites.
#pragma once

#include <cstdint>

#include "testkit/temp_dir.h"
#include "testkit/tiledata_writer.h"

namespace testkit {

inline constexpr uint16_t kSceneHumanBody = 400;
// A creature (monster type, low layout) whose standing and lying frames are 40 wide and reach
// from 40 rows above its foot point to 60 rows below it, over the cells in front: the rows above
// the foot are colour index 1 of the palette, those below index 2. Its body casts no shadow.
inline constexpr uint16_t kSceneTallCreatureBody = 52;
inline constexpr uint16_t kSceneTallCreatureAbove = 0x5001;
inline constexpr uint16_t kSceneTallCreatureBelow = 0x5002;
inline constexpr uint16_t kSceneTallCorpseAbove = 0x5801;
inline constexpr uint16_t kSceneTallCorpseBelow = 0x5802;
inline constexpr int32_t kSceneTallRowsAbove = 40;
inline constexpr int32_t kSceneTallRowsBelow = 60;
inline constexpr int32_t kSceneTallWidth = 40;
// Worn item graphics kSceneWornGraphic + i (i < 6) show animation 500 + i.
inline constexpr uint16_t kSceneWornGraphic = 0x0900;
inline constexpr int32_t kSceneWornLayers[6] = {4, 5, 13, 19, 20, 22};
// A cloak (layer 13) of animation 921, drawn first among the worn layers when the character
// list's flag 0x20 is set: the size and colours of the layer-13 item above.
inline constexpr uint16_t kSceneCloakGraphic = 0x0906;
// A light source graphic (tile flag 0x800000) lit by light id 0 (a 64x64 pool).
inline constexpr uint16_t kSceneLightGraphic = 0x0A40;  // white in the coloured pass

// Writes anim.idx/anim.mul, mobtypes.txt, lightidx.mul and light.mul into the directory.
void WriteBodyFiles(const TempDir& dir);
// Adds the worn and light item records to a tile data writer.
void AddBodyTiledata(TiledataWriter& tiledata);

}  // namespace testkit
