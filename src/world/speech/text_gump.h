// The journal window.
#pragma once

#include "gump/core/gump.h"

class CTextGump : public CGump {
public:
    CTextGump(int32_t x, int32_t y);
    bool IsTextGump() const override { return true; }
};
