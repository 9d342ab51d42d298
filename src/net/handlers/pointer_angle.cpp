/*
 * Turns the line between two points into a 256-step direction, subtracting in double so that
 * far-apart coordinates cannot overflow.
 */
#include "net/handlers/pointer_angle.h"

#include <cmath>

#include "gfx/effects/rotated_art.h"

int32_t AngleBetweenPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const double radians = std::atan2(static_cast<double>(y2) - y1, static_cast<double>(x2) - x1);
    return (AngleToIndex(radians) + 64) & 255;
}
