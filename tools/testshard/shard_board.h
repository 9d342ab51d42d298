// The test shard's bulletin board: a board item standing beside the player whose messages, two
// posts and a reply to start with, are kept across sessions. A use opens the board (0x71 0), puts
// the messages into it and sends a summary of each (0x71 1); a message asked for (0x71 3) comes
// back whole (0x71 2); a post or reply (0x71 5) is stored and shown on the board at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/testshard/shard_packets.h"

namespace testshard {

class ShardBoard {
public:
    static constexpr uint16_t kGraphic = 0x1E5F;
    // The board item's serial for a player.
    static uint32_t SerialFor(uint32_t playerSerial) { return 0x4E000000u | playerSerial; }

    // The board's window, its messages put into it and one summary a message.
    std::vector<Packet> Open(uint32_t board) const;
    // A board message from the player (a post signed by `poster`): answered or stored; `note`
    // says what it was.
    std::vector<Packet> OnBoardPacket(const Packet& packet, const std::string& poster,
                                      std::string& note);

private:
    struct Message {
        uint32_t serial;
        uint32_t parent;
        std::string poster, subject, time;
        std::vector<std::string> body;
    };
    Packet Summary(uint32_t board, const Message& message) const;
    std::vector<Message> messages_{
        {0x4E100001,
         0,
         "Mira",
         "Wolves on the north road",
         "dawn, day 3",
         {"Three wolves were seen past the mill.", "Travel in pairs until the watch is back."}},
        {0x4E100002,
         0,
         "Tamsin",
         "Fair on the quay",
         "noon, day 4",
         {"Stalls open at the second bell.", "Bring your own lamp."}},
        {0x4E100003,
         0x4E100001,
         "Ann",
         "RE: Wolves on the north road",
         "dusk, day 3",
         {"The watch is back tomorrow."}}};
    uint32_t nextSerial_ = 0x4E100004;
};

}  // namespace testshard
