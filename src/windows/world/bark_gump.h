// Overhead texts: the speech and name texts shown over world objects (or over a window they are
// attached to), stacked in chains and removed when their lifetime ends.
#pragma once

#include <cstdint>
#include <string_view>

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

class CStaticItem;

// Deletes every overhead text shown over the object.
void DeleteOverheadTextsOf(CStaticItem* object);
// Deletes every overhead text window there is.
void DeleteAllOverheadTexts();

// A system text (no owner) placed at the bottom of the game view; on creation it enters its text
// in the journal (an 8-bit text in ASCII font 8 excepted). Null when no text was made.
CBarkGump* CreateSystemBark(std::string_view text, uint16_t hue, int32_t font);
CBarkGump* CreateWideSystemBark(std::u16string_view text, uint16_t hue, int32_t font,
                                std::string_view language);
