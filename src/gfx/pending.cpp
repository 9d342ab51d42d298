// Least forms of world-view services whose own code is not built yet.
#include <algorithm>

#include "gfx/draw/back_buffer.h"
#include "gfx/world/transparency.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_frame.h"
#include "net/transport/connections.h"

// The view never scrolls yet, so the circular start stays 0.
int32_t GetCircularStart() {
    return 0;
}

int32_t GetScrollX() {
    return 0;
}

int32_t GetScrollY() {
    return 0;
}

void InvalidateWholeView() {
    if (!HasBackBuffer())
        return;
    std::fill(GetBackBufferStart(), GetBackBufferEnd(), uint16_t{0});
}

void ClearWholeViewPending() {}

// No grid yet: nothing in the world shows any graphic.
void InvalidateLandTilesByGraphic(uint32_t) {}
void ReinsertObjectsByGraphic(uint32_t) {}
int32_t GetColumnBias() {
    return 7168;
}

// No circle of transparency is drawn yet.
void SetTransparencyRadius(int32_t) {}
void SetTransparencyCentre(int32_t, int32_t) {}

#include "gfx/world/anim_frames.h"
#include "gfx/world/draw_object.h"

// No grid yet: an object only remembers whether it would be in it.
void LinkIntoGrid(CDrawObject* object) {
    object->inGrid = 1;
}

void UnlinkFromGrid(CDrawObject* object) {
    object->inGrid = 0;
    InvalidateDrawObject(object);
}

// No body tables of the drawing code yet: the caller's group, frame and animation set stand.
int32_t LocateAnimationFrames(uint32_t body, uint8_t, int32_t, int32_t, int32_t, int32_t&, int32_t,
                              bool, int32_t& groupIndex, int32_t& frameIndex, CItem*) {
    if (body == 0) {
        groupIndex = 0;
        frameIndex = 0;
    }
    return static_cast<int32_t>(body);
}

// No world is drawn yet: a frame is the gump layer over the cleared view, presented.
void UpdateWorldView() {
    if (GetCurrentConnection()) {
        RenderGumps(Rect{0, 0, GetBackBufferWidth(), GetBackBufferHeight()}, true);
    }
}

#include "gfx/weather.h"
#include "gfx/world/lighting.h"

// No grid, weather, light files, world-view gump or animated objects exist yet.
void ResetWorldGrid() {}
void ResetWorldDrawState() {}
void ResetWeather() {}
void DestroyWeatherParticles() {}
void UpdateWeather() {}
void OpenLightFiles() {}
void CloseLightFiles() {}
void CreateWorldViewGump() {}
void TickAnimations() {}

#include "gfx/world/item_drawing.h"

// No dirty rectangles yet: an object redraws with the whole view.
void InvalidateDrawObject(CDrawObject*) {}
void ForceInvalidateWholeView() {
    InvalidateWholeView();
}

bool IsListedSpecialId(uint32_t graphic) {
    uint32_t g = graphic & 0xFFFF;
    return g == 1 || (g >= 8600 && g <= 8612) || g == 8636;
}

// No grid to pick in yet.
CDrawObject* PickWorldObject(int32_t, int32_t) {
    return nullptr;
}
CDrawObject* PickWorldObject(int32_t, int32_t, bool) {
    return nullptr;
}
bool PickNearestLandTile(int32_t, int32_t, int32_t&, int32_t&) {
    return false;
}

#include "gfx/world/seasons.h"

// No season files or light map yet: the ordinary graphics of the first season, and a world
// light level that is only kept.
namespace {
int32_t g_worldLightLevel = 0;
}  // namespace

int32_t GetEffectiveSeason() {
    return 0;
}
uint32_t GetSeasonStaticGraphic(uint32_t graphic) {
    return graphic;
}
void InvalidateObjectLight(CDrawObject*) {}
int32_t GetWorldLightLevel() {
    return g_worldLightLevel;
}
void SetWorldLightLevel(int32_t level) {
    g_worldLightLevel = level;
}

#include "world/objects/item.h"

// Nothing is drawn of the world yet, and no frame animation runs: an object unregistered from
// it still exists.
void CStaticItem::Draw(const Rect&) {}
void CStaticItem::GetScreenBounds() {}
void CCorpse::Draw(const Rect&) {}
void RegisterAnimatedObject(CDrawObject*) {}
bool UnregisterAnimatedObject(CDrawObject*, bool) {
    return false;
}
// No grid yet: the range colouring has nothing to redraw.
void InvalidateChangedObjects(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool) {}

#include "world/objects/land_tile.h"

// No land is drawn yet: the normals stay flat.
void CLandTile::Draw(const Rect&) {}
void CLandTile::GetScreenBounds() {}
void CStretchedLandTile::Draw(const Rect&) {}
void CStretchedLandTile::GetScreenBounds() {}
void ComputeLandNormals(CStretchedLandTile&) {}

#include "gfx/effect_sequence.h"

// No effect packets build sequences yet.
bool IsRecordingEffectSequence() {
    return false;
}
void AppendEffectSequenceEntry(int32_t, std::span<const uint8_t>) {}

#include "world/objects/placement_preview.h"

void CPlacementPreviewStatic::Draw(const Rect&) {}

#include "gfx/missile_gump.h"
#include "gump/core/gump_system.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"

// No effect is fixed on a mobile yet: the effect windows that name it as their owner go.
void DeleteEffectsOnMobile(CMobile* mobile) {
    for (CGump* g = GetTopLevelGumps(); g;) {
        CGump* next = g->nextSibling;
        if (g->IsEffectGump() && g->owner == mobile) {
            delete g;
        }
        g = next;
    }
}

// No world frame runs the death screen yet, and no lighting pass reads the overall light: both
// are only kept.
namespace {
int32_t g_deathScreenStep = 0;
int32_t g_overallLight = 0;
}  // namespace

int32_t GetDeathScreenStep() {
    return g_deathScreenStep;
}
void SetDeathScreenStep(int32_t step) {
    g_deathScreenStep = step;
}
int32_t GetOverallLight() {
    return g_overallLight;
}
void SetOverallLight(int32_t level) {
    g_overallLight = level;
}

// No roof level is computed yet: an item is hidden out of the grid or without a player, a mobile
// out of the grid.
bool CStaticItem::IsHidden() {
    return inGrid == 0 || g_Player == nullptr;
}
bool CMobile::IsHidden() {
    return inGrid == 0;
}
