/*
 * Supplies the behaviour a kind of draw object gets when it overrides nothing: the type tests
 * answer no, the height queries return z, and drawing with extra flags falls back to Draw. The
 * range tests build on one another, from a given centre to the view centre to the player's update
 * range. Screen positions come from the grid keys rather than from x and y, so they are right only
 * once the keys have been set for the current tile.
 */
#include "gfx/world/draw_object.h"

#include <cstdlib>

#include "gfx/world/grid_insertion.h"
#include "gfx/world/world_view.h"
#include "world/objects/player_mobile.h"
#include "world/terrain/terrain_view.h"

CDrawObject::~CDrawObject() {
    // The base unlinking: the derived parts of the object are gone by now, so its slices, which
    // would point at it, go here.
    DestroyOwnerSlices(this);
    // Virtual calls resolve to the base class here, so UnlinkFromGrid sees the base IsHidden and
    // redraws the area of any linked object. The rectangle is zeroed only afterwards because that
    // redraw reads it.
    if (inGrid) {
        UnlinkFromGrid(this);
    }
    SetMagic(0);
    left = top = right = bottom = 0;
    next = prev = nullptr;
}

void CDrawObject::DrawWithFlags(const Rect& clip, uint32_t) {
    Draw(clip);
}

void CDrawObject::Destroy() {
    delete this;
}

bool CDrawObject::IsGameObject() const {
    return false;
}
bool CDrawObject::IsLand() const {
    return false;
}
bool CDrawObject::IsStretchedLand() const {
    return false;
}
bool CDrawObject::IsMobile() const {
    return false;
}
bool CDrawObject::IsPlayer() const {
    return false;
}
bool CDrawObject::ReleaseWithCell() const {
    return true;
}
bool CDrawObject::IsContainer() const {
    return false;
}
bool CDrawObject::IsEffect() const {
    return false;
}
bool CDrawObject::IsSlice() const {
    return false;
}
bool CDrawObject::IsHidden() {
    return inGrid == 0;
}
uint32_t CDrawObject::GetTileFlags() const {
    return 0;
}
int32_t CDrawObject::GetSurfaceZ() const {
    return z;
}
int32_t CDrawObject::GetMinZ() const {
    return z;
}
int32_t CDrawObject::GetZAtPoint(int32_t) const {
    return z;
}
void CDrawObject::DetachFromWorld() {}

bool CDrawObject::IsInRange(int32_t range, int32_t x0, int32_t y0) const {
    return std::abs(x - x0) <= range && std::abs(y - y0) <= range;
}

bool CDrawObject::IsInRangeOfView(int32_t range) const {
    const MapPoint centre = GetViewCentre();
    return IsInRange(range, centre.x, centre.y);
}

bool CDrawObject::IsInUpdateRange() const {
    return IsInRangeOfView(g_Player ? g_Player->GetUpdateRange() : kDefaultUpdateRange);
}

bool CDrawObject::CanRelease() const {
    return true;
}

int32_t CDrawObject::GetScreenX() const {
    return diagonalKey * 22 - GetScrollX();
}

int32_t CDrawObject::GetScreenY() const {
    // Each unit of z lifts the point 4 pixels: rowKey 10 and z 5 without scroll give 220 - 20 + 20
    // = 220.
    return rowKey * 22 - 4 * z + 20 - GetScrollY();
}
