// The test shard's containers of one player: the backpack with a bag inside it, the chest on the
// ground, a corpse and the bank box, each opened on use (0x24, then its contents 0x3C), items
// moved between them by drops (answered with 0x25), and the property lists of everything the
// shard made (0xD6), with their revisions.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/testshard/shard_packets.h"

namespace testshard {

inline constexpr uint16_t kBagGraphic = 0x0E76;
inline constexpr uint16_t kChestGraphic = 0x0E40;
inline constexpr uint16_t kCorpseGraphic = 0x2006;
inline constexpr uint16_t kBankBoxGraphic = 0x0E7B;
inline constexpr uint8_t kBankLayer = 29;

class ShardContainers {
public:
    struct Container {
        uint16_t graphic = 0;
        uint16_t gump = 0;
        std::vector<ContainedItem> items;
    };

    // The player's containers: the backpack (the first item serial is the backpack's + 1), the
    // chest at `chest`, the corpse at `corpse` and the bank box at `bank` (the chest's contents
    // follow the bank box's item).
    void Stock(uint32_t backpack, uint32_t chest, uint32_t corpse, uint32_t bank);
    bool IsContainer(uint32_t serial) const { return containers_.count(serial) != 0; }
    const Container* Find(uint32_t serial) const;
    // The opening packets of a container (0x24 then 0x3C); none for another serial.
    std::vector<Packet> Open(uint32_t serial) const;
    // The backpack's contents as the login sends them.
    Packet Contents(uint32_t serial) const;
    // Takes the item out of whichever container holds it; false when none does.
    bool Take(uint32_t item, ContainedItem& out);
    // Puts an item into a container at x, y (0xFFFF, 0xFFFF: a place of the shard's choosing)
    // and gives the 0x25 that shows it there; false for a serial that is no container.
    bool Put(uint32_t container, ContainedItem item, Packet& shown);
    // The property list of an object the shard knows (0xD6), or false.
    bool PropertyList(uint32_t serial, Packet& out) const;
    // The name the lists give the object.
    std::string NameOf(uint32_t serial) const;

    uint32_t BankBox() const { return bankBox_; }

    // The graphics of the ground items, which name them in their property lists.
    std::map<uint32_t, uint16_t> groundGraphics;

private:
    std::map<uint32_t, Container> containers_;
    uint32_t bankBox_ = 0;
};

}  // namespace testshard
