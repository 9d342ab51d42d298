// The vendor shop window: what a vendor sells (the goods in the containers it wears on layers
// 26 and 27, priced by the buy list) or what it would buy from the player (a sell list), with
// the bill that always comes with it. Choices made here go into the shopping list the bill
// shows and sends.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gump/core/gump.h"
#include "windows/world/trade/shop_click.h"

class CBillGump;
class CContainerItem;
class CHtmlGump;
class CThumbGump;

// One row of a sell list: an item of the player's the vendor would buy.
struct ShopSellEntry {
    uint32_t serial = 0;
    uint16_t graphic = 0;
    uint16_t hue = 0;
    uint16_t amount = 0;
    uint16_t price = 0;
    std::string name;
};

// One choice of the shopping list: buy mode names the item and its container's layer, sell
// mode the sell row.
struct ShoppingListEntry {
    uint8_t layer = 0;
    uint32_t serial = 0;
    uint16_t row = 0;
    uint16_t quantity = 0;
};

// A vendor good in the order the shop lists them: the stock (layer 26), then the resale goods
// (layer 27).
struct ShopGood {
    CItem* item = nullptr;
    uint8_t layer = 0;
};

inline constexpr uint8_t kShopStockLayer = 26;
inline constexpr uint8_t kShopResaleLayer = 27;
inline constexpr int32_t kShopRowViews = 10;

// Raises a window's repeat counter (up to 100) and gives the transfer step it reached: 1, then
// 2 from 10, 5 from 20 and 10 from 50.
int32_t TransferStep(int32_t& repeatCounter);
// Shop and bill hit test: an opaque pixel of the window's picture, or a child that is hit.
bool ShopWindowHit(CGump& window, int32_t x, int32_t y);

// Puts the window's art into its picture: decoded once into `background`, copied after that.
void DrawWindowArt(GumpFrame& frame, std::vector<uint16_t>& background, int32_t art);

// Places a row view and gives it its text, leaving what already stands as it is (the cache holds
// the text and colour the view shows).
struct RowViewText {
    std::u16string text;
    int32_t colour = -1;
};
void ShowRowView(CHtmlGump& view, RowViewText& shown, int32_t x, int32_t y, int32_t w, int32_t h,
                 const std::u16string& text, int32_t colour);

// A shop or bill text: the property-list text, the localized name of a numeric name, or the
// name with its price.
std::u16string ShopEntryText(uint32_t serial, const std::string& name, uint32_t price);
// The price suffix of the client language: " at N gp" for English, else " : N".
std::u16string ShopPriceSuffix(uint32_t price);
// The localized string id a name stands for when it reads as a decimal number exactly, else 0.
uint32_t ShopNumericName(const std::string& name);

class CShopGump : public CGump {
public:
    // Buy mode over the vendor's worn containers (art 2160).
    CShopGump(int32_t x, int32_t y, CItem* vendor);
    // Sell mode over the rows of a sell list (art 2162).
    CShopGump(int32_t x, int32_t y, CItem* vendor, std::vector<ShopSellEntry> rows);
    ~CShopGump() override;

    bool IsShopGump() const override { return true; }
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

    // Draws the window's picture again and places the row views.
    void Layout();
    // An item of the vendor's containers was added, removed or changed (buy mode).
    void OnVendorItemChanged(uint32_t serial);
    // The amount listed for the serial (a sell row, or stock on layer 26), else 0.
    uint16_t FindItem(uint32_t serial) const;
    // The quantity chosen of the serial, else 0.
    uint16_t FindChosenItem(uint32_t serial) const;
    // The only ways the shopping list changes; the bill follows.
    void ChangeBuyQuantity(uint8_t layer, uint32_t serial, int32_t delta);
    void ChangeSellQuantity(uint16_t row, int32_t delta);
    // Raises the repeat counter and gives the transfer step it has reached.
    int32_t NextStep();
    // A double click on the selected row: moves a step (or, buy mode with Shift, the stack).
    void RepeatTransfer();
    void ScrollUp();
    void ScrollDown();

    // The goods of both containers in list order.
    std::vector<ShopGood> Goods() const;
    // The vendor's worn container of a layer, or null.
    CContainerItem* VendorContainer(uint8_t layer) const;
    // The item with the serial in the container of the layer, or null.
    CItem* GoodAt(uint8_t layer, uint32_t serial) const;
    // The unit price of an entry (0 when its item is gone).
    uint32_t UnitPrice(const ShoppingListEntry& entry) const;
    // The serial and text of an entry as the bill shows it.
    std::u16string EntryTextOf(const ShoppingListEntry& entry) const;
    // The name the entry's row carries (empty when its item is gone).
    std::string EntryName(const ShoppingListEntry& entry) const;

    bool sellList = false;
    CBillGump* billGump = nullptr;
    // Buy mode: the first shown and the selected good (serial and layer).
    uint32_t firstShownSerial = 0;
    uint8_t firstShownLayer = kShopStockLayer;
    uint32_t selectedSerial = 0;
    uint8_t selectedLayer = kShopStockLayer;
    bool rowSelected = false;
    // Set from signing until the server's end of the purchase.
    bool transactionPending = false;
    // Sell mode.
    std::vector<ShopSellEntry> sellEntries;
    uint16_t firstRow = 0;
    uint16_t selectedRow = 0;
    std::vector<ShoppingListEntry> shoppingList;
    // The player's money as the last status of the player gave it.
    uint32_t playerFunds = 0;
    CThumbGump* thumb = nullptr;
    std::array<CHtmlGump*, kShopRowViews> rowViews{};
    std::array<RowViewText, kShopRowViews> rowTexts{};
    ShopClick click;
    int32_t repeatCounter = 0;
    // The window art as first drawn, laid under every layout.
    std::vector<uint16_t> background;

private:
    void Build(int32_t art);
    void Select(int32_t x, int32_t y);
    // The good or sell row under a local point: true with it found.
    bool BuyRowAt(int32_t x, int32_t y, ShopGood& good) const;
    bool SellRowAt(int32_t x, int32_t y, uint16_t& row) const;
    bool RowAt(int32_t x, int32_t y, ShopGood& good, uint16_t& row) const;
    int32_t RowHeight(const std::u16string& measureText, bool numeric, int32_t artHeight) const;
    // Keeps the bill's first shown entry valid after entry `index` went.
    void EntryRemoved(size_t index);
    void EntryAdded();
    void ListChanged();
    void ShowPropertiesAt(int32_t x, int32_t y, bool byClick);
    void PlaceThumb();
};
