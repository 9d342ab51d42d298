/*
 * Decides whether a mobile sits and which way it may face. The sit test looks in the mobile's own
 * grid cell for an object whose graphic has a row in the chair table, and leaves that row and the
 * object on the mobile. The facing choice then needs the mobile's direction and the row's mask,
 * with no other state.
 */
#include "world/objects/seats.h"

#include <array>

#include "app/data/body_tables.h"
#include "app/data/def_remap.h"
#include "gfx/world/world_grid.h"
#include "world/movement/step_animation.h"
#include "world/objects/mobile.h"

namespace {

// The mask is a sum of facing bits, plus 16 where the mobile must already stand: 4 seats south
// alone, 10 is east and west (2 + 8), 15 is all four, and 26 is east and west for a standing
// mobile (16 + 8 + 2). The search is linear and the first match wins, so rows need no order.
constexpr std::array<ChairRow, 95> kChairs = {{
    {2862, 4, 6, 6, 0},   {2863, 2, 6, 6, 0},   {2894, 2, 0, 0, 0},    {2895, 4, 0, 0, 0},
    {2898, 2, 0, 0, 0},   {2899, 4, 0, 0, 0},   {2902, 2, 4, 4, 0},    {2903, 4, 4, 4, 0},
    {2906, 2, 8, 8, 0},   {2907, 4, 8, 8, 0},   {4632, 4, 4, 4, 0},    {4633, 2, 4, 4, 0},
    {11743, 5, 2, 2, 0},  {11744, 10, 2, 2, 0}, {11747, 2, 4, 4, 0},   {11748, 4, 4, 4, 0},
    {11749, 8, 4, 4, 0},  {11750, 1, 4, 4, 0},  {11755, 1, 4, 4, 0},   {11756, 4, 4, 4, 0},
    {11757, 2, 4, 4, 0},  {11758, 8, 4, 4, 0},  {11766, 4, 4, 4, 0},   {11765, 2, 4, 4, 0},
    {12424, 5, 4, 4, 0},  {12426, 10, 4, 4, 0}, {12425, 5, 4, 4, 0},   {12427, 10, 4, 4, 0},
    {2864, 8, -8, 8, 1},  {2865, 1, 0, 4, 1},   {2896, 1, 0, 0, 1},    {2897, 8, 0, 0, 1},
    {2900, 1, 0, 0, 1},   {2901, 8, 0, 0, 1},   {2904, 8, 0, 8, 1},    {2905, 1, 0, 8, 1},
    {2908, 1, 0, 8, 1},   {2909, 8, 0, 8, 1},   {4634, 1, 0, 8, 3},    {4635, 8, 0, 8, 3},
    {2866, 4, 0, 0, 0},   {2867, 2, 0, 0, 0},   {5415, 2, 0, 0, 0},    {10840, 4, 0, 0, 0},
    {10841, 2, 0, 0, 0},  {10842, 4, 0, 0, 0},  {10843, 4, 10, 10, 0}, {10879, 2, 0, 0, 0},
    {10880, 2, 0, 0, 0},  {1113, 5, 2, 2, 0},   {1114, 10, 2, 2, 0},   {1115, 5, 2, 2, 0},
    {1116, 10, 2, 2, 0},  {2860, 10, 2, 2, 0},  {2861, 5, 2, 2, 0},    {15871, 5, 2, 2, 0},
    {15872, 10, 2, 2, 0}, {2911, 10, 3, 14, 0}, {2912, 10, 3, 14, 0},  {2913, 10, 3, 14, 0},
    {2914, 10, 3, 10, 0}, {2915, 10, 3, 10, 0}, {2916, 10, 3, 10, 0},  {2917, 5, 3, 10, 0},
    {2918, 5, 3, 10, 0},  {2919, 5, 3, 10, 0},  {2920, 5, 3, 10, 0},   {2921, 5, 3, 10, 0},
    {2922, 5, 3, 10, 0},  {2961, 4, 6, 6, 0},   {2962, 4, 6, 6, 0},    {2963, 2, 6, 6, 0},
    {2964, 2, 6, 6, 0},   {7623, 10, 3, 10, 0}, {7624, 10, 3, 10, 0},  {7625, 10, 3, 10, 0},
    {7626, 5, 3, 10, 0},  {7627, 5, 3, 10, 0},  {7628, 5, 3, 10, 0},   {7629, 10, 3, 10, 0},
    {7630, 10, 3, 10, 0}, {7631, 10, 3, 10, 0}, {7632, 5, 3, 10, 0},   {7633, 5, 3, 10, 0},
    {7634, 10, 3, 10, 0}, {4604, 15, 2, 7, 0},  {2602, 15, -4, -4, 0}, {2603, 15, -8, -8, 0},
    {3315, 26, 2, 8, 0},  {3316, 26, 2, 8, 0},  {3318, 21, 2, 8, 0},   {3319, 21, 2, 8, 0},
    {6001, 31, 0, 0, 0},  {6006, 31, 0, 0, 0},  {6009, 31, 0, 0, 0},
}};

// Facing bits of directions 0..7: north, east, south and west; diagonals none.
constexpr uint8_t kFacingBit[8] = {1, 0, 2, 0, 4, 0, 8, 0};

}  // namespace

const ChairRow* FindChairRow(uint32_t graphic) {
    for (const ChairRow& row : kChairs)
        if (row.graphic == graphic && row.mask != 0)
            return &row;
    return nullptr;
}

uint8_t ChooseSeatedFacing(uint8_t facing, uint8_t mask) {
    const int d = facing & 7;
    // Offsets by growing turn, so the nearest allowed facing wins and, at equal distance, the
    // higher direction number is tried first. Facing 1 with mask 4 tries 1, 2, 0, 3, 7 and then 4,
    // which is south and fits.
    static constexpr int kTries[7] = {0, 1, -1, 2, -2, 3, -3};
    for (int t : kTries) {
        // Adding 8 keeps the sum from going negative: direction 0 with offset -3 gives 5.
        const int f = (d + t + 8) & 7;
        if (kFacingBit[f] & mask)
            return static_cast<uint8_t>(f);
    }
    // The opposite direction is the one left untried, and it is returned without a test. Facing 0
    // with mask 4 ends here with 4; a mask with no facing bit ends here too.
    return static_cast<uint8_t>((d + 4) & 7);
}

bool CMobile::IsOnChair() {
    // Cleared first so that each early exit leaves the mobile unseated. seatedChairObject is not
    // cleared, so it has a meaning only while seatedChair is set.
    seatedChair = nullptr;
    uint32_t body = graphic;
    const CBodyDefRemapTable& remap = GetDefRemapSet().body;
    // The remapped body serves the human test alone; the range 400 to 999 below is checked on the
    // mobile's own graphic.
    if (remap.Contains(body))
        body = remap.Lookup(body, 0);
    // A mobile that is dead, mounted, in the middle of a step or out of the grid doesn't sit. The
    // player has a further step test of its own.
    if (!GetBodyInfoTable().IsHuman(body) || !inGrid || graphic < 400 || graphic > 999 ||
        IsDead() || stepFramesLeft != 0 || layers[kLayerMount] ||
        (IsPlayer() && IsPlayerStepInProgress()))
        return false;
    for (CDrawObject* o = GridCellHead(GridCellIndex(x, y)); o; o = o->next) {
        // Being in the cell's list isn't enough: the exact position must match, and z may differ
        // by one, so a mobile at z 10 accepts a chair at 9, 10 or 11.
        if (o->IsMobile() || !o->IsGameObject() || o->x != x || o->y != y || o->z < z - 1 ||
            o->z > z + 1)
            continue;
        const ChairRow* row = FindChairRow(static_cast<const CStaticItem*>(o)->graphic);
        if (!row)
            continue;
        // Goes on to the next object rather than failing, since another chair in the same cell may
        // still seat the mobile.
        if ((row->mask & kChairNeedsStanding) && !standing)
            continue;
        seatedChair = row;
        seatedChairObject = o;
        return true;
    }
    return false;
}
