// The paperdoll: a mobile's equipment window.
#pragma once

#include <string>

#include "gump/core/gump.h"

class CPaperdollGump : public CGump {
public:
    CPaperdollGump(int32_t x, int32_t y, CGump* parent, CItem* owner, int32_t frames, int32_t width,
                   int32_t height);
    bool IsPaperdollGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }
    // Lets the player lift items off the mobile through this window.
    void SetCanLiftItems(bool on);

    // The title line the server sent and bit 0 of its flags.
    std::string title;
    bool titleFlag = false;
    bool canLiftItems = false;
};

// Marks every open paperdoll of the mobile for redrawing its equipment.
void MarkPaperdollsDirty(CItem* mobile);
