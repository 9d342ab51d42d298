// The geometry of a course's pins: which segment a point lies near enough to take a new pin
// between its ends, and where pin numbers are printed.
#pragma once

#include <cstdint>
#include <span>

#include "world/objects/item.h"

// A point nearer a segment than this inserts into it rather than appending.
inline constexpr int32_t kPinInsertDistance = 10;

struct PinSegmentHit {
    // The index of the segment's second pin (where an insert puts the new pin), -1 for none.
    int32_t index = -1;
    // The segment's midpoint.
    int32_t x = 0;
    int32_t y = 0;
};

// The nearest segment (a pin and its next) onto which (x, y) projects within both ends and whose
// line lies nearer than kPinInsertDistance. Two equal pins still make a segment, the second taken
// one pixel down and right. With boxMargin >= 0 only segments whose bounding box grown by that
// margin holds the point are tried.
PinSegmentHit FindPinSegment(std::span<const MapPin> pins, int32_t x, int32_t y, int32_t boxMargin);

// The last pin (in list order) within half of w x h around the point; -1 for none.
int32_t FindPinAt(std::span<const MapPin> pins, int32_t x, int32_t y, int32_t w, int32_t h);

// Where the number of a pin at x is printed: to its right near the left edge, else to its left.
int32_t PinNumberX(int32_t pinX, int32_t number);
