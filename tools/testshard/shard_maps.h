// The test shard's course map: a map item lying beside the player that opens as a course map
// over the demo island (0x90) with the pins it keeps, grants editing whenever the player asks
// and stores every edit (0x56), so that the course comes back on the next opening.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/testshard/shard_packets.h"

namespace testshard {

class ShardCourseMap {
public:
    static constexpr uint16_t kGraphic = 0x14EB;
    // The map item's serial for a player.
    static uint32_t SerialFor(uint32_t playerSerial) { return 0x4F000000u | playerSerial; }

    // The window (art 5021 over the world's north-west corner) and the stored pins.
    std::vector<Packet> Open(uint32_t serial);
    // A pin edit or an edit request from the player: stored or answered; `note` says what.
    std::vector<Packet> OnPlot(const Packet& packet, std::string& note);

private:
    struct Pin {
        uint16_t x, y;
    };
    std::vector<Pin> pins_;
    bool editing_ = false;
};

}  // namespace testshard
