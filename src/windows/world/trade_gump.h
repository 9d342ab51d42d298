// The secure trade window: the two containers of a trade with another mobile, the partner's name
// and the two acceptance boxes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "gump/core/gump.h"

class CMobile;
class ToggleControl;

class CTradeGump : public CGump {
public:
    // The trade with the partner over the two containers; the partner's trade slot names it.
    CTradeGump(CMobile* partner, uint32_t firstContainer, uint32_t secondContainer,
               std::optional<std::string> name = {});
    ~CTradeGump() override;
    bool IsTradeGump() const override { return true; }

    // The serial the cancel message carries.
    uint32_t containerSerial = 0;
    uint32_t secondContainerSerial = 0;
    CMobile* partner = nullptr;
    std::optional<std::string> partnerName;
    // The player's box and the partner's.
    ToggleControl* acceptBoxes[2] = {};
};
