/*
 * Serialises 16-bit colours as consecutive little-endian byte pairs in input order, so 0x7C1F
 * becomes 1F 7C.
 */
#include "testkit/radarcol_writer.h"

namespace testkit {

std::vector<uint8_t> WriteRadarColours(std::span<const uint16_t> colours) {
    std::vector<uint8_t> out;
    out.reserve(colours.size() * 2);
    for (uint16_t c : colours) {
        out.push_back(static_cast<uint8_t>(c & 0xFF));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
    return out;
}

}  // namespace testkit
