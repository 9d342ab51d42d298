// TooltipGump: the small text window shown by the frame over the gump under a resting mouse.
// It links itself at the front of the top-level list.
#pragma once

#include "gump/gump.h"

class TooltipGump : public CGump {
public:
    explicit TooltipGump(const CWString& text);
    bool IsTooltipGump() const override { return true; }
    bool HasColorKey() const override { return false; }
    bool IsClosable() const override { return false; }
};
