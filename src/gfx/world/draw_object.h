// Base class of everything drawn in the world view: its tile position, its screen rectangle in
// world pixels, its links in one cell list of the grid with its depth keys, and the operations
// that differ by kind of object (the world keeps no run-time type information: the type tests
// tell kinds apart). The object's validity is its registration as a live object; the magic word
// it carries is a debugging aid.
#pragma once

#include <cstdint>

#include "app/report/memory.h"
#include "gfx/draw/rect.h"

class CDrawObject : public CLiveObject {
public:
    CDrawObject() = default;
    // Leaves the grid (the base form: the derived parts are gone by then) and clears the magic
    // word, the rectangle and both links.
    virtual ~CDrawObject();
    CDrawObject(const CDrawObject&) = delete;
    CDrawObject& operator=(const CDrawObject&) = delete;

    // Deletes the object; the world classes return pooled objects to their pool instead.
    virtual void Destroy();
    // Draws the object within the clip rectangle (screen pixels).
    virtual void Draw(const Rect& clip) = 0;
    // Draws with extra tile flags for this draw only (the draw loop passes 0x8 for covering
    // objects it draws while they are hidden); the base ignores them.
    virtual void DrawWithFlags(const Rect& clip, uint32_t extraTileFlags);
    // Recomputes the screen rectangle.
    virtual void GetScreenBounds() = 0;
    // Links the object into the cell grid in depth order, or takes it out, redrawing where it
    // shows.
    virtual void InsertIntoGrid();
    virtual void RemoveFromGrid();
    virtual bool IsGameObject() const;
    virtual bool IsLand() const;
    virtual bool IsStretchedLand() const;
    virtual bool IsMobile() const;
    virtual bool IsPlayer() const;
    // Whether clearing a grid cell releases the object (every kind but statics and previews).
    virtual bool ReleaseWithCell() const;
    virtual bool IsContainer() const;
    virtual bool IsEffect() const;
    virtual bool IsSlice() const;
    // True while the object is not in the grid.
    virtual bool IsHidden();
    virtual uint32_t GetTileFlags() const;
    virtual int32_t GetSurfaceZ() const;
    virtual int32_t GetMinZ() const;
    virtual int32_t GetZAtPoint(int32_t point) const;
    virtual void DetachFromWorld();
    // Chebyshev distance from (x0, y0) at most range, both bounds inclusive.
    virtual bool IsInRange(int32_t range, int32_t x0, int32_t y0) const;
    // IsInRange around the view centre tile.
    virtual bool IsInRangeOfView(int32_t range) const;
    // IsInRangeOfView with the player's update range, 18 without a player.
    virtual bool IsInUpdateRange() const;
    virtual bool CanRelease() const;

    // Screen position of the tile (x, y, z) with the view scroll taken off.
    int32_t GetScreenX() const;
    int32_t GetScreenY() const;

    // Screen rectangle in world pixels (before the view scroll is taken off); right and bottom
    // exclusive.
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    // The cell list: the next object is drawn later, the previous earlier (null for the head).
    CDrawObject* next = nullptr;
    CDrawObject* prev = nullptr;
    uint32_t inGrid = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
    // x - y + the grid's column bias, x + y, and the sort key inside a cell list; set by
    // InsertIntoGrid.
    int32_t diagonalKey = 0;
    int32_t rowKey = 0;
    int32_t depth = 0;
    // The grid cell the object is linked into (-1 while it is not), so that unlinking never
    // has to look for it.
    int32_t cellIndex = -1;
    // Owners of tall sprites: the newest of the slices that draw the part below the foot line.
    class CObjectSlice* sliceList = nullptr;
};

// The update range the range tests use when there is no player.
inline constexpr int32_t kDefaultUpdateRange = 18;
