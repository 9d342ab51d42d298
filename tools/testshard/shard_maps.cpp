/*
 * Keeps a course map's pins as an ordered list and speaks the map's side of the protocol. Open()
 * sends the map and then its pins, while OnPlot() applies one plot command from the client. Pin
 * edits change the list without an answer; only the editing toggle is answered. Pins outlast a
 * reopening, but editing mode doesn't.
 */
#include "tools/testshard/shard_maps.h"

#include <cstdio>

namespace testshard {
namespace {

constexpr uint16_t kCourseArt = 5021;
constexpr uint16_t kMapWidth = 200, kMapHeight = 160;
// Both axes keep the same scale, 1600 / 200 and 1280 / 160, which is 8 to 1.
constexpr uint16_t kWorldRight = 1600, kWorldBottom = 1280;
constexpr size_t kMostPins = 50;

Packet Plot(uint32_t serial, uint8_t command, uint8_t index, uint16_t x, uint16_t y) {
    return PacketBuilder(0x56, false).U32(serial).U8(command).U8(index).U16(x).U16(y).Take();
}

}  // namespace

std::vector<Packet> ShardCourseMap::Open(uint32_t serial) {
    editing_ = false;
    std::vector<Packet> out;
    out.push_back(PacketBuilder(0x90, false)
                      .U32(serial)
                      .U16(kCourseArt)
                      .U16(0)
                      .U16(0)
                      .U16(kWorldRight)
                      .U16(kWorldBottom)
                      .U16(kMapWidth)
                      .U16(kMapHeight)
                      .Take());
    // The pins follow the map they belong to, each as an add command, so list order alone carries
    // the course's order.
    for (const Pin& pin : pins_) {
        out.push_back(Plot(serial, 1, 0, pin.x, pin.y));
    }
    return out;
}

std::vector<Packet> ShardCourseMap::OnPlot(const Packet& p, std::string& note) {
    // Id, serial, command, index, x and y take 1 + 4 + 1 + 1 + 2 + 2 = 11 bytes, and the reads
    // below rely on them.
    if (p.size() < 11) {
        note = "short map plot";
        return {};
    }
    const uint32_t serial =
        uint32_t{p[1]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 8 | p[4];
    const uint8_t command = p[5];
    const uint8_t index = p[6];
    const Pin at{static_cast<uint16_t>(p[7] << 8 | p[8]), static_cast<uint16_t>(p[9] << 8 | p[10])};
    char text[96];
    std::snprintf(text, sizeof text, "map plot %u pin %u at %u,%u", unsigned{command},
                  unsigned{index}, unsigned{at.x}, unsigned{at.y});
    note = text;
    switch (command) {
        case 1:
            if (pins_.size() < kMostPins) {
                pins_.push_back(at);
            }
            return {};
        case 2:
            // An index equal to the size is allowed and inserts at the end; replacing and erasing
            // need an existing pin, so their bound is strict.
            if (index <= pins_.size() && pins_.size() < kMostPins) {
                pins_.insert(pins_.begin() + index, at);
            }
            return {};
        case 3:
            if (index < pins_.size()) {
                pins_[index] = at;
            }
            return {};
        case 4:
            if (index < pins_.size()) {
                pins_.erase(pins_.begin() + index);
            }
            return {};
        case 5:
            pins_.clear();
            return {};
        case 6:
            editing_ = !editing_;
            // Command 7 reports the new mode in the index byte, 1 for editing and 0 for not.
            return {Plot(serial, 7, editing_ ? 1 : 0, 0, 0)};
        default:
            return {};
    }
}

}  // namespace testshard
