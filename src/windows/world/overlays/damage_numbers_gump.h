// Damage numbers: the amounts that float over a mobile that was hit.
#pragma once

#include <cstdint>

#include "gump/core/gump.h"

class CDamageNumbersGump : public CGump {
public:
    bool IsDamageNumbersGump() const override { return true; }
    bool IsClosable() const override { return false; }
    // Moves the numbers along their rise; places them over their mobile again.
    void UpdatePosition();
    void AnchorToMobile();
};

// Floats the amount of damage over the mobile with the serial (nothing for an unknown one).
void ShowDamageNumber(uint32_t serial, uint16_t amount);
