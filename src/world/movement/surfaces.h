// The walkability rules: what each thing in a cell means to a walker (blocks, can be stood on,
// can be climbed), the standing range on the cell a step starts from, and whether a cell can be
// entered and at which height. Walking and the pathfinder both ask these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CDrawObject;

inline constexpr uint16_t SurfaceBlocks = 1;
inline constexpr uint16_t SurfaceStandable = 2;
inline constexpr uint16_t SurfaceClimbable = 4;

struct SurfaceEntry {
    uint16_t kind = 0;
    int16_t bottom = 0;
    int16_t top = 0;
    int16_t height = 0;
    CDrawObject* object = nullptr;
};

enum class MoveMode { Normal, Ghost, Water };

// Ghost while dead or with body 987, water while riding the sea mount, else normal.
MoveMode GetMoveMode();

// The entries of a cell, from its top object downwards, mobiles last. A cell whose objects fill
// the list leaves the rest out.
inline constexpr size_t kMaxSurfaceEntries = 256;
void BuildCellSurfaceList(int32_t x, int32_t y, MoveMode mode, std::vector<SurfaceEntry>& out);

// Sort order of a cell's entries: by bottom, then by height.
bool CompareSurfaceEntries(const SurfaceEntry& a, const SurfaceEntry& b);

// The lowest and highest heights a walker at z on the cell can reach toward the direction.
struct StandingRange {
    int32_t floor = -128;
    int32_t reach = 0;
};
StandingRange GetStandingRange(int32_t x, int32_t y, int32_t z, int32_t direction, MoveMode mode);

// Whether the cell (x, y) can be entered by a step in the direction from height z; the height
// stood on afterwards goes to newZ.
bool CanWalkTo(int32_t x, int32_t y, int32_t z, int32_t direction, int32_t& newZ);

// While one lives, each cell's surfaces are built once: a path search asks about the same cells
// many times, and nothing in the world changes during it.
class ScopedSurfaceCache {
public:
    ScopedSurfaceCache();
    ~ScopedSurfaceCache();
    ScopedSurfaceCache(const ScopedSurfaceCache&) = delete;
    ScopedSurfaceCache& operator=(const ScopedSurfaceCache&) = delete;
};

// The land object's height at its edge facing the direction.
int32_t GetLandEdgeZ(const CDrawObject* land, int32_t direction);
