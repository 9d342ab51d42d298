// CTiledArtControl: a strip of one gump art repeated along an axis (window frames, dividers).
#pragma once

#include <cstdint>

#include "gump/controls/control_gump.h"

class CTiledArtControl : public CControlGump {
public:
    // An empty 1 x 1 control linked into the parent.
    explicit CTiledArtControl(CGump* parent);

    // At (x, y): the art's size with the height (vertical) or the width made `length`, the art
    // drawn one copy after another along that axis, the last cut at the end.
    void SetTiled(bool vertical, int32_t art, int32_t x, int32_t y, int32_t length);
};
