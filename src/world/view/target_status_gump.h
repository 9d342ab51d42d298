// The target status bar: the health bar of the current target.
#pragma once

#include "gump/core/gump.h"

class CTargetStatusGump : public CGump {
public:
    bool IsTargetStatusGump() const override { return true; }
    // Re-renders the target's health bar.
    void Refresh();
};

// The one target status bar, or null.
CTargetStatusGump* GetTargetStatusGump();
