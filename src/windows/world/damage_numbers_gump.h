// Damage numbers: the amounts that float over a mobile that was hit.
#pragma once

#include "gump/core/gump.h"

class CDamageNumbersGump : public CGump {
public:
    bool IsDamageNumbersGump() const override { return true; }
    bool IsClosable() const override { return false; }
    // Moves the numbers along their rise; places them over their mobile again.
    void UpdatePosition();
    void AnchorToMobile();
};
