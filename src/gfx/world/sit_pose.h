// The seated pose: a standing frame with its equipment decoded into a 64 x 128 canvas and bent
// into a seated shape through one of four warp tables. The warped figure is kept per mobile
// with the frames and hues it was built from, so drawing and picking do not warp it again.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/draw/rect.h"

class CMobile;

inline constexpr int kSeatCanvasWidth = 64;
inline constexpr int kSeatCanvasHeight = 128;

class CSitPoseWarper {
public:
    using WarpTable = std::array<uint16_t, kSeatCanvasWidth * kSeatCanvasHeight>;

    // The canvas index that destination (row, column) samples for seated facing 0 (north),
    // 2 (east), 4 (south) or 6 (west).
    static const WarpTable& GetWarpTable(uint8_t facing);
    // The standing frame group of a seated body in a facing; selects the animation set.
    static int32_t SelectStandingFrame(uint32_t body, uint8_t facing);
    // The layers of equipment in drawing order for the mobile (24 entries).
    static const std::array<uint8_t, 24>& EquipmentOrder(const CMobile* mobile, uint8_t facing);
};

// Drawing, picking and bounds of a mobile for which CMobile::IsOnChair holds.
void DrawSeated(CMobile* mobile, const Rect& clip);
bool HitTestSeated(CMobile* mobile, int32_t x, int32_t y);
void ComputeSeatedBounds(CMobile* mobile);
// How often a seated figure was built and warped (the cache's misses).
uint64_t GetSeatedWarpCount();
