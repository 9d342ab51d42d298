// Mobiles: the creatures and characters of the world.
#pragma once

#include <cstdint>

#include "world/objects/item.h"

class CMobile : public CContainerItem {
public:
    bool IsMobile() const override;

    // Non-zero while in war mode.
    uint32_t warMode = 0;
};
