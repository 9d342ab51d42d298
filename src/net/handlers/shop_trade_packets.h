// The vendor and secure-trade packets: the end of a purchase 0x3B, the buy list 0x74 (prices and
// names onto the stock container's contents), the sell list 0x9E (the sell window) and the
// secure trade 0x6F (open, close, acceptance boxes; an ignored partner is declined). Every name
// is bounded by the packet; a packet cut short is dropped whole.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "windows/world/trade/shop_gump.h"

struct BuyListEntry {
    uint32_t price = 0;
    std::string name;  // the last byte of a name without terminator is dropped
};

struct BuyListPacket {
    uint32_t container = 0;
    uint8_t count = 0;
    std::vector<BuyListEntry> entries;  // at most `limit` of the decoder
};

struct SellListPacket {
    uint32_t vendor = 0;
    std::vector<ShopSellEntry> entries;
};

struct SecureTradePacket {
    uint8_t action = 0;
    uint32_t ids[3] = {};
    std::optional<std::string> name;
};

// Reads at most `limit` entries (the contents the prices go to); what follows is not read.
bool DecodeBuyListPacket(std::span<const uint8_t> packet, size_t limit, BuyListPacket& out);
bool DecodeSellListPacket(std::span<const uint8_t> packet, SellListPacket& out);
bool DecodeSecureTradePacket(std::span<const uint8_t> packet, SecureTradePacket& out);

void HandleEndBuyPacket(std::span<const uint8_t> packet);
void HandleBuyListPacket(std::span<const uint8_t> packet);
void HandleSellListPacket(std::span<const uint8_t> packet);
void HandleSecureTradePacket(std::span<const uint8_t> packet);
