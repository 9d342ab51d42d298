// Container windows: the contents of a container item drawn over its gump art.
#pragma once

#include "gump/core/gump.h"

class CContainerGump : public CGump {
public:
    CContainerGump(int32_t x, int32_t y, CGump* parent, CItem* owner, int32_t frames, int32_t width,
                   int32_t height, int32_t gumpId, int32_t flag);
    bool IsContainerGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }
    // The item shown under a local point, or null.
    CItem* ItemAt(int32_t x, int32_t y);
    // Drops the held item at a local point of the window: true when the drop request went out.
    bool DropDraggedItem(int32_t x, int32_t y);
    // Redraws the contents within a rectangle of the window (window coordinates).
    void DrawContents(const Rect& area);
    // Keeps a newly placed item inside the item area of the window's art and redraws it.
    void ClampItemPosition(CItem* item);

    int32_t gumpId = 0;
    // The part of the contents that waits to be drawn again (empty: none).
    Rect redrawArea;
};

// After a step: closes the bank window and every container window whose container is no longer
// within reach.
void CloseOutOfReachContainers();
// Closes the window of the player's bank when it is open.
void CloseBankWindow();
