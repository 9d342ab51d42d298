/*
 * Decides which world objects are left undrawn so that the player stays in sight under roofs,
 * floors and trees. FindRoofZ works out a roof level from what is above the player and stores it
 * in g_roof; the IsHidden methods of statics and mobiles then compare against it, so it must run
 * again when the player or the roofs change. Land ignores the roof level and obeys only the
 * separate limit of under-land mode. Foliage keeps its answer in coveringState between runs of
 * FindRoofZ.
 */
#include "gfx/world/roofs.h"

#include <array>
#include <cstdlib>
#include <vector>

#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "windows/world/house/house_designer.h"
#include "world/objects/land_tile.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_lists.h"
#include "world/terrain/terrain_view.h"
#include "world/terrain/tile_distance.h"

namespace {

constexpr int32_t kNoRoof = 127;
constexpr uint32_t kFlagBackground = 0x4;
constexpr uint32_t kFlagSurface = 0x200;
constexpr uint32_t kFlagNoRoofCheck = 0x10;
constexpr uint32_t kFlagHidden = 0x10000;
constexpr uint32_t kFlagRoof = 0x10000000;

struct RoofState {
    int32_t level = kNoRoof;
    // The lowest z of the connected roof, or the level of the floor overhead when no lower roof is
    // found.
    int32_t areaLevel = kNoRoof;
    std::array<uint8_t, kGridCells> visited{};
    bool reevaluate = false;
};

RoofState g_roof;

// The graphic ranges whose parts form one covering object.
constexpr int32_t kCoveringGroups[9][2] = {{3397, 3404}, {3405, 3411}, {3420, 3426},
                                           {3427, 3433}, {3443, 3449}, {3450, 3455},
                                           {3463, 3467}, {3468, 3472}, {4798, 4807}};

int32_t CoveringGroup(int32_t graphic) {
    for (int32_t i = 0; i < 9; ++i) {
        if (graphic >= kCoveringGroups[i][0] && graphic <= kCoveringGroups[i][1]) {
            return i;
        }
    }
    return -1;
}

// Compares screen rectangles; edges that only touch do not count as overlap.
bool OverlapsPlayer(const CDrawObject* o) {
    return g_Player->right > o->left && g_Player->left < o->right && g_Player->bottom > o->top &&
           g_Player->top < o->bottom;
}

// The connected roof pieces around (x, y) within 6 z of each other: the lowest z among them.
// An explicit stack stands in for the recursion; the visited map bounds it to the grid.
int32_t FloodFillRoofArea(int32_t lowest, int32_t startX, int32_t startY, int32_t startZ) {
    struct Step {
        int32_t x, y, z;
    };
    std::vector<Step> stack{{startX, startY, startZ}};
    while (!stack.empty()) {
        const Step s = stack.back();
        stack.pop_back();
        uint8_t& seen = g_roof.visited[static_cast<size_t>(GridCellIndex(s.x, s.y))];
        if (seen) {
            continue;
        }
        // Marked even if no roof piece is found, so a cell is examined once per fill, at the
        // height of the first step that reaches it.
        seen = 1;
        for (CDrawObject* o = GridCellHead(GridCellIndex(s.x, s.y)); o; o = o->next) {
            if (!o->IsGameObject() || o->IsMobile()) {
                continue;
            }
            const auto* item = static_cast<const CStaticItem*>(o);
            // The height is compared with the piece the fill came from, not the first one, so a
            // slope can be followed from 20 to 14 to 8, while a drop from 20 to 13 is not crossed.
            if (!(GetItemTileFlags(item->TileGraphic()) & kFlagRoof) || std::abs(s.z - o->z) > 6) {
                continue;
            }
            lowest = std::min<int32_t>(lowest, o->z);
            // Pushed in reverse so that the fill visits -x, +x, -y, +y in that order.
            stack.push_back({s.x, s.y + 1, o->z});
            stack.push_back({s.x, s.y - 1, o->z});
            stack.push_back({s.x + 1, s.y, o->z});
            stack.push_back({s.x - 1, s.y, o->z});
            break;
        }
    }
    return lowest;
}

// Land before the object in its cell list at or above the limit (strictly above for mobiles).
bool LandAboveInCell(const CDrawObject* object, bool strict) {
    for (const CDrawObject* o = object->prev; o; o = o->prev) {
        if (o->IsLand() && (strict ? o->z > GetUnderLandLimit() : o->z >= GetUnderLandLimit())) {
            return true;
        }
    }
    return false;
}

// Mobiles are ruled out before IsHidden is called, which keeps CMobile::IsHidden from calling
// itself through this test.
bool IsCoverOfMobile(const CDrawObject* o, int32_t mobileZ) {
    return o->z >= mobileZ + 20 && !o->IsMobile() && !o->IsLand() && !o->IsSlice() &&
           (o->GetTileFlags() & (kFlagRoof | kFlagSurface)) != 0 &&
           !const_cast<CDrawObject*>(o)->IsHidden();
}

bool CellHasCover(int32_t x, int32_t y, int32_t mobileZ) {
    for (CDrawObject* o = GridCellHead(GridCellIndex(x, y)); o; o = o->next) {
        if (IsCoverOfMobile(o, mobileZ)) {
            return true;
        }
    }
    return false;
}

// Only objects in front of the player, with a greater x + y, count. A graphic outside the groups
// is judged by its own rectangle. In a group, one overlapping part hides the others: 3399 goes
// with 3401 if both have the same x + y and are 2 tiles apart, the difference of their graphics.
bool HidesAsCovering(CStaticItem* item) {
    const int32_t group = CoveringGroup(item->graphic);
    const int32_t playerSum = g_Player->x + g_Player->y;
    if (group < 0) {
        return OverlapsPlayer(item) && playerSum < item->x + item->y;
    }
    for (CStaticItem* o = GetWorldLists().foliage.head; o; o = o->foliageNext) {
        if (!o->inGrid || CoveringGroup(o->graphic) != group || !OverlapsPlayer(o)) {
            continue;
        }
        if (TileDistance({item->x, item->y}, {o->x, o->y}) ==
                std::abs(item->graphic - o->graphic) &&
            playerSum < o->x + o->y && o->x + o->y == item->x + item->y) {
            return true;
        }
    }
    return false;
}

}  // namespace

int32_t GetRoofLevel() {
    return g_roof.level;
}
int32_t GetRoofAreaLevel() {
    return g_roof.areaLevel;
}
void ResetRoofState() {
    g_roof = RoofState{};
}
bool IsReevaluatingCovers() {
    return g_roof.reevaluate;
}

void FindRoofZ() {
    const int32_t oldLevel = g_roof.level, oldArea = g_roof.areaLevel;
    g_roof.level = g_roof.areaLevel = kNoRoof;
    if (!g_Player || !g_Player->inGrid) {
        return;
    }
    const int32_t px = g_Player->x, py = g_Player->y, pz = g_Player->z;
    for (CDrawObject* o = GridCellHead(GridCellIndex(px, py)); o; o = o->next) {
        const uint32_t f = o->GetTileFlags();
        // Floors overhead must be more than 14 above the player, so at least 15 for a player at 0.
        // A roof piece counts here only if it is also a surface; plain roofs are left to the next
        // loop.
        if (!o->IsLand() && o->z < g_roof.level && o->z > pz + 14 && !o->IsMobile() &&
            !(f & (kTileFlagFoliage | kFlagBackground)) &&
            (!(f & kFlagRoof) || (f & kFlagSurface))) {
            g_roof.level = o->z;
        }
    }
    g_roof.areaLevel = g_roof.level;
    for (CDrawObject* o = GridCellHead(GridCellIndex(px + 1, py + 1)); o; o = o->next) {
        const uint32_t f = o->GetTileFlags();
        if (!o->IsLand() && o->z < g_roof.level && o->z > pz + 14 && !o->IsMobile() &&
            !(f & (kFlagSurface | kFlagBackground)) && (f & kFlagRoof)) {
            g_roof.level = o->z;
            // A lower piece later in the cell starts a new fill, which would stop at once on the
            // marks of the one before.
            g_roof.visited.fill(0);
            g_roof.areaLevel = FloodFillRoofArea(o->z, o->x, o->y, o->z);
        }
    }
    // While this is set, IsHidden works out coveringState anew for the foliage it reaches.
    g_roof.reevaluate = true;
    for (CStaticItem* o = GetWorldLists().foliage.head; o; o = o->foliageNext) {
        if (o->inGrid && o->coveringState != static_cast<int32_t>(o->IsHidden())) {
            InvalidateDrawObject(o);
        }
    }
    g_roof.reevaluate = false;
    // The minimum of 16 above the player keeps low eaves from hiding what stands around it: with
    // the player at 0 and connected roof pieces at 20, 14 and 11, the area level is 11 but the
    // level becomes 16.
    g_roof.level = std::max(g_roof.areaLevel, pz + 16);
    if (g_roof.level != oldLevel || g_roof.areaLevel != oldArea) {
        InvalidateWholeView();
    }
}

bool CLandTile::IsHidden() {
    return !inGrid || (IsUnderLandMode() && z > GetUnderLandLimit());
}

bool CStretchedLandTile::IsHidden() {
    if (!inGrid) {
        return true;
    }
    const int32_t limit = GetUnderLandLimit();
    // The tile stays visible while either of these two corners is at or below the limit.
    return IsUnderLandMode() && corners[static_cast<size_t>(firstTopCorner)] > limit &&
           corners[static_cast<size_t>(secondTopCorner)] > limit;
}

bool CStaticItem::IsHidden() {
    if (!inGrid || !g_Player) {
        return true;
    }
    if (IsUnderLandMode() && (LandAboveInCell(this, false) || z >= GetUnderLandLimit())) {
        return true;
    }
    const int32_t roof = g_roof.level;
    if (z >= roof) {
        return true;
    }
    const uint32_t flags = GetTileFlags();
    // A roof piece of the house's own level hides from 3 below the roof level, a low one from 6.
    const bool underOwnRoof = z >= roof - (IsLowRoofGraphic(graphic) ? 6 : 3);
    if (CHouseDesigner::IsDesigning()) {
        if ((flags & kFlagRoof) && underOwnRoof) {
            return true;
        }
    } else if ((flags & kFlagRoof) && !(flags & kFlagNoRoofCheck)) {
        // An unmarked roof piece hides as soon as there is a roof level, whatever its own z. A
        // marked one hides only near it: from 17 up for a level of 20, or from 14 if it is low.
        if (IsMarked() ? underOwnRoof : roof != kNoRoof) {
            return true;
        }
    }
    if ((flags & kFlagHidden) || CHouseDesigner::ShouldHideObject(this)) {
        return true;
    }
    if (flags & kTileFlagFoliage) {
        if (!g_roof.reevaluate) {
            return coveringState != 0;
        }
        coveringState = HidesAsCovering(this) ? 1 : 0;
        return coveringState != 0;
    }
    return false;
}

bool CMobile::IsHidden() {
    if (!inGrid || z >= g_roof.level) {
        return true;
    }
    if (IsUnderLandMode() && LandAboveInCell(this, true)) {
        return true;
    }
    // One open cell of the five is enough to keep the mobile visible, and the tests stop at the
    // first one found.
    return CellHasCover(x, y, z) && CellHasCover(x + 1, y + 1, z) && CellHasCover(x + 1, y, z) &&
           CellHasCover(x, y + 1, z) && CellHasCover(x + 2, y + 2, z);
}
