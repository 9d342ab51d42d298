// A rectangle of pixels: right and bottom exclusive; empty when right <= left or bottom <= top.
// Clip rectangles, dirty rectangles and gump bounds all use it.
#pragma once

#include <algorithm>
#include <cstdint>

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
};

// Strict overlap: rectangles that only touch do not intersect.
inline bool RectsIntersect(const Rect& a, const Rect& b) {
    return b.left < a.right && a.left < b.right && b.top < a.bottom && a.top < b.bottom;
}

// Screen coordinates stay within this distance of the origin, so that a rectangle's width and
// height, and a point moved by one, stay inside the 32-bit range.
inline constexpr int64_t kMaxScreenCoordinate = (int64_t{1} << 30) - 1;

inline int32_t ClampScreenCoordinate(int64_t v) {
    return static_cast<int32_t>(std::clamp(v, -kMaxScreenCoordinate, kMaxScreenCoordinate));
}

// The rectangle of a w x h box at (x, y), its edges kept to the screen range.
inline Rect RectAt(int64_t x, int64_t y, int64_t w, int64_t h) {
    return {ClampScreenCoordinate(x), ClampScreenCoordinate(y), ClampScreenCoordinate(x + w),
            ClampScreenCoordinate(y + h)};
}

inline Rect IntersectRects(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// The smallest rectangle holding both.
inline Rect UnionRects(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}
