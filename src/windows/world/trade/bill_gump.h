// The bill of a vendor shop: the chosen goods with their quantities, buttons that change them,
// the running total and, when the player signs, the signature drawn across a few updates before
// the purchase or sale request goes out.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gump/core/gump.h"
#include "windows/world/trade/shop_gump.h"

class CButtonGump;

class CBillGump : public CGump {
public:
    // Art 2161 (buy) or 2163 (sell), beside its shop.
    CBillGump(int32_t x, int32_t y, CShopGump* shop, bool sellMode);
    ~CBillGump() override;

    bool IsBillGump() const override { return true; }
    bool AcceptsDrop() const override { return true; }
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnMouseWheel(int32_t x, int32_t y, int32_t notches) override;
    void OnMouseMove(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnHover() override;
    void OnScroll(int32_t position, int32_t range, CGump* sender) override;
    void Update() override;

    void Layout();
    // The sum of quantity x unit price over the shopping list.
    uint64_t ComputeTotal() const;
    void ScrollUp();
    void ScrollDown();
    // The signature starts; the request goes when it is complete.
    void OnAccept();
    void OnClear();
    // The entry of the button that called (its id is the entry's serial) moves by a step.
    void OnIncrease();
    void OnDecrease();
    // The entry index under a local point, or -1.
    int32_t EntryAt(int32_t x, int32_t y) const;
    // The width of the signature when complete.
    int32_t SignatureWidth() const;

    bool sellList = false;
    CShopGump* shop = nullptr;
    size_t firstEntry = 0;
    uint64_t total = 0;
    bool signing = false;
    int32_t signatureShown = 0;
    CThumbGump* thumb = nullptr;
    std::array<CHtmlGump*, kShopRowViews> rowViews{};
    std::array<RowViewText, kShopRowViews> rowTexts{};
    ShopClick click;
    int32_t repeatCounter = 0;
    // The window art as first drawn, laid under every layout.
    std::vector<uint16_t> background;
    // The increase and decrease buttons of each entry, found by its serial.
    struct RowButtons {
        uint32_t serial = 0;
        CButtonGump* increase = nullptr;
        CButtonGump* decrease = nullptr;
    };
    std::vector<RowButtons> rowButtons;

private:
    void ChangeByStep(int32_t sign);
    void LayoutRowButtons();
    void SendTransaction();
    void DrawSignature();
    void PlaceThumb();
};
