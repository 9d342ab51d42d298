/*
 * Holds one set of component offsets and turns it into ghost statics at a map cell. LoadMulti and
 * LoadObjList replace the set through BeginSet, which also makes it active, and PlaceAtCursor
 * reads it to create one ghost per component. The ghosts are not kept here: Clear finds them
 * through the global preview list. PlaceAtCursor adds to the ghosts already there, and End drops
 * the set without touching them, so both depend on Clear for removal.
 */
#include "world/houses/multi_placement.h"

#include <memory>

#include "gfx/world/world_view.h"
#include "windows/world/house/house_designer.h"
#include "world/houses/multi_components.h"
#include "world/objects/placement_preview.h"
#include "world/objects/world_objects.h"

namespace {

std::unique_ptr<CMultiPlacement>& Instance() {
    static std::unique_ptr<CMultiPlacement> placement;
    return placement;
}

// The base height at the cell and the ghosts' marker value (1 without a designer tool).
int32_t BaseHeight(int32_t x, int32_t y, int32_t& value) {
    value = 0;
    int32_t low = 0, high = 0;
    // Outside the designer the mode is -1, which matches no tool below and falls through to the
    // cell's own height.
    const int32_t mode = CHouseDesigner::IsDesigning() ? CHouseDesigner::GetToolMode() : -1;
    if (mode == 0 || mode == 2 || mode == 3) {
        CHouseDesigner::GetFloorZRange(low, high, -1);
        return low;
    }
    if (mode == 4) {
        CHouseDesigner::GetFloorZRange(low, high, CHouseDesigner::CanPlaceAt(x, y) ? 0 : -1);
        return low;
    }
    value = 1;
    return GetTopZAt(x, y);
}

int16_t Low16(uint32_t v) {
    return static_cast<int16_t>(v & 0xFFFF);
}

}  // namespace

void CMultiPlacement::BeginSet(const char* source) {
    set.emplace();
    set->source = source;
    lastX = -1;
    state = 1;
}

bool CMultiPlacement::LoadMulti(uint32_t multiId, int32_t cx, int32_t cy, int32_t cz) {
    std::vector<MultiRecord> records;
    // The records go into a local vector first, so a missing entry returns before BeginSet can
    // discard the set in use.
    if (!LoadMultiComponents(multiId, records)) {
        return false;
    }
    BeginSet("multi");
    for (const MultiRecord& r : records) {
        // Flags are not looked at, so a record that would create no real component still gets a
        // ghost. With cx 3, a record at x 10 is stored as dx 7.
        set->components.push_back({static_cast<int16_t>(r.x - cx), static_cast<int16_t>(r.y - cy),
                                   static_cast<int16_t>(r.z - cz), r.graphic, 0});
    }
    return true;
}

void CMultiPlacement::LoadObjList(std::span<const ObjListRecord> records, int32_t cx, int32_t cy,
                                  int32_t cz) {
    BeginSet("objlist");
    for (const ObjListRecord& r : records) {
        // The low half is read as signed: 0xFFFF becomes -1, and with cx 2 the offset is -3.
        set->components.push_back({static_cast<int16_t>(Low16(r.x) - cx),
                                   static_cast<int16_t>(Low16(r.y) - cy),
                                   static_cast<int16_t>(Low16(r.z) - cz),
                                   static_cast<uint16_t>(r.graphic), static_cast<uint16_t>(r.hue)});
    }
}

void CMultiPlacement::PlaceAtCursor(int32_t x, int32_t y) {
    if (!set) {
        return;
    }
    int32_t value = 0;
    const int32_t base = BaseHeight(x, y, value) + zOffset;
    for (const PlacementComponent& c : set->components) {
        // The constructor receives no height, so this ghost's height has to be in currentHeight,
        // where GetZ reads it, before the ghost is made. A floor at 5, a zOffset of 2 and a dz of
        // 20 give 27.
        currentHeight = base + c.dz;
        auto* ghost = new CPlacementPreviewStatic(c.graphic, static_cast<int16_t>(x + c.dx),
                                                  static_cast<int16_t>(y + c.dy), c.hue, value);
        if (ghost->inGrid) {
            InvalidateDrawObject(ghost);
        }
    }
    lastX = x;
    lastY = y;
    baseZ = base;
}

void CMultiPlacement::Clear() {
    // The list head is read again each round, so the loop ends only because Destroy takes the
    // ghost off the list.
    while (CPlacementPreviewStatic* ghost = GetPlacementPreviewList()) {
        InvalidateDrawObject(ghost);
        ghost->Destroy();
    }
}

bool CMultiPlacement::End() {
    if (!set) {
        return false;
    }
    if (state != 1) {
        return true;
    }
    set.reset();
    // The height adjustment goes back to 0 as well, so it does not carry over to the next set.
    zOffset = currentHeight = state = 0;
    return false;
}

void CMultiPlacement::SetHue(uint16_t hue) {
    if (set) {
        for (PlacementComponent& c : set->components) {
            c.hue = hue;
        }
    }
}

CMultiPlacement* GetMultiPlacement() {
    return Instance().get();
}

void CreateMultiPlacement() {
    Instance() = std::make_unique<CMultiPlacement>();
}

void DestroyMultiPlacement() {
    // The ghosts live outside the placement object and would outlast it, so they are destroyed
    // first.
    if (Instance()) {
        Instance()->Clear();
    }
    Instance().reset();
}
