// The radar: the small map of the surroundings, in a small (5010) and a large (5011) size.
#pragma once

#include "gump/core/gump.h"

class CRadarGump : public CGump {
public:
    CRadarGump(int32_t x, int32_t y, int32_t gumpId);
    ~CRadarGump() override;
    bool IsRadarGump() const override { return true; }
    void RebuildIfDue();
    // Computes the picture again (the light level changed, the multis around moved).
    void Rebuild();
    void BlinkPlayerDot();

    // At most 100 for the small radar.
    int32_t sizeValue = 0;
    // How many pictures were computed.
    int32_t rebuilds = 0;
};

// The one radar, or null.
CRadarGump* GetRadarGump();
