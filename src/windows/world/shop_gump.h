// The vendor shop window and its companion bill.
#pragma once

#include "gump/core/gump.h"

class CShopGump : public CGump {
public:
    CShopGump(int32_t x, int32_t y, CItem* owner);
    bool IsShopGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }

    // The bill raised together with the shop, or null.
    CGump* billGump = nullptr;
};
