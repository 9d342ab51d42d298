// The secure trade window: the two containers of a trade with another mobile.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CMobile;

class CTradeGump : public CGump {
public:
    // The trade with the partner over the two containers; the partner's trade slot names it.
    CTradeGump(CMobile* partner, uint32_t firstContainer, uint32_t secondContainer);
    ~CTradeGump() override;
    bool IsTradeGump() const override { return true; }

    // The serial the cancel message carries.
    uint32_t containerSerial = 0;
    uint32_t secondContainerSerial = 0;
    CMobile* partner = nullptr;
};
