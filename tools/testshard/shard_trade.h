// The test shard's trading partner beside the player: an item dropped on her opens a secure
// trade (both trade containers, the opening message, the item in the player's pane) and she
// offers a book of her own. Once the player accepts she accepts too and the trade completes:
// the book goes into the backpack, the player's item is hers. The player's cancel, or her own
// on the cue "trade cancel", closes the trade and gives the player's item back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/testshard/shard_containers.h"
#include "tools/testshard/shard_packets.h"

namespace testshard {

inline constexpr uint16_t kTradeContainerGraphic = 0x1E5E;

class ShardTrade {
public:
    // The partner's serial, the player's, and the first of the trade's item serials.
    void Seat(uint32_t partner, uint32_t player, uint32_t firstItem);
    uint32_t Serial() const { return partner_; }
    bool IsOpen() const { return open_; }
    Packet Appear(uint16_t x, uint16_t y, int8_t z) const;
    // The player dropped `item` on the partner while no trade was open: the trade opens with it
    // in the player's pane.
    std::vector<Packet> OnDrop(const ContainedItem& item, std::string& note);
    // The player's trade message (0x6F): an accept box changed, or a cancel.
    std::vector<Packet> OnRequest(const Packet& request, ShardContainers& containers,
                                  uint32_t backpack, std::string& note);
    // The trade ends without an exchange: the player's item goes back into the backpack.
    std::vector<Packet> Cancel(ShardContainers& containers, uint32_t backpack, std::string& note);

private:
    Packet Message(uint8_t action, uint32_t first, uint32_t second, uint32_t third) const;
    std::vector<Packet> Close();

    uint32_t partner_ = 0, player_ = 0, own_ = 0, theirs_ = 0, offer_ = 0;
    bool open_ = false;
    ContainedItem offered_{};
};

}  // namespace testshard
