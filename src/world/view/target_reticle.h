// The target reticle: the two halves drawn over and under the current target of the target
// system, the lower one with a health bar. At most one exists.
#pragma once

#include <cstdint>

class CTargetReticle {
public:
    // Shows the reticle on a serial; it becomes the one reticle.
    explicit CTargetReticle(uint32_t serial);
    virtual ~CTargetReticle();
    CTargetReticle(const CTargetReticle&) = delete;
    CTargetReticle& operator=(const CTargetReticle&) = delete;

    // The health bar of the lower half shows current of maximum.
    void SetHealth(int32_t current, int32_t maximum);

    uint32_t serial = 0;
    int32_t hitPoints = 0;
    int32_t maxHitPoints = 0;
};

// The one reticle, or null.
CTargetReticle* GetTargetReticle();
