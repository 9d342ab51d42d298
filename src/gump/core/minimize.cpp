#include "app/settings/settings.h"
#include "gump/core/gump.h"
#include "gump/core/minimized_slots.h"

// A second call would lose the other position, so each only acts from the other state.
void CGump::Minimize() {
    if (minimized) {
        return;
    }
    bool hasSlot = minimizedSlotX != 0 || minimizedSlotY != 0;
    if (!hasSlot && g_AutoArrangeMinimized) {
        int32_t sx, sy;
        if (FindFreeMinimizedSlot(sx, sy)) {
            minimizedSlotX = minimizedX = sx;
            minimizedSlotY = minimizedY = sy;
            holdsMinimizedSlot = true;
        }
    } else if (hasSlot && !holdsMinimizedSlot) {
        // Back to the remembered cell; its entry is taken again while no other window holds it.
        holdsMinimizedSlot = TakeMinimizedSlot(minimizedSlotX, minimizedSlotY);
    }
    restoredX = x;
    restoredY = y;
    minimized = 1;
    x = minimizedX;
    y = minimizedY;
}

void CGump::Restore() {
    if (!minimized) {
        return;
    }
    minimizedX = x;
    minimizedY = y;
    x = restoredX;
    y = restoredY;
    minimized = 0;
    if (holdsMinimizedSlot) {
        ReleaseMinimizedSlot(minimizedSlotX, minimizedSlotY);
        holdsMinimizedSlot = false;
    }
}
