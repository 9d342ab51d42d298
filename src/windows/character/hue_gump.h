// The hue picker the server asks for (packet 0x95): a grid of hues for the object of a serial;
// the chosen hue answers the server. One window per serial.
#pragma once

#include "gump/core/gump.h"

class CHueGump : public CGump {
public:
    // The first value is passed back with the answer; the graphic is the one shown hued.
    CHueGump(uint32_t serial, uint16_t firstValue, uint16_t graphic);
    bool IsHueGump() const override { return true; }

    uint32_t serial = 0;
    uint16_t firstValue = 0;
    uint16_t graphic = 0;
};
