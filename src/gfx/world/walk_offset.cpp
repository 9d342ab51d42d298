#include "gfx/world/walk_offset.h"

#include "world/movement/walking.h"
#include "world/objects/mobile.h"

WalkOffset GetWalkDrawOffset(const CMobile& mobile) {
    if (mobile.IsPlayer()) {
        // The player's cell changes at the end of a step; until then the view's scroll offset
        // carries it along, so that it stays still on the screen while the world moves.
        const WalkQueue& q = GetWalkQueue();
        return {q.scrollX, q.scrollY};
    }
    return {-mobile.pixelOffsetX, -mobile.pixelOffsetY};
}
