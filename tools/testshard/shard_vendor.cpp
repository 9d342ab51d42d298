/*
 * Keeps a small shop whose goods live in two lists, and trades them against the player's
 * containers. Stock fills the lists and sets the serials, so it must run before the rest.
 * BuyWindow and SellWindow only describe what is on offer; OnRequest checks the addressee and
 * passes a request to OnBuy or OnSell, which move goods, settle the gold once through ChangeGold
 * and finish with EndBuy.
 */
#include "tools/testshard/shard_vendor.h"

#include <algorithm>
#include <cstdio>

namespace testshard {
namespace {

constexpr uint16_t kVendorBody = 400;
constexpr uint8_t kStockLayer = 26, kResaleLayer = 27;
constexpr uint16_t kShopGump = 48;
constexpr uint8_t kCloseShop = 0;
// A buy request has 3 header bytes, the vendor's serial and a flag before its entries, each a
// layer, a serial and an amount: 1 + 4 + 2 = 7.
constexpr size_t kBuyEntriesAt = 8, kBuyEntrySize = 7;
// A sell request has a 2-byte count in place of the flag, so its entries start at 9; each is a
// serial and an amount.
constexpr size_t kSellEntriesAt = 9, kSellEntrySize = 6;

// What the vendor pays for a good of the backpack, by graphic; 0: it does not take it.
uint16_t SellPrice(uint16_t graphic) {
    switch (graphic) {
        case 0x0FAE:
            return 4;
        case 0x0E40:
            return 20;
        default:
            return 0;
    }
}

// Called only for graphics that SellPrice accepts, so the second name stands for 0x0E40. A newly
// priced graphic needs its name here too.
std::string SellName(uint16_t graphic) {
    return graphic == 0x0FAE ? "barrel" : "wooden chest";
}

// Reads high byte first and gives 0 beyond the packet's end.
uint16_t U16At(const Packet& p, size_t at) {
    return at + 2 <= p.size() ? static_cast<uint16_t>(p[at] << 8 | p[at + 1]) : 0;
}

uint32_t U32At(const Packet& p, size_t at) {
    return at + 4 <= p.size() ? uint32_t(U16At(p, at)) << 16 | U16At(p, at + 2) : 0;
}

Packet EndBuy(uint32_t vendor) {
    return PacketBuilder(0x3B, true).U32(vendor).U8(kCloseShop).Take();
}

}  // namespace

void ShardVendor::Stock(uint32_t vendor, uint32_t firstItem) {
    vendor_ = vendor;
    stock_ = firstItem;
    resale_ = firstItem + 1;
    // The stock lies ordered by x, as the price list follows it.
    stockGoods_ = {{{firstItem + 2, 0x0FF0, 5, 30, 60}, 12, "book"},
                   {{firstItem + 3, 0x0FAB, 2, 60, 60}, 30, "dye tub"}};
    resaleGoods_ = {{{firstItem + 4, 0x0FAE, 1, 40, 60}, 6, "barrel"}};
    // Bought goods are numbered from offset 0x10, past the shop's own serials at 0 to 4.
    nextSerial_ = firstItem + 0x10;
}

Packet ShardVendor::Appear(uint16_t x, uint16_t y, int8_t z) const {
    return MobileIncoming(
        vendor_, kVendorBody, x, y, z, 4, 0x83EA, 1,
        {{stock_, kVendorStockGraphic, kStockLayer}, {resale_, kVendorStockGraphic, kResaleLayer}});
}

std::vector<Packet> ShardVendor::BuyWindow() const {
    std::vector<Packet> out;
    for (const auto& [container, goods] :
         {std::pair{stock_, &stockGoods_}, std::pair{resale_, &resaleGoods_}}) {
        if (goods->empty())
            continue;
        std::vector<ContainedItem> items;
        // A price entry has no serial, only a price and a name, so it belongs to its good by
        // position alone. Both packets are therefore filled in the same loop.
        PacketBuilder prices(0x74, true);
        prices.U32(container).U8(static_cast<uint8_t>(goods->size()));
        for (const Good& g : *goods) {
            items.push_back(g.item);
            // The length byte is one more than the name: 5 for "book".
            prices.U32(g.price).U8(static_cast<uint8_t>(g.name.size() + 1)).String(g.name);
        }
        out.push_back(ContainerContents(container, items));
        out.push_back(prices.Take());
    }
    out.push_back(OpenContainer(vendor_, kShopGump));
    return out;
}

std::vector<Packet> ShardVendor::SellWindow(const ShardContainers& containers,
                                            uint32_t backpack) const {
    const ShardContainers::Container* pack = containers.Find(backpack);
    if (!pack)
        return {};
    // These pointers into the backpack stay valid because nothing changes the containers while the
    // list is built.
    std::vector<const ContainedItem*> taken;
    for (const ContainedItem& item : pack->items)
        if (SellPrice(item.graphic) != 0)
            taken.push_back(&item);
    if (taken.empty())
        return {};
    PacketBuilder list(0x9E, true);
    list.U32(vendor_).U16(static_cast<uint16_t>(taken.size()));
    for (const ContainedItem* item : taken) {
        const std::string name = SellName(item->graphic);
        list.U32(item->serial).U16(item->graphic).U16(0).U16(item->amount);
        list.U16(SellPrice(item->graphic))
            .U16(static_cast<uint16_t>(name.size()))
            .Text(name, name.size());
    }
    return {list.Take()};
}

std::vector<Packet> ShardVendor::OnRequest(const Packet& request, ShardContainers& containers,
                                           uint32_t backpack, std::string& note) {
    if (request.size() < 8 || U32At(request, 3) != vendor_)
        return {};
    // Whatever is not 0x3B counts as a sale, so the caller must pass only 0x3B and 0x9F.
    return request[0] == 0x3B ? OnBuy(request, containers, backpack, note)
                              : OnSell(request, containers, backpack, note);
}

// The gold is the item with the serial after the backpack's, as OnBuy also assumes. The pile is
// taken out, changed and put back.
Packet ShardVendor::ChangeGold(ShardContainers& containers, uint32_t backpack, int64_t change) {
    ContainedItem gold{backpack + 1, kGoldGraphic, 0, 44, 65};
    containers.Take(gold.serial, gold);
    // The sum is made in 64 bits and clamped before it is narrowed: 59990 + 20 becomes 60000, and
    // the rest is dropped.
    gold.amount = static_cast<uint16_t>(std::clamp<int64_t>(gold.amount + change, 0, 60000));
    Packet shown;
    containers.Put(backpack, gold, shown);
    return shown;
}

// Works in two passes: the first picks and prices the entries without changing anything, the
// second moves them. A refused buy thus leaves stock, backpack and gold as they were.
std::vector<Packet> ShardVendor::OnBuy(const Packet& request, ShardContainers& containers,
                                       uint32_t backpack, std::string& note) {
    struct Bought {
        Good* good;
        uint8_t layer;
        uint16_t amount;
    };
    std::vector<Bought> bought;
    uint64_t total = 0;
    for (size_t at = kBuyEntriesAt; at + kBuyEntrySize <= request.size(); at += kBuyEntrySize) {
        const uint8_t layer = request[at];
        const uint32_t serial = U32At(request, at + 1);
        // Any layer but the stock's selects the resale list here; the test below then drops
        // entries with an unknown layer.
        std::vector<Good>& goods = layer == kStockLayer ? stockGoods_ : resaleGoods_;
        const auto good = std::find_if(goods.begin(), goods.end(),
                                       [&](const Good& g) { return g.item.serial == serial; });
        // A serial counts once per request. Otherwise two entries for 5 books would each pass the
        // limit of 5, and the second subtraction would wrap below zero.
        const bool listed = std::any_of(bought.begin(), bought.end(), [&](const Bought& b) {
            return b.good->item.serial == serial;
        });
        if ((layer != kStockLayer && layer != kResaleLayer) || good == goods.end() || listed)
            continue;
        // Asking for more than is left buys what is left: 9 of 5 books become 5, for 60 gold.
        const uint16_t amount = std::min(U16At(request, at + 5), good->item.amount);
        bought.push_back({&*good, layer, amount});
        total += uint64_t{amount} * good->price;
    }
    const ShardContainers::Container* pack = containers.Find(backpack);
    // Without a backpack or a gold pile the funds stay 0.
    uint64_t funds = 0;
    for (const ContainedItem& item : pack ? pack->items : std::vector<ContainedItem>{})
        if (item.serial == backpack + 1)
            funds = item.amount;
    // All or nothing: 5 books and a dye tub cost 90, so with 89 gold neither is sold.
    if (bought.empty() || total > funds) {
        char line[80];
        std::snprintf(line, sizeof line, "buy of %zu goods for %llu gold refused", bought.size(),
                      static_cast<unsigned long long>(total));
        note = line;
        return {EndBuy(vendor_)};
    }
    std::vector<Packet> out;
    std::vector<uint32_t> gone;
    for (const Bought& b : bought) {
        Good& g = *b.good;
        g.item.amount = static_cast<uint16_t>(g.item.amount - b.amount);
        Packet shown;
        // The goods bought get a new serial because the shop's remainder keeps the old one.
        containers.Put(backpack, {nextSerial_++, g.item.graphic, b.amount, 0xFFFF, 0xFFFF}, shown);
        out.push_back(shown);
        // A good that is sold out is deleted on the client; one with a remainder is sent again
        // with its new amount.
        if (g.item.amount == 0) {
            out.push_back(DeleteObject(g.item.serial));
            gone.push_back(g.item.serial);
        } else {
            out.push_back(ContainerItem(b.layer == kStockLayer ? stock_ : resale_, g.item));
        }
    }
    // Erased only after the loop, since removing a good shifts those behind it and the pointers in
    // bought would then point at the wrong ones.
    for (std::vector<Good>* goods : {&stockGoods_, &resaleGoods_})
        std::erase_if(*goods, [&](const Good& g) {
            return std::find(gone.begin(), gone.end(), g.item.serial) != gone.end();
        });
    out.push_back(ChangeGold(containers, backpack, -static_cast<int64_t>(total)));
    out.push_back(EndBuy(vendor_));
    char line[80];
    std::snprintf(line, sizeof line, "bought %zu goods for %llu gold", bought.size(),
                  static_cast<unsigned long long>(total));
    note = line;
    return out;
}

// Entries are settled one by one, so a bad one is skipped while the others still pay.
std::vector<Packet> ShardVendor::OnSell(const Packet& request, ShardContainers& containers,
                                        uint32_t backpack, std::string& note) {
    std::vector<Packet> out;
    int64_t paid = 0;
    size_t sold = 0;
    const uint16_t count = U16At(request, 7);
    // Both the count and the packet's size limit the loop: a count of 5 with bytes for 2 entries
    // handles 2.
    for (size_t i = 0, at = kSellEntriesAt; i < count && at + kSellEntrySize <= request.size();
         ++i, at += kSellEntrySize) {
        ContainedItem item{};
        const uint32_t serial = U32At(request, at);
        const ShardContainers::Container* pack = containers.Find(backpack);
        // Take is given only a serial, so this check is what confines a sale to the backpack. It
        // also skips a repeated entry whose item has already been sold whole.
        const bool inPack =
            pack && std::any_of(pack->items.begin(), pack->items.end(),
                                [&](const ContainedItem& c) { return c.serial == serial; });
        if (!inPack || !containers.Take(serial, item))
            continue;
        const uint16_t price = SellPrice(item.graphic);
        const uint16_t amount = std::min(U16At(request, at + 4), item.amount);
        Packet shown;
        // The item has already been taken out at this point, so a refused one must be put back.
        if (price == 0 || amount == 0) {
            containers.Put(backpack, item, shown);
            continue;
        }
        paid += int64_t{price} * amount;
        ++sold;
        // Selling 2 of 5 barrels pays 8 and puts 3 back under the same serial.
        item.amount = static_cast<uint16_t>(item.amount - amount);
        if (item.amount == 0) {
            out.push_back(DeleteObject(serial));
        } else {
            containers.Put(backpack, item, shown);
            out.push_back(shown);
        }
    }
    // One gold update covers the whole sale; when nothing was sold, only the closing message goes
    // out.
    if (sold != 0)
        out.push_back(ChangeGold(containers, backpack, paid));
    out.push_back(EndBuy(vendor_));
    char line[80];
    std::snprintf(line, sizeof line, "sold %zu goods for %lld gold", sold,
                  static_cast<long long>(paid));
    note = line;
    return out;
}

}  // namespace testshard
