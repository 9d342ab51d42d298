// Animation, mobile-type and light files for scenes with dressed people: a standing human body
// (400) in every stored direction, six worn animations, a horse body, and round light sprites.
#pragma once

#include <cstdint>

#include "testkit/temp_dir.h"
#include "testkit/tiledata_writer.h"

namespace testkit {

inline constexpr uint16_t kSceneHumanBody = 400;
// Worn item graphics kSceneWornGraphic + i (i < 6) show animation 500 + i.
inline constexpr uint16_t kSceneWornGraphic = 0x0900;
inline constexpr int32_t kSceneWornLayers[6] = {4, 5, 13, 19, 20, 22};
// A light source graphic (tile flag 0x800000) lit by light id 0 (a 64x64 pool).
inline constexpr uint16_t kSceneLightGraphic = 0x0A40;  // white in the coloured pass

// Writes anim.idx/anim.mul, mobtypes.txt, lightidx.mul and light.mul into the directory.
void WriteBodyFiles(const TempDir& dir);
// Adds the worn and light item records to a tile data writer.
void AddBodyTiledata(TiledataWriter& tiledata);

}  // namespace testkit
