// The target status bar: the health bar of the current target.
#pragma once

#include "gump/core/gump.h"

class CTargetStatusGump : public CGump {
public:
    // The bar of a serial; it becomes the one target status bar.
    explicit CTargetStatusGump(uint32_t serial);
    ~CTargetStatusGump() override;
    bool IsTargetStatusGump() const override { return true; }
    // Re-renders the target's health bar.
    void Refresh();

    uint32_t serial = 0;
    int32_t hitPoints = 0;
    int32_t maxHitPoints = 0;
};

// The one target status bar, or null.
CTargetStatusGump* GetTargetStatusGump();
