// Ghost statics of a multi being placed: drawn where the house would stand, kept in the
// placement-preview list.
#pragma once

#include <cstdint>

#include "world/objects/static_item.h"

class CPlacementPreviewStatic : public CStaticItem {
public:
    // Placed at (x, y) at the active placement's height, or on top of the cell when none is
    // active.
    CPlacementPreviewStatic(uint32_t graphic, int16_t x, int16_t y, uint16_t drawHue,
                            int32_t value);
    ~CPlacementPreviewStatic() override;
    void Draw(const Rect& clip) override;
    bool IsPlacementPreview() const override;

    CPlacementPreviewStatic* previewNext = nullptr;
    CPlacementPreviewStatic* previewPrev = nullptr;
    // The creator's value.
    int32_t value = 0;
};

// Head of the placement-preview list, newest first.
CPlacementPreviewStatic* GetPlacementPreviewList();
