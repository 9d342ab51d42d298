// The shopping list: quantities chosen within the stock, the 999 cap and the single resale
// good, the vendor's stock changing under a choice, and what each entry costs.
#include <algorithm>
#include <cstring>
#include <string>

#include "windows/world/trade/bill_gump.h"
#include "windows/world/trade/shop_gump.h"
#include "world/objects/item.h"
#include "world/objects/tile_data.h"
#include "world/speech/system_message.h"

namespace {

// The ceiling CappedQuantity puts on an entry that is already in the list.
constexpr int32_t kMaxQuantity = 999;
constexpr uint16_t kMessageHue = 0;
constexpr uint8_t kMessageFont = 3;

// The quantity an existing entry reaches, 0 when it goes.
int32_t CappedQuantity(int32_t wanted, int32_t stock, bool single, bool capByStock) {
    // The stock cap comes before the others, so a wanted 12 with a stock of 5 gives 5. A stock of
    // 0 gives 0, which the callers take as the order to drop the entry.
    if (capByStock) {
        wanted = std::min(wanted, stock);
    }
    // Only values above 1 are touched here; 0 and negatives pass through, so a single good can
    // still be taken off the list.
    if (single && wanted > 1) {
        wanted = 1;
    }
    // A wanted 1500 becomes 999, while 999 itself is left as it is.
    if (wanted >= 1000) {
        wanted = kMaxQuantity;
    }
    // A decrease larger than the entry ends at 0 rather than below it: 2 with a change of -5 gives
    // 0.
    return std::max(wanted, 0);
}

}  // namespace

// The result is 0 both for a serial that is not found and for a good whose amount is 0, so callers
// can't tell the two apart. When buying, only the stock layer is searched.
uint16_t CShopGump::FindItem(uint32_t serial) const {
    if (sellList) {
        for (const ShopSellEntry& e : sellEntries) {
            if (e.serial == serial) {
                return e.amount;
            }
        }
        return 0;
    }
    const CItem* item = GoodAt(kShopStockLayer, serial);
    return item ? item->amount : 0;
}

uint16_t CShopGump::FindChosenItem(uint32_t serial) const {
    for (const ShoppingListEntry& e : shoppingList) {
        if (e.serial == serial) {
            return e.quantity;
        }
    }
    return 0;
}

// The index must name an existing entry. Erasing invalidates iterators and references into the
// shopping list, so callers must not use theirs afterwards. The bill's total and layout are left
// to ListChanged.
void CShopGump::EntryRemoved(size_t index) {
    shoppingList.erase(shoppingList.begin() + static_cast<std::ptrdiff_t>(index));
    if (!billGump) {
        return;
    }
    size_t& first = billGump->firstEntry;
    // Keeps the same entry at the top when one above it goes: with first at 3, removing index 1
    // makes it 2. Removing the top entry pulls first back only if it was also the last: of four
    // entries with first at 3, removing index 3 leaves three and first becomes 2. The test against
    // 0 keeps the unsigned index from wrapping.
    if (index < first || (index == first && first >= shoppingList.size() && first > 0)) {
        --first;
    }
}

// A list that was empty starts over at the top; longer lists keep their scroll position.
void CShopGump::EntryAdded() {
    if (billGump && shoppingList.size() == 1) {
        billGump->firstEntry = 0;
    }
}

// Must follow each change to the list, since the bill stores its total instead of working it out
// on demand. Without a bill window there is nothing to bring up to date.
void CShopGump::ListChanged() {
    if (billGump) {
        billGump->total = billGump->ComputeTotal();
        billGump->Layout();
    }
}

// The change is signed: it adjusts the entry with this serial, or starts one if the change is
// positive. Quantities are worked out in 32 bits and narrowed only when stored.
void CShopGump::ChangeBuyQuantity(uint8_t layer, uint32_t serial, int32_t delta) {
    const CItem* item = GoodAt(layer, serial);
    // A good that is gone counts as stock 0, which removes an existing stock-layer entry at the
    // next change.
    const int32_t stock = item ? item->amount : 0;
    const bool single = layer == kShopResaleLayer;
    const auto entry = std::find_if(shoppingList.begin(), shoppingList.end(),
                                    [&](const ShoppingListEntry& e) { return e.serial == serial; });
    if (entry != shoppingList.end()) {
        // With 3 chosen, a change of 5 and a stock of 6, the entry reaches 6; with 3 chosen and a
        // change of -3 it reaches 0 and goes.
        const int32_t quantity =
            CappedQuantity(entry->quantity + delta, stock, single, layer == kShopStockLayer);
        if (quantity > 0) {
            entry->quantity = static_cast<uint16_t>(quantity);
        } else {
            EntryRemoved(static_cast<size_t>(entry - shoppingList.begin()));
        }
    } else {
        if (delta <= 0 || (!single && stock == 0)) {
            return;
        }
        int32_t quantity = delta;
        if (layer == kShopStockLayer) {
            quantity = std::min(quantity, stock);
        } else if (single) {
            quantity = std::min(quantity, 1);
        }
        // Fields are given in the order layer, serial, row, quantity; the row has a use only when
        // selling. The limit of 0xFFFF keeps the narrowing to 16 bits from wrapping.
        shoppingList.push_back(
            {layer, serial, 0, static_cast<uint16_t>(std::min(quantity, 0xFFFF))});
        EntryAdded();
    }
    ListChanged();
}

// The row must be an index into sellEntries; others are ignored. Entries are matched by row here,
// not by serial as when buying, and the offered amount is the cap in both branches.
void CShopGump::ChangeSellQuantity(uint16_t row, int32_t delta) {
    if (row >= sellEntries.size()) {
        return;
    }
    const ShopSellEntry& offered = sellEntries[row];
    const auto entry = std::find_if(shoppingList.begin(), shoppingList.end(),
                                    [&](const ShoppingListEntry& e) { return e.row == row; });
    if (entry != shoppingList.end()) {
        const int32_t quantity =
            CappedQuantity(entry->quantity + delta, offered.amount, false, true);
        if (quantity > 0) {
            entry->quantity = static_cast<uint16_t>(quantity);
        } else {
            EntryRemoved(static_cast<size_t>(entry - shoppingList.begin()));
        }
    } else {
        if (delta <= 0 || offered.amount == 0) {
            return;
        }
        // Asking for 10 of an offered 4 starts the entry at 4.
        shoppingList.push_back({0, offered.serial, row,
                                static_cast<uint16_t>(std::min<int32_t>(delta, offered.amount))});
        EntryAdded();
    }
    ListChanged();
}

// Only the buy list depends on the vendor's goods; the sell list takes its amounts from
// sellEntries.
void CShopGump::OnVendorItemChanged(uint32_t serial) {
    if (sellList) {
        return;
    }
    const auto entry = std::find_if(shoppingList.begin(), shoppingList.end(),
                                    [&](const ShoppingListEntry& e) { return e.serial == serial; });
    if (entry == shoppingList.end()) {
        return;
    }
    if (const CItem* item = GoodAt(entry->layer, serial)) {
        // A choice only ever shrinks here: 8 chosen with 5 left becomes 5 with a message, while a
        // stock that still covers the choice changes nothing.
        if (entry->layer != kShopStockLayer || item->amount >= entry->quantity) {
            return;
        }
        entry->quantity = item->amount;
        const ItemTileData& tile = GetItemTileData(item->graphic);
        // The name sits in a fixed-size field, so the length is bounded by the field in case no
        // terminator ends it.
        const std::string name(tile.name, strnlen(tile.name, sizeof tile.name));
        ShowSystemMessage(kMessageHue, kMessageFont,
                          name + " dropped to quantity (" + std::to_string(item->amount) + ").");
    } else {
        EntryRemoved(static_cast<size_t>(entry - shoppingList.begin()));
        ShowSystemMessage(kMessageHue, kMessageFont, "Item removed from shopping list.");
    }
    ListChanged();
}

// An entry whose row or good no longer exists costs 0.
uint32_t CShopGump::UnitPrice(const ShoppingListEntry& entry) const {
    if (sellList) {
        return entry.row < sellEntries.size() ? sellEntries[entry.row].price : 0;
    }
    const CItem* item = GoodAt(entry.layer, entry.serial);
    return item ? item->shopPrice : 0;
}

std::u16string CShopGump::EntryTextOf(const ShoppingListEntry& entry) const {
    if (sellList) {
        if (entry.row >= sellEntries.size()) {
            return {};
        }
        const ShopSellEntry& row = sellEntries[entry.row];
        return ShopEntryText(row.serial, row.name, row.price);
    }
    const CItem* item = GoodAt(entry.layer, entry.serial);
    return item ? ShopEntryText(item->serial, item->shopName, item->shopPrice) : std::u16string{};
}

std::string CShopGump::EntryName(const ShoppingListEntry& entry) const {
    if (sellList) {
        return entry.row < sellEntries.size() ? sellEntries[entry.row].name : std::string();
    }
    const CItem* item = GoodAt(entry.layer, entry.serial);
    return item ? item->shopName : std::string();
}
