// Least forms of world-view services whose own code is not built yet.
#include "gfx/draw/rect.h"
#include "gfx/world/world_grid.h"

// The terrain view does not set the facet's map width yet: the column bias of the first facet.
int32_t GetColumnBias() {
    return 7168;
}
