/*
 * Builds colour ramps and writes hue and palette files in their binary layout.
 */
#include "testkit/hues_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

HueRecord RampHue(uint16_t top, std::string name) {
    HueRecord h;
    int r = (top >> 10) & 31, g = (top >> 5) & 31, b = top & 31;
    for (int i = 0; i < 32; ++i) {
        // Multiplying before dividing keeps the steps: a channel of 16 at i = 15 gives 240 / 31 =
        // 7, while 15 / 31 first would give 0. At i = 31 the channel reaches its full value.
        h.colours[i] =
            static_cast<uint16_t>(((r * i / 31) << 10) | ((g * i / 31) << 5) | (b * i / 31));
    }
    h.tableStart = h.colours[0];
    h.tableEnd = top;
    h.name = std::move(name);
    return h;
}

std::vector<uint8_t> WriteHues(std::span<const HueRecord> records) {
    ByteWriter w;
    for (size_t i = 0; i < records.size(); ++i) {
        // Headers fall before records 0, 8, 16 and so on.
        if (i % 8 == 0)
            w.U32LE(0x12345678);
        for (uint16_t c : records[i].colours)
            w.U16LE(c);
        // With the 64 bytes of colours this makes 64 + 2 + 2 + 20 = 88 bytes.
        w.U16LE(records[i].tableStart).U16LE(records[i].tableEnd).FixedText(records[i].name, 20);
    }
    return w.Take();
}

std::vector<uint8_t> WritePalette(std::span<const std::array<uint8_t, 3>> entries) {
    ByteWriter w;
    for (int i = 0; i < 256; ++i) {
        // Given entries replace the first ones; those past 256 are ignored.
        if (static_cast<size_t>(i) < entries.size()) {
            w.U8(entries[i][0]).U8(entries[i][1]).U8(entries[i][2]);
        } else {
            w.U8(static_cast<uint8_t>(i))
                .U8(static_cast<uint8_t>(255 - i))
                .U8(static_cast<uint8_t>(i / 2));
        }
    }
    return w.Take();
}

}  // namespace testkit
