// Least forms of world-view services whose own code is not built yet.
#include "gfx/draw/rect.h"
#include "gfx/world/world_grid.h"

// The terrain view does not set the facet's map width yet: the column bias of the first facet.
int32_t GetColumnBias() {
    return 7168;
}

#include "gfx/world/anim_frames.h"
#include "gfx/world/draw_object.h"

// No body tables of the drawing code yet: the caller's group, frame and animation set stand.
int32_t LocateAnimationFrames(uint32_t body, uint8_t, int32_t, int32_t, int32_t, int32_t&, int32_t,
                              bool, int32_t& groupIndex, int32_t& frameIndex, CItem*) {
    if (body == 0) {
        groupIndex = 0;
        frameIndex = 0;
    }
    return static_cast<int32_t>(body);
}

#include "gfx/world/lighting.h"

// No light files, lighting pass, world-view gump or animated objects exist yet.
void OpenLightFiles() {}
void CloseLightFiles() {}
void CreateWorldViewGump() {}
void TickAnimations() {}
void RenderLighting(const Rect&, int32_t) {}
void RenderLightingPlain(const Rect&, int32_t) {}

#include "gfx/world/item_drawing.h"

bool IsListedSpecialId(uint32_t graphic) {
    uint32_t g = graphic & 0xFFFF;
    return g == 1 || (g >= 8600 && g <= 8612) || g == 8636;
}

// No body frames are drawn yet: a body is hit wherever its rectangle is; the mount table is
// not read yet, so a mount item shows its own graphic as the body.
bool IsCorpsePixelHit(CCorpse*, int32_t, int32_t) {
    return true;
}
bool IsMobilePixelHit(CMobile*, int32_t, int32_t) {
    return true;
}
uint32_t GetMountBody(uint32_t mountGraphic) {
    return mountGraphic;
}

// No light map yet: a world light level that is only kept.
namespace {
int32_t g_worldLightLevel = 0;
}  // namespace

void InvalidateObjectLight(CDrawObject*) {}
int32_t GetWorldLightLevel() {
    return g_worldLightLevel;
}
void SetWorldLightLevel(int32_t level) {
    g_worldLightLevel = level;
}

#include "world/objects/item.h"

// Items are not drawn yet, and no frame animation runs: an object unregistered from it still
// exists.
void CStaticItem::Draw(const Rect&) {}
void CStaticItem::GetScreenBounds() {}
void CCorpse::Draw(const Rect&) {}
void RegisterAnimatedObject(CDrawObject*) {}
bool UnregisterAnimatedObject(CDrawObject*, bool) {
    return false;
}
#include "world/objects/placement_preview.h"

void CPlacementPreviewStatic::Draw(const Rect&) {}

// No lighting pass reads the overall light yet: it is only kept.
namespace {
int32_t g_overallLight = 0;
}  // namespace

int32_t GetOverallLight() {
    return g_overallLight;
}
void SetOverallLight(int32_t level) {
    g_overallLight = level;
}
