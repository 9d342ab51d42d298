// How support spreads through a floor slot of the placement grid, and which pieces it makes
// legal.
#include "windows/world/house/house_pieces.h"
#include "windows/world/house/house_placement_grid.h"
#include "windows/world/house/supp_info_table.h"

namespace {

// The longest bridge of unsupported floor or roof pieces support crosses.
constexpr int32_t kMaxBridge = 18;

struct Step {
    int32_t dx, dy;
};
constexpr Step kBridgeSteps[] = {{0, 1}, {1, 0}, {-1, 0}, {0, -1}};

}  // namespace

// Only the computed flags are reset; the graphics and the blocked marks stay. Slot 0 starts out
// supported because no slot lies below to carry it.
void CHousePlacementGrid::ClearFloor(int32_t slot) {
    if (!HasValidDimensions()) {
        return;
    }
    for (int32_t x = 0; x < kSize; ++x) {
        for (int32_t y = 0; y < kSize; ++y) {
            HousePlacementCell& c = CellAt(x, y, slot);
            c.processed = c.supported = c.floorSupport = c.roofSupport = 0;
            c.floorLegal = c.roofLegal = c.wallLegal = 0;
            if (slot == 0) {
                c.supported = c.floorSupport = c.roofSupport = 1;
            }
        }
    }
}

// Reads the finished wallLegal of the slot below, so slots have to be worked from the bottom up.
// Any nonzero value counts here.
void CHousePlacementGrid::MarkWallSupport(int32_t slot) {
    const CSuppInfoTable& supp = GetSuppInfoTable();
    for (int32_t x = 0; x < kSize; ++x) {
        for (int32_t y = 0; y < kSize; ++y) {
            if (slot == 0) {
                HousePlacementCell& c = CellAt(x, y, slot);
                // Being marked processed, these cells are passed over by SpreadSupport.
                c.processed = c.supported = c.floorSupport = c.roofSupport = 1;
                continue;
            }
            const HousePlacementCell& below = At(x, y, slot - 1);
            const SuppInfoRecord* wall = below.wallGraphic ? supp.Find(below.wallGraphic) : nullptr;
            if (below.wallLegal && wall && wall->carriesFloor) {
                SupportFromWall(x, y, slot);
            }
        }
    }
}

// The slot must be 1 or higher, since the wall is read from the slot below.
void CHousePlacementGrid::SupportFromWall(int32_t x, int32_t y, int32_t slot) {
    const SuppInfoRecord* wall = GetSuppInfoTable().Find(At(x, y, slot - 1).wallGraphic);
    HousePlacementCell& c = CellAt(x, y, slot);
    c.supported = 1;
    auto carry = [&](int32_t nx, int32_t ny) {
        HousePlacementCell& n = CellAt(nx, ny, slot);
        n.floorSupport = n.roofSupport = 1;
    };
    // A wall on the minimum-x edge stands at x 0, where no floor is legal, so its support is
    // carried on to x 1. Only one direction is taken: y gets its turn when the wall lacks xEdge or
    // x + 1 is outside the area.
    if (wall && wall->xEdge && InArea(x + 1, y)) {
        carry(x + 1, y);
    } else if (wall && wall->yEdge && InArea(x, y + 1)) {
        carry(x, y + 1);
    }
    for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
            if ((dx == 0 && dy == 0) || !InArea(x + dx, y + dy)) {
                continue;
            }
            HousePlacementCell& n = CellAt(x + dx, y + dy, slot);
            // Floors pass support to the four sides, roofs to the diagonals as well.
            if (c.floorGraphic && (dx == 0 || dy == 0)) {
                n.floorSupport = 1;
            }
            if (c.roofGraphic) {
                n.roofSupport = 1;
            }
        }
    }
}

// A bridge can hold a cell the scan has already passed, so passes repeat until one builds no
// bridge. A cell spreads once: processed is set after its turn and not cleared here, which also
// bounds the number of passes.
void CHousePlacementGrid::SpreadSupport(int32_t slot) {
    bool bridged = true;
    while (bridged) {
        bridged = false;
        for (int32_t x = 0; x < kSize; ++x) {
            for (int32_t y = 0; y < kSize; ++y) {
                HousePlacementCell& c = CellAt(x, y, slot);
                if (c.processed) {
                    continue;
                }
                const bool floorHeld = c.floorGraphic && (c.supported || c.floorSupport);
                if (!floorHeld && !(c.roofSupport && c.roofGraphic)) {
                    continue;
                }
                for (const Step& s : kBridgeSteps) {
                    if (floorHeld) {
                        bridged |= BridgeFloor(x, y, slot, s.dx, s.dy);
                    }
                }
                // A roof in a cell with a held floor spreads too, even without roofSupport of its
                // own.
                if (c.roofGraphic) {
                    for (const Step& s : kBridgeSteps) {
                        bridged |= BridgeRoof(x, y, slot, s.dx, s.dy);
                    }
                }
                c.processed = 1;
            }
        }
    }
}

// Walks from a held cell over unbroken floor to the next held one, then marks the stretch. With x
// 3 and 6 held and floor at 4 to 6, the walk along x ends at step 3 and marks 4, 5 and 6. A gap or
// the area's end marks nothing, so floor running out into the open gains no support here. The held
// end counts as a step, so at most 17 unheld cells can lie between.
bool CHousePlacementGrid::BridgeFloor(int32_t x, int32_t y, int32_t slot, int32_t dx, int32_t dy) {
    for (int32_t step = 1; step <= kMaxBridge; ++step) {
        const int32_t cx = x + dx * step, cy = y + dy * step;
        if (!InArea(cx, cy) || !At(cx, cy, slot).floorGraphic) {
            return false;
        }
        const HousePlacementCell& end = At(cx, cy, slot);
        if (end.supported || end.floorSupport) {
            for (int32_t back = 1; back <= step; ++back) {
                CellAt(x + dx * back, y + dy * back, slot).floorSupport = 1;
            }
            return true;
        }
    }
    return false;
}

// The same walk over roof pieces; floorSupport alone does not make a cell an end of the bridge.
bool CHousePlacementGrid::BridgeRoof(int32_t x, int32_t y, int32_t slot, int32_t dx, int32_t dy) {
    for (int32_t step = 1; step <= kMaxBridge; ++step) {
        const int32_t cx = x + dx * step, cy = y + dy * step;
        if (!InArea(cx, cy) || !At(cx, cy, slot).roofGraphic) {
            return false;
        }
        const HousePlacementCell& end = At(cx, cy, slot);
        if (end.supported || end.roofSupport) {
            for (int32_t back = 1; back <= step; ++back) {
                CellAt(x + dx * back, y + dy * back, slot).roofSupport = 1;
            }
            return true;
        }
    }
    return false;
}

void CHousePlacementGrid::MarkLegalFloors(int32_t slot) {
    for (int32_t x = 0; x < kSize; ++x) {
        for (int32_t y = 0; y < kSize; ++y) {
            HousePlacementCell& c = CellAt(x, y, slot);
            // Column 0 and row 0 take no floor. Slot 0 needs no support, and the top slot turns
            // away tall surface pieces.
            c.floorLegal = c.floorGraphic && !c.blockedBelow && x != 0 && y != 0 &&
                           (slot == 0 || c.supported || c.floorSupport) &&
                           !(slot == floors_ - 1 && IsTallSurfacePiece(c.floorGraphic));
        }
    }
}

// Has to follow MarkLegalFloors for the same slot, because a legal floor in the cell is enough to
// hold a roof.
void CHousePlacementGrid::MarkLegalRoofs(int32_t slot) {
    for (int32_t x = 0; x < kSize; ++x) {
        for (int32_t y = 0; y < kSize; ++y) {
            HousePlacementCell& c = CellAt(x, y, slot);
            c.roofLegal =
                c.roofGraphic && (slot == 0 || c.supported || c.roofSupport || c.floorLegal);
        }
    }
}

// The tests are not exclusive: a wall at (0, 0) lies on both edges and needs all three flags, not
// the corner flag alone.
bool CHousePlacementGrid::MeetsEdgeConditions(int32_t x, int32_t y, uint16_t wall) const {
    const CSuppInfoTable& supp = GetSuppInfoTable();
    if (x == 0 && y == 0 && !supp.AllowsCorner(wall)) {
        return false;
    }
    if (x == 0 && !supp.AllowsMinXEdge(wall)) {
        return false;
    }
    return y != 0 || supp.AllowsMinYEdge(wall);
}

// Cells outside the area count as not legal, so MarkLegalWalls may ask for x + 1 in the last
// column.
bool CHousePlacementGrid::FloorLegalAt(int32_t x, int32_t y, int32_t slot) const {
    return InArea(x, y) && At(x, y, slot).floorLegal;
}

// Resets wallLegal, so it must run before MarkConnectedWalls, and after MarkLegalFloors, whose
// result it reads.
void CHousePlacementGrid::MarkLegalWalls(int32_t slot) {
    const CSuppInfoTable& supp = GetSuppInfoTable();
    for (int32_t x = 0; x < kSize; ++x) {
        for (int32_t y = 0; y < kSize; ++y) {
            HousePlacementCell& c = CellAt(x, y, slot);
            c.wallLegal = 0;
            if (!c.wallGraphic || !MeetsEdgeConditions(x, y, c.wallGraphic)) {
                continue;
            }
            const SuppInfoRecord* r = supp.Find(c.wallGraphic);
            if (!r || !r->wall || c.blocked) {
                continue;
            }
            // An edge cell has no legal floor of its own, so the next one inward will do: a wall
            // with xEdge at (0, 3) is held by the floor at (1, 3), a corner piece at (0, 0) by the
            // one at (1, 1).
            if (c.supported || c.floorLegal || (r->yEdge && FloorLegalAt(x, y + 1, slot)) ||
                (r->xEdge && FloorLegalAt(x + 1, y, slot)) ||
                (r->corner && FloorLegalAt(x + 1, y + 1, slot))) {
                c.wallLegal = 1;
            }
        }
    }
}

bool CHousePlacementGrid::IsConnectedToLegalWall(int32_t x, int32_t y, int32_t slot) const {
    static constexpr Step kNeighbours[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    const uint16_t wall = At(x, y, slot).wallGraphic;
    for (const Step& s : kNeighbours) {
        if (!InArea(x + s.dx, y + s.dy)) {
            continue;
        }
        const HousePlacementCell& n = At(x + s.dx, y + s.dy, slot);
        // Only the value 1 counts, so walls that MarkConnectedWalls gave another value do not pass
        // legality on.
        if (n.wallLegal == 1 && GetSuppInfoTable().Connects(wall, n.wallGraphic, s.dx, s.dy)) {
            return true;
        }
    }
    return false;
}

// With value 1 a wall marked here can at once legalise a neighbour later in the scan, at higher x
// or y, while an earlier one has to wait for another call. With another value the result does not
// depend on the scan order.
void CHousePlacementGrid::MarkConnectedWalls(int32_t slot, uint8_t value) {
    for (int32_t x = 0; x < kSize; ++x) {
        for (int32_t y = 0; y < kSize; ++y) {
            HousePlacementCell& c = CellAt(x, y, slot);
            if (c.wallGraphic && !c.wallLegal && !c.blocked &&
                MeetsEdgeConditions(x, y, c.wallGraphic) && IsConnectedToLegalWall(x, y, slot)) {
                c.wallLegal = value;
            }
        }
    }
}
