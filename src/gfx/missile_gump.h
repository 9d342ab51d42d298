// Moving graphic effects shown as gumps: a picture that travels from a source to a target point.
#pragma once

#include "gump/core/gump.h"

class CMissileGump : public CGump {
public:
    bool IsEffectGump() const override { return true; }
    bool IsClosable() const override { return false; }

    // The position with its fraction, and the point the effect travels to.
    double preciseX = 0;
    double preciseY = 0;
    int32_t targetX = 0;
    int32_t targetY = 0;
};

class CMobile;

// Deletes every effect fixed on the mobile and every top-level effect window aimed at it.
void DeleteEffectsOnMobile(CMobile* mobile);
