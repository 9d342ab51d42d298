// The test shard's vendor beside the player: it wears its stock (layer 26) and its resale goods
// (layer 27). Asked to sell ("vendor buy") it sends both containers' contents with their price
// lists and opens its shop; asked to buy ("vendor sell") it lists what of the backpack it takes.
// A buy request (0x3B) moves the goods into the backpack for the backpack's gold, a sell request
// (0x9F) moves the goods out of it for gold; each ends with the end-buy message that closes the
// shop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/testshard/shard_containers.h"
#include "tools/testshard/shard_packets.h"

namespace testshard {

inline constexpr uint16_t kVendorStockGraphic = 0x2AF8;
inline constexpr uint16_t kGoldGraphic = 0x0EED;

class ShardVendor {
public:
    // The vendor's serial, and the first of its containers' and goods' serials.
    void Stock(uint32_t vendor, uint32_t firstItem);
    uint32_t Serial() const { return vendor_; }
    uint32_t StockContainer() const { return stock_; }
    Packet Appear(uint16_t x, uint16_t y, int8_t z) const;
    // The stock and resale contents with their price lists, then the shop's opening (gump 48).
    std::vector<Packet> BuyWindow() const;
    // The sell list of the backpack's goods the vendor takes; none when it holds none of them.
    std::vector<Packet> SellWindow(const ShardContainers& containers, uint32_t backpack) const;
    // The answers to a buy (0x3B) or a sell (0x9F) request from the player, with the goods and
    // the gold moved in the player's containers; `note` says what happened.
    std::vector<Packet> OnRequest(const Packet& request, ShardContainers& containers,
                                  uint32_t backpack, std::string& note);

private:
    struct Good {
        ContainedItem item;
        uint32_t price;
        std::string name;
    };
    std::vector<Packet> OnBuy(const Packet& request, ShardContainers& containers, uint32_t backpack,
                              std::string& note);
    std::vector<Packet> OnSell(const Packet& request, ShardContainers& containers,
                               uint32_t backpack, std::string& note);
    // Adds `change` to the backpack's gold and gives the packet that shows it.
    static Packet ChangeGold(ShardContainers& containers, uint32_t backpack, int64_t change);

    uint32_t vendor_ = 0, stock_ = 0, resale_ = 0, nextSerial_ = 0;
    std::vector<Good> stockGoods_, resaleGoods_;
};

}  // namespace testshard
