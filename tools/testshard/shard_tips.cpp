/*
 * Steps from the tip number in a request to its neighbour and packs that tip's number and text
 * into one packet, keeping no state between requests.
 */
#include "tools/testshard/shard_tips.h"

#include <array>
#include <string_view>

namespace testshard {

namespace {

constexpr std::array<std::string_view, 3> kTips = {
    "Welcome to the isle.\rSay \"bank\" to open your bank box anywhere in town.",
    "A map lying near the well opens as a course map.\rPins can be set once the server lets "
    "you edit.",
    "Right-click a window to close it.\rDrag a window's grip to make it taller or shorter.",
};

}  // namespace

Packet AnswerTipRequest(const Packet& request, std::string& note) {
    if (request.size() < 4) {
        note = "tip request too short";
        return {};
    }
    const int count = static_cast<int>(kTips.size());
    const int asked = request[1] << 8 | request[2];
    const int step = request[3] == 1 ? 1 : -1;
    // The remainder of a negative number is negative in C++, so count is added before the second
    // one: back from tip 0 gives -1 % 3 = -1, then 2, the last tip.
    const int number = ((asked + step) % count + count) % count;
    const std::string_view text = kTips[static_cast<size_t>(number)];
    PacketBuilder b(0xA6, true);
    b.U8(0).U32(static_cast<uint32_t>(number)).U16(static_cast<uint16_t>(text.size()));
    for (const char c : text) {
        b.U8(static_cast<uint8_t>(c));
    }
    note = "tip " + std::to_string(number) + " sent";
    return b.Take();
}

}  // namespace testshard
