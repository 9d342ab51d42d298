// Lighting: the light files and the light of the world view.
#pragma once

#include <cstdint>

// Opens "light.mul" and "lightidx.mul"; the exit list closes them.
void OpenLightFiles();
void CloseLightFiles();

class CDrawObject;

// Redraws the area an object's light source lights.
void InvalidateObjectLight(CDrawObject* object);
// The world light level, 0..31, that personal lights add to.
int32_t GetWorldLightLevel();
void SetWorldLightLevel(int32_t level);
// The overall light level of the server, 0..30, that the lighting pass uses.
int32_t GetOverallLight();
void SetOverallLight(int32_t level);

struct Rect;
// The lighting pass over one dirty rectangle of the view (base: the index of view pixel (0, 0)
// in the back buffer, as the render pass addresses it): coloured, or plain.
void RenderLighting(const Rect& rect, int32_t base);
void RenderLightingPlain(const Rect& rect, int32_t base);
