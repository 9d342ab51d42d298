// The secure trade window: the two trade containers and the two acceptance boxes.
#pragma once

#include <optional>
#include <string>

#include "gump/core/gump.h"

class ToggleControl;

class CTradeGump : public CGump {
public:
    CTradeGump(CItem* partner, uint32_t firstContainer, uint32_t secondContainer,
               std::optional<std::string> name);
    bool IsTradeGump() const override { return true; }

    uint32_t firstContainer = 0;
    uint32_t secondContainer = 0;
    std::optional<std::string> partnerName;
    // The player's box and the partner's.
    ToggleControl* acceptBoxes[2] = {};
};
