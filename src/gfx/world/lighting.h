// Lighting: the light files, the light levels and the lighting passes that darken the world
// view by the level of the hour and brighten it around light sources.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// Opens "light.mul" and "lightidx.mul"; the exit list closes them.
void OpenLightFiles();
void CloseLightFiles();

class CDrawObject;
class CMobile;
class CStaticItem;

// Redraws the area an object's light source lights.
void InvalidateObjectLight(CDrawObject* object);
// InvalidateObjectLight for every worn light source of a mobile in the grid.
void InvalidateWornLights(CMobile* mobile);
// The personal light level, 0..31, that the player's lights add to.
int32_t GetWorldLightLevel();
void SetWorldLightLevel(int32_t level);
// The overall (ambient) light level of the server, 0..30.
int32_t GetOverallLight();
void SetOverallLight(int32_t level);

struct Rect;
// The lighting pass over one dirty rectangle of the view (base: the index of view pixel (0, 0)
// in the back buffer, as the render pass addresses it): coloured, or plain.
void RenderLighting(const Rect& rect, int32_t base);
void RenderLightingPlain(const Rect& rect, int32_t base);

// T[d][c] = c * (32 - d) / 32: a 5-bit channel c under darkness d.
using LightTable = std::array<std::array<uint8_t, 32>, 32>;
const LightTable& GetLightAttenuationTable();
// The radar's channel tables: [channel][darkness], at the blue, green and red positions.
const std::array<std::array<int32_t, 32>, 32>& GetRadarLightTable(int channel);
// The intensity curves of coloured lights.
enum class LightCurve { Strong, Soft, Half, Faint };
uint8_t LightCurveValue(LightCurve curve, int32_t v);

// The darkness level of a block in the coloured and the plain pass.
int32_t ColouredLightLevel();
int32_t PlainLightLevel();
// The colour code of a light source's graphic (666: white).
int32_t LightColourCode(uint32_t graphic);
// Subtracts sprite value v from one pixel's three darkness bytes by colour code.
void SubtractColouredLight(int32_t code, int32_t v, uint8_t* darkness);

// The sprite of a light id (width x height signed bytes): empty when the files are missing, the
// id is past the index, or the sprite runs past "light.mul".
std::span<const int8_t> LightSprite(int32_t id, int32_t& width, int32_t& height);

// A light source's sprite and its rectangle in screen pixels.
struct LightPlacement {
    int32_t id = 0;
    int32_t left = 0, top = 0, width = 0, height = 0;
    std::span<const int8_t> sprite;
};
enum class LightPass { Coloured, Plain, Invalidate };
// The light of a light-source object for a pass: false when it has none to draw.
bool PlaceLight(CStaticItem* light, LightPass pass, LightPlacement& out);
