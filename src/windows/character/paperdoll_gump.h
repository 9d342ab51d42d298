// The paperdoll: a mobile's equipment window.
#pragma once

#include "gump/core/gump.h"

class CPaperdollGump : public CGump {
public:
    CPaperdollGump(int32_t x, int32_t y, CGump* parent, CItem* owner, int32_t frames, int32_t width,
                   int32_t height);
    bool IsPaperdollGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }
    // The layer whose item is shown under a local point, -1 for none; layer 21 (the backpack)
    // only when asked for.
    int32_t LayerAt(int32_t x, int32_t y, bool includeBackpack);
    // Draws the equipment again on the next frame.
    void MarkDirty();

    // The layer previewed for the item being dragged over the window, -1 for none.
    int32_t highlightedLayer = -1;
};

// Marks every open paperdoll of the mobile for redrawing its equipment.
void MarkPaperdollsDirty(CItem* mobile);
