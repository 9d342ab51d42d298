// The amount picker of a stack of items.
#pragma once

#include "gump/core/gump.h"

class CStackGump : public CGump {
public:
    CStackGump(int32_t x, int32_t y, CItem* owner);
    bool IsStackGump() const override { return true; }
};
