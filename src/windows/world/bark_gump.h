// Overhead texts: the speech and name texts shown over world objects (or over a window they are
// attached to), stacked in chains and removed when their lifetime ends.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CBarkGump : public CGump {
public:
    bool IsBarkGump() const override { return true; }
    // Places the text over its owner object again.
    virtual void PlaceOverOwner();
    // Stacks the chain that starts with this text above its owner.
    void Stack();

    // The previous and next text of the stack the text belongs to.
    CBarkGump* chainPrev = nullptr;
    CBarkGump* chainNext = nullptr;
    // The window the text hangs over and moves with, or null.
    CGump* attachedGump = nullptr;
    uint32_t startTick = 0;
    // Milliseconds the text stays.
    uint32_t lifetime = 0;
    // Item-info popups only expire while this is set.
    uint8_t expires = 0;
};
