// Static items, the first class of world objects: a graphic placed in the world. The graphic
// increment is the frame offset that animated graphics step through.
#pragma once

#include <cstdint>

#include "gfx/world/draw_object.h"

class CStaticItem : public CDrawObject {
public:
    bool IsGameObject() const override;
    virtual bool IsCorpse() const;
    virtual bool IsMovable() const;
    // True for the objects that have a server serial (items and mobiles).
    virtual bool HasSerial() const;

    uint16_t graphic = 0;
    int8_t graphicIncrement = 0;
    // Link of the animated-item list.
    CStaticItem* animatedNext = nullptr;
};
