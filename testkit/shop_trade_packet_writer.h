// Writes the vendor and trade packets 0x3B, 0x74, 0x9E and 0x6F from their formats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

struct BuyEntrySpec {
    uint32_t price = 0;
    std::string name;  // written with the length given, or its own size
    std::optional<uint8_t> length;
};
struct SellEntrySpec {
    uint32_t serial = 0;
    uint16_t graphic = 0, hue = 0, amount = 0, price = 0;
    std::string name;
};

std::vector<uint8_t> EndBuyPacket(uint32_t vendor, uint8_t keep);
std::vector<uint8_t> BuyListPacket(uint32_t container, uint8_t count,
                                   const std::vector<BuyEntrySpec>& entries);
std::vector<uint8_t> SellListPacket(uint32_t vendor, uint16_t count,
                                    const std::vector<SellEntrySpec>& entries);
// With a name the has-name byte is 1 and 30 bytes follow.
std::vector<uint8_t> SecureTradePacket(uint8_t action, uint32_t first, uint32_t second,
                                       uint32_t third, std::optional<std::string> name = {});

}  // namespace testkit
