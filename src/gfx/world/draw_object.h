// Base class of everything drawn in the world view: its tile position, its screen rectangle,
// whether it is linked into the cell grid, and the operations that differ by kind of object
// (the world keeps no run-time type information: the type tests tell kinds apart). Only the
// operations the code built so far relies on are declared.
#pragma once

#include <cstdint>

#include "app/report/memory.h"

class CDrawObject : public CLiveObject {
public:
    CDrawObject() = default;
    virtual ~CDrawObject() = default;
    CDrawObject(const CDrawObject&) = delete;
    CDrawObject& operator=(const CDrawObject&) = delete;

    // Links the object into the cell grid, or takes it out, redrawing where it shows.
    virtual void InsertIntoGrid();
    virtual void RemoveFromGrid();
    virtual bool IsGameObject() const;
    virtual bool IsLand() const;
    virtual bool IsMobile() const;
    virtual bool IsPlayer() const;
    virtual bool IsContainer() const;
    // True while the object is not in the grid.
    virtual bool IsHidden();

    // Screen rectangle in world pixels (before the view scroll is taken off); right and bottom
    // exclusive.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    uint32_t inGrid = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
};
