/*
 * Turns the objects of a world cell into vertical spans and decides from them whether a walker can
 * step in and at which height. CanWalkTo reads two cells: the one being left gives the floor and
 * reach through RangeOver, and the one entered is scanned upwards for 16 units of room above a
 * surface within that reach. Both lists come from GetCellSurfaces, which builds them afresh or,
 * while a ScopedSurfaceCache lives, keeps them in the shared g_cache. The movement mode decides
 * what an object counts as, so a cache serves only the mode it was opened with.
 */
#include "world/movement/surfaces.h"

#include "gfx/world/world_grid.h"

#include <algorithm>
#include <cstdlib>

#include "windows/world/house/house_designer.h"
#include "world/movement/directions.h"
#include "world/objects/item.h"
#include "world/objects/land_tile.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/terrain/terrain_view.h"

namespace {

constexpr uint32_t kLandImpassable = 0x40;
constexpr uint32_t kLandWet = 0x80;
constexpr uint32_t kItemImpassable = 0x40;
constexpr uint32_t kItemWet = 0x80;
constexpr uint32_t kItemSurface = 0x200;
constexpr uint32_t kItemBridge = 0x400;
constexpr uint32_t kItemDoor = 0x20000000;
constexpr uint8_t kStatusIgnoreMobiles = 0x10;
constexpr uint32_t kGhostBody = 987;
constexpr uint32_t kSeaMountGraphic = 0x3EB3;
constexpr int32_t kMountLayer = 25;
// Passable land carries SurfaceBlocks too, because it ends the headroom of whatever lies beneath
// it.
constexpr uint16_t kAllKinds = SurfaceBlocks | SurfaceStandable | SurfaceClimbable;

uint16_t LandGraphic(const CDrawObject* o) {
    if (o->IsStretchedLand())
        return static_cast<const CStretchedLandTile*>(o)->landGraphic;
    return static_cast<const CLandTile*>(o)->landGraphic;
}

// Land with these ids adds no entry, so it neither carries a walker nor stops one; the cell's
// floor must then come from its other objects.
bool IsSkippedLand(uint16_t id) {
    return id == 2 || (id >= 430 && id <= 437) || id == 475;
}

bool AddLand(CDrawObject* o, MoveMode mode, std::vector<SurfaceEntry>& out) {
    const uint16_t id = LandGraphic(o);
    if (IsSkippedLand(id))
        return false;
    const uint32_t flags = GetLandTileData(id).flags;
    uint16_t kind;
    if (mode == MoveMode::Water)
        kind = (flags & kLandWet) ? kAllKinds : SurfaceBlocks;
    else
        kind = (flags & kLandImpassable) ? SurfaceBlocks : kAllKinds;
    const int32_t bottom = o->GetMinZ();
    const int32_t top = o->GetSurfaceZ();
    out.push_back({kind, static_cast<int16_t>(bottom), static_cast<int16_t>(top),
                   static_cast<int16_t>(top - bottom), o});
    return true;
}

bool IsGhostPassable(const CStaticItem* item) {
    const uint32_t g = item->graphic;
    if (g == 0x692 || g == 0x6F5 || g == 0x6F6 || g == 0x846 || g == 0x873)
        return true;
    if (item->HasSerial() && item->IsMovable())
        return true;
    return (item->GetTileFlags() & kItemDoor) != 0;
}

// Outside water mode the two blocking flags and the two support flags combine: 0x40 gives blocks
// only, 0x200 gives blocks and standable, 0x400 gives climbable only, and 0x600 gives all three.
// Impassable cancels both kinds of support.
void AddItem(CStaticItem* item, MoveMode mode, std::vector<SurfaceEntry>& out) {
    const uint32_t flags = item->GetTileFlags();
    uint16_t kind = 0;
    if (mode == MoveMode::Water) {
        if (!(flags & kItemWet))
            return;
        // Without SurfaceBlocks these entries can be stood on but never end the headroom of a
        // surface below them.
        kind = SurfaceStandable | SurfaceClimbable;
    } else {
        if (flags & (kItemImpassable | kItemSurface))
            kind |= SurfaceBlocks;
        if (!(flags & kItemImpassable)) {
            if (flags & kItemSurface)
                kind |= SurfaceStandable;
            if (flags & kItemBridge)
                kind |= SurfaceClimbable;
        }
        // A ghost loses only the obstacle: an item that could be stood on or climbed keeps those
        // kinds.
        if (mode == MoveMode::Ghost && IsGhostPassable(item))
            kind &= static_cast<uint16_t>(~SurfaceBlocks);
        const uint32_t g = item->graphic;
        if (item->HasSerial() && ((g >= 0x3946 && g <= 0x3964) || g == 0x82))
            kind &= static_cast<uint16_t>(~SurfaceBlocks);
    }
    if (kind == 0)
        return;
    out.push_back({kind, item->z, static_cast<int16_t>(item->GetSurfaceZ()),
                   static_cast<int16_t>(item->GetHeight()), item});
}

// A cell's surfaces as the walk tests read them: as built, and sorted with the sentinel.
struct CellSurfaces {
    std::vector<SurfaceEntry> raw;
    std::vector<SurfaceEntry> sorted;
};

// A window of cells kept by position; a slot is valid for the generation that filled it, so a
// new cache starts empty without clearing the slots (their vectors keep their capacity).
constexpr int32_t kCacheSide = 128;

struct CachedCell {
    CellSurfaces surfaces;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t generation = 0;
};

struct SurfaceCache {
    bool active = false;
    MoveMode mode = MoveMode::Normal;
    uint32_t generation = 0;
    std::vector<CachedCell> cells;
};

SurfaceCache g_cache;

void FillCell(int32_t x, int32_t y, MoveMode mode, CellSurfaces& cell) {
    BuildCellSurfaceList(x, y, mode, cell.raw);
    cell.sorted = cell.raw;
    std::stable_sort(cell.sorted.begin(), cell.sorted.end(), CompareSurfaceEntries);
    // Added after the sort so that it stays last. CanWalkTo looks for surfaces only when it meets
    // a blocker, so without this ceiling at 128 the open space above the topmost object would
    // never be examined.
    cell.sorted.push_back({SurfaceBlocks, 128, 128, 128, nullptr});
}

// The cell's surfaces from the cache, or built into the scratch record.
const CellSurfaces& GetCellSurfaces(int32_t x, int32_t y, MoveMode mode, CellSurfaces& scratch) {
    if (!g_cache.active || g_cache.mode != mode) {
        FillCell(x, y, mode, scratch);
        return scratch;
    }
    // Cells 128 apart share a slot: x 1300 and x 1428 both give column 20. The stored position
    // tells them apart, and the later one replaces the earlier, so a returned reference holds only
    // until its slot is refilled.
    CachedCell& slot = g_cache.cells[static_cast<size_t>((y & (kCacheSide - 1)) * kCacheSide +
                                                         (x & (kCacheSide - 1)))];
    if (slot.generation != g_cache.generation || slot.x != x || slot.y != y) {
        FillCell(x, y, mode, slot.surfaces);
        slot.x = x;
        slot.y = y;
        slot.generation = g_cache.generation;
    }
    return slot.surfaces;
}

// Takes the entries in build order, and each match overwrites the one before, so the last match
// decides. Flat land at 0 under a walker at 0 gives floor 0 and reach 2; with no match the floor
// stays -128 and the reach is z + 2.
StandingRange RangeOver(const std::vector<SurfaceEntry>& entries, int32_t z, int32_t direction) {
    StandingRange r{-128, z};
    for (const SurfaceEntry& e : entries) {
        if (e.object && e.object->IsLand() && e.top <= z) {
            r.floor = r.reach = GetLandEdgeZ(e.object, direction);
        } else if ((e.kind & SurfaceBlocks) && e.top <= z) {
            r.floor = e.top;
        } else if ((e.kind & SurfaceClimbable) && e.top == z) {
            // The reach is the full height of the climbed object, not the point stood on: bottom
            // 0, height 10 and top 5 under a walker at 5 give floor 0 and, with the 2 added below,
            // reach 12.
            r.reach = e.bottom + e.height;
            r.floor = e.bottom;
        }
    }
    r.reach += 2;
    return r;
}

// At full stamina the player passes through other mobiles, so they add no entries; the same holds
// for ghosts, for water mode and on facets other than 0.
bool MobilesBlock(MoveMode mode) {
    const CPlayerMobile* player = g_Player;
    return mode == MoveMode::Normal && player && GetFacetIndex() == 0 &&
           !(player->statusFlags & kStatusIgnoreMobiles) && player->stamina != player->maxStamina;
}

}  // namespace

MoveMode GetMoveMode() {
    const CPlayerMobile* player = g_Player;
    if (!player)
        return MoveMode::Normal;
    // Death is tested before the mount, so a dead player is a ghost whatever he rides.
    if (player->IsDead() || player->graphic == kGhostBody)
        return MoveMode::Ghost;
    const CItem* mount = player->layers[kMountLayer];
    if (player->IsMounted() && mount && mount->graphic == kSeaMountGraphic)
        return MoveMode::Water;
    return MoveMode::Normal;
}

void BuildCellSurfaceList(int32_t x, int32_t y, MoveMode mode, std::vector<SurfaceEntry>& out) {
    out.clear();
    for (CDrawObject* o = GetTopObjectInCell(x, y); o && out.size() < kMaxSurfaceEntries;
         o = o->prev) {
        if (o->x != x || o->y != y || o->IsEffect())
            continue;
        if (o->IsLand()) {
            AddLand(o, mode, out);
            continue;
        }
        // Mobiles met in the grid are passed over because the loop below takes them from the
        // mobile list, under its own conditions.
        if (!o->IsGameObject() || o->IsPlayer() || o->IsMobile())
            continue;
        AddItem(static_cast<CStaticItem*>(o), mode, out);
    }
    if (!MobilesBlock(mode))
        return;
    for (CMobile* m = GetMobileList(); m && out.size() < kMaxSurfaceEntries; m = m->nextMobile) {
        if (m == g_Player || m->detached || m->x != x || m->y != y || m->IsDead() ||
            (m->statusFlags & kStatusIgnoreMobiles))
            continue;
        out.push_back({SurfaceBlocks, m->z, static_cast<int16_t>(m->z + 16), 16, m});
    }
}

// With equal bottoms the thinner entry comes first, so land at 0 with height 0 precedes an item at
// 0 with height 5. CanWalkTo depends on this, as it looks back only at entries before the blocker.
bool CompareSurfaceEntries(const SurfaceEntry& a, const SurfaceEntry& b) {
    if (a.bottom != b.bottom)
        return a.bottom < b.bottom;
    return a.height < b.height;
}

int32_t GetLandEdgeZ(const CDrawObject* land, int32_t d) {
    if (!land->IsStretchedLand())
        return land->z;
    // An odd direction faces a single corner, an even one the edge between two: direction 7 reads
    // point 0, direction 2 averages points 1 and 2. The shift rounds down, so corners 5 and 8 give
    // 6.
    const int32_t c = land->GetZAtPoint(((d >> 1) + 1) & 3);
    if (d & 1)
        return c;
    return (land->GetZAtPoint(d >> 1) + c) >> 1;
}

ScopedSurfaceCache::ScopedSurfaceCache() {
    if (g_cache.cells.empty())
        g_cache.cells.resize(kCacheSide * kCacheSide);
    g_cache.active = true;
    g_cache.mode = GetMoveMode();
    // Raised before any lookup, so slots from earlier caches, and fresh ones still at generation
    // 0, do not match.
    ++g_cache.generation;
}

ScopedSurfaceCache::~ScopedSurfaceCache() {
    g_cache.active = false;
}

StandingRange GetStandingRange(int32_t x, int32_t y, int32_t z, int32_t direction, MoveMode mode) {
    static CellSurfaces scratch;
    return RangeOver(GetCellSurfaces(x, y, mode, scratch).raw, z, direction);
}

bool CanWalkTo(int32_t x, int32_t y, int32_t z, int32_t direction, int32_t& newZ) {
    // Inside the house being designed the player walks anywhere on his floor.
    if (CHouseDesigner::IsDesigning()) {
        newZ = z;
        return true;
    }
    static CellSurfaces startScratch;
    static CellSurfaces targetScratch;
    const MoveMode mode = GetMoveMode();
    const DirectionOffset step = DirectionStep(direction);
    const StandingRange range =
        RangeOver(GetCellSurfaces(x - step.dx, y - step.dy, mode, startScratch).raw, z, direction);
    const std::vector<SurfaceEntry>& entries = GetCellSurfaces(x, y, mode, targetScratch).sorted;
    // Closeness is measured from the floor when that lies above the given height.
    z = std::max(z, range.floor);
    int32_t current = range.floor;
    int32_t previousTop = -128;
    int32_t best = 1000000;
    // -128 marks that no surface was found, and it is what the caller gets in newZ when the result
    // is false.
    newZ = -128;
    for (size_t i = 0; i < entries.size(); ++i) {
        const SurfaceEntry& e = entries[i];
        if (!(e.kind & SurfaceBlocks))
            continue;
        // There is room for a body between the highest blocker so far and this one, so the
        // surfaces below are tried, nearest in the list first.
        if (e.bottom - current >= 16) {
            for (size_t j = i; j-- > 0;) {
                const SurfaceEntry& s = entries[j];
                const bool standable = (s.kind & SurfaceStandable) != 0;
                const bool climbable = (s.kind & SurfaceClimbable) != 0;
                // A surface under an earlier blocker's top is buried. With land at 0 and a wall
                // from 0 to 20, previousTop is 20 when the ceiling at 128 is met, so the land is
                // refused and the cell is closed.
                if (!(standable || climbable) || s.top < previousTop || e.bottom - s.top < 16)
                    continue;
                // A standable surface must have its top within reach, a climbable one only its
                // bottom, which is how a stair taller than the reach can still be entered.
                if (!((standable && s.top <= range.reach) ||
                      (climbable && s.bottom <= range.reach)))
                    continue;
                if (std::abs(z - s.top) < best) {
                    best = std::abs(z - s.top);
                    newZ = s.top;
                }
            }
        }
        current = std::max<int32_t>(current, e.top);
        previousTop = std::max<int32_t>(previousTop, e.top);
    }
    return newZ != -128;
}
