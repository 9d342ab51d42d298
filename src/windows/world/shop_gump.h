// The vendor shop window and its companion bill.
#pragma once

#include <string>
#include <vector>

#include "gump/core/gump.h"

// One line of a sell list: what the player may sell to the vendor.
struct ShopSellEntry {
    uint32_t serial = 0;
    uint16_t graphic = 0;
    uint16_t hue = 0;
    uint16_t amount = 0;
    uint16_t price = 0;
    std::string name;
};

class CBillGump;

class CShopGump : public CGump {
public:
    CShopGump(int32_t x, int32_t y, CItem* owner);
    // The sell window: the entries and a bill window of its own, linked with it.
    CShopGump(int32_t x, int32_t y, CItem* owner, std::vector<ShopSellEntry> entries);
    ~CShopGump() override;
    bool IsShopGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }
    // An item of the vendor's stock was added, removed or changed.
    void OnVendorItemChanged(uint32_t serial);
    // Lays the window and its bill out again.
    void Layout();

    // The bill raised together with the shop, or null; deleted with the shop.
    CGump* billGump = nullptr;
    // A sell list shows the player's goods, not the vendor's stock.
    bool sellList = false;
    // The last stock item reported changed (0: none).
    uint32_t changedSerial = 0;
    // The window's state word; the end of a purchase clears it.
    uint16_t state = 0;
    // The player's money as the shop shows it.
    uint16_t money = 0;
    std::vector<ShopSellEntry> sellEntries;
};

class CBillGump : public CGump {
public:
    explicit CBillGump(CShopGump* shop);
    ~CBillGump() override;
    bool IsBillGump() const override { return true; }
    void Layout();

    CShopGump* shop = nullptr;
};
