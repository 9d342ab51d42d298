// The desktop's part in the pointer arrow: the one arrow, made at the server's first word.
#include "gump/desktop/pointer_gump.h"
#include "windows/world/overlays/pointer_gump.h"

void ShowPointerGump(int32_t x, int32_t y, uint8_t mode) {
    CPointerGump* arrow = GetPointerGump();
    if (!arrow) {
        arrow = new CPointerGump(x, y, mode);
        arrow->Link(nullptr);
        arrow->visible = mode != 0 ? 1 : 0;
        return;
    }
    if (mode != 0) {
        arrow->targetX = x;
        arrow->targetY = y;
        arrow->visible = 1;
    } else {
        arrow->visible = 0;
    }
}
