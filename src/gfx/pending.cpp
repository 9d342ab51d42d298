// Least forms of world-view services whose own code is not built yet.
#include <algorithm>

#include "gfx/back_buffer.h"
#include "gfx/transparency.h"
#include "gfx/world_grid.h"
#include "gfx/world_view.h"

// The view never scrolls yet, so the circular start stays 0.
int32_t GetCircularStart() {
    return 0;
}

int32_t GetScrollX() {
    return 0;
}

int32_t GetScrollY() {
    return 0;
}

void InvalidateWholeView() {
    if (!HasBackBuffer())
        return;
    std::fill(GetBackBufferStart(), GetBackBufferEnd(), uint16_t{0});
}

void ClearWholeViewPending() {}

// No grid yet: nothing in the world shows any graphic.
void InvalidateLandTilesByGraphic(uint32_t) {}
void ReinsertObjectsByGraphic(uint32_t) {}
int32_t GetColumnBias() {
    return 7168;
}

// No circle of transparency is drawn yet.
void SetTransparencyRadius(int32_t) {}
void SetTransparencyCentre(int32_t, int32_t) {}
