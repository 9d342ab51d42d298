// Drawing the ground: flat cells as land art diamonds, sloped cells as two textured triangles
// lit per corner from the surface normals around the cell.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

class CStretchedLandTile;

// The four corner heights (top, right, bottom, left) of a map cell.
using CornerHeightSource = std::function<std::array<int8_t, 4>(int32_t x, int32_t y)>;

// The corner lights (0..15) of the cell at (x, y) from the normals of its 3x3 neighbourhood and
// the light vector (100, -30, 23); a flat neighbourhood gives 5.
std::array<int32_t, 4> ComputeCornerLights(int32_t x, int32_t y, const CornerHeightSource& heights);
// The split and the highest corner of each triangle.
void ChooseLandTriangles(CStretchedLandTile& tile);
// The texture of a texture id: its pixels and whether it is 128 wide; empty for none, for an id
// of 0 or 0x4000 and above, and for an entry shorter than its size needs.
std::span<const uint16_t> GetLandTexture(uint32_t textureId, bool& large);
