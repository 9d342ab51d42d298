// A slice of a tall sprite: one horizontal band of its owner's picture, linked into a cell in
// front of the owner so that what stands there is drawn under the band, not over it. Drawing a
// slice draws the owner clipped to the band. The owner keeps its slices in a doubly linked list,
// newest first; a slice lives from the owner's insertion into the grid to its next removal.
#pragma once

#include <cstdint>

#include "gfx/world/draw_object.h"

class CObjectSlice : public CDrawObject {
public:
    // An absent owner is fatal. The rectangle is the owner's columns over the band's rows.
    CObjectSlice(int32_t cellX, int32_t cellY, int32_t bandTop, int32_t bandBottom,
                 CDrawObject* owner);
    // Leaves the grid and the owner's list.
    ~CObjectSlice() override;

    void Draw(const Rect& clip) override;
    // The rectangle is fixed at construction.
    void GetScreenBounds() override;
    bool IsSlice() const override;
    // A slice shows exactly when its owner does.
    bool IsHidden() override;

    int32_t bandTop = 0;
    int32_t bandBottom = 0;
    CDrawObject* owner = nullptr;
    // The older and the newer slice of the same owner.
    CObjectSlice* nextSlice = nullptr;
    CObjectSlice* prevSlice = nullptr;
};

// Set while an owner draws through one of its slices: it then skips its own foot-line clip.
bool IsDrawingThroughSlice();
