// Base class of everything drawn in the world view: its tile position, whether it is linked
// into the cell grid, and the operations that differ by kind of object. Only the operations the
// code built so far relies on are declared.
#pragma once

#include <cstdint>

#include "app/memory.h"

class CDrawObject : public CLiveObject {
public:
    CDrawObject() = default;
    virtual ~CDrawObject() = default;
    CDrawObject(const CDrawObject&) = delete;
    CDrawObject& operator=(const CDrawObject&) = delete;

    // Links the object into the cell grid, or takes it out, redrawing where it shows.
    virtual void InsertIntoGrid();
    virtual void RemoveFromGrid();
    // True while the object is not in the grid.
    virtual bool IsHidden();

    uint32_t inGrid = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
};
