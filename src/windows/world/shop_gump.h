// The vendor shop window and its companion bill.
#pragma once

#include "gump/core/gump.h"

class CShopGump : public CGump {
public:
    CShopGump(int32_t x, int32_t y, CItem* owner);
    bool IsShopGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }
    // An item of the vendor's stock was added, removed or changed.
    void OnVendorItemChanged(uint32_t serial);
    // Lays the window and its bill out again.
    void Layout();

    // The bill raised together with the shop, or null.
    CGump* billGump = nullptr;
    // A sell list shows the player's goods, not the vendor's stock.
    bool sellList = false;
    // The last stock item reported changed (0: none).
    uint32_t changedSerial = 0;
};
