// Seats: the chair table and the sit test of a mobile standing still on a chair, and the
// seated facing a chair allows.
#pragma once

#include <cstdint>

// One chair graphic: the facings it seats (1 north, 2 east, 4 south, 8 west; 0x10: only a
// mobile that already stands), the figure's y offsets (other facings; north and west) and the
// inset of the chair's front redrawn over the figure (0: none).
struct ChairRow {
    uint16_t graphic;
    uint8_t mask;
    int8_t offset;
    int8_t offsetNorthWest;
    uint8_t inset;
};
inline constexpr uint8_t kChairNeedsStanding = 0x10;

// The row of a graphic with a non-zero mask, or null.
const ChairRow* FindChairRow(uint32_t graphic);
// The first of d, d+1, d-1, d+2, d-2, d+3, d-3 (mod 8) that the mask seats, else d - 4.
uint8_t ChooseSeatedFacing(uint8_t facing, uint8_t mask);
