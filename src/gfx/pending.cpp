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

// The grid's depth order is not built yet: a cell list keeps its objects by z alone, land first
// among equals; clearing releases only the land the terrain made, and nothing scrolls.
namespace {
CDrawObject* g_cells[64][64] = {};

CDrawObject*& CellHead(int32_t x, int32_t y) {
    return g_cells[y & 63][x & 63];
}

bool DrawsBefore(const CDrawObject* a, const CDrawObject* b) {
    return a->z < b->z || (a->z == b->z && a->IsLand() && !b->IsLand());
}

void ReleaseCellLand(int32_t cx, int32_t cy, bool all, int32_t centreX, int32_t centreY) {
    CDrawObject* o = g_cells[cy][cx];
    while (o) {
        CDrawObject* next = o->next;
        const bool outside = o->x < centreX - 32 || o->x >= centreX + 32 || o->y < centreY - 32 ||
                             o->y >= centreY + 32;
        if (all || outside) {
            UnlinkFromGrid(o);
            if (o->IsLand())
                o->Destroy();
        }
        o = next;
    }
}
}  // namespace

void LinkIntoGrid(CDrawObject* object) {
    CDrawObject*& head = CellHead(object->x, object->y);
    CDrawObject* before = nullptr;
    CDrawObject* after = head;
    while (after && !DrawsBefore(object, after)) {
        before = after;
        after = after->next;
    }
    object->prev = before;
    object->next = after;
    if (before)
        before->next = object;
    else
        head = object;
    if (after)
        after->prev = object;
    object->inGrid = 1;
}

void UnlinkFromGrid(CDrawObject* object) {
    if (object->inGrid) {
        if (object->prev) {
            object->prev->next = object->next;
        } else {
            // The head of its cell; the position may have changed since it was linked.
            CDrawObject** head = &CellHead(object->x, object->y);
            for (int32_t i = 0; *head != object && i < 64 * 64; ++i)
                head = &g_cells[i / 64][i % 64];
            if (*head == object)
                *head = object->next;
        }
        if (object->next)
            object->next->prev = object->prev;
        object->next = object->prev = nullptr;
    }
    object->inGrid = 0;
    InvalidateDrawObject(object);
}

CDrawObject* GetTopObjectInCell(int32_t x, int32_t y) {
    CDrawObject* o = CellHead(x, y);
    while (o && o->next)
        o = o->next;
    return o;
}

void ClearWorldGrid() {
    for (int32_t cy = 0; cy < 64; ++cy) {
        for (int32_t cx = 0; cx < 64; ++cx)
            ReleaseCellLand(cx, cy, true, 0, 0);
    }
}

void RecentreWorldGrid(int32_t centreX, int32_t centreY) {
    for (int32_t cy = 0; cy < 64; ++cy) {
        for (int32_t cx = 0; cx < 64; ++cx)
            ReleaseCellLand(cx, cy, false, centreX, centreY);
    }
}

void ScrollView(int32_t, int32_t) {}
// No roofs are hidden yet.
void FindRoofZ() {}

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
void ShiftWeatherParticles(int32_t, int32_t) {}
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

// No grid to pick in yet, and no cell holds anything.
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

// No season files or light map yet: every season shows the ordinary graphics, and the world
// light level is only kept.
namespace {
int32_t g_worldLightLevel = 0;
}  // namespace

uint32_t GetSeasonStaticGraphic(uint32_t graphic) {
    return graphic;
}
uint32_t GetSeasonLandGraphic(uint32_t landId) {
    return landId;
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
#include "gfx/effects.h"
#include "gfx/weather.h"

// No effects, sequence playback or weather are drawn yet: an effect request shows nothing, a
// sequence that would play is done at once, and the weather is not shown.
void CreateEffectFromPacket(const EffectRequest&) {}
void CreateEffect(const EffectRequest&) {}
void CEffectSequence::PlayCurrent() {
    delete this;
}
void SetWeather(uint8_t, uint8_t, uint8_t) {}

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

#include "gfx/moving_effects.h"

// No moving effects fly yet.
void CreateMovingEffectLocToLoc(uint32_t, EffectLocation, EffectLocation, int32_t, int32_t,
                                int32_t) {}
void CreateMovingEffectObjectToLoc(uint32_t, CStaticItem*, EffectLocation, int32_t, int32_t,
                                   int32_t) {}
void CreateMovingEffectLocToObject(uint32_t, EffectLocation, CStaticItem*, int32_t, int32_t,
                                   int32_t) {}
void CreateMovingEffectObjectToObject(uint32_t, CStaticItem*, CStaticItem*, int32_t, int32_t,
                                      int32_t) {}
