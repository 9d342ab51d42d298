// Writer for the server-described gump packets: 0xB0 (layout text and UTF-16 lines) and 0xDD
// (the same in two zlib blocks of {u32 unpacked size, zlib data}); everything in network order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace testkit {

struct GumpPacketSpec {
    uint32_t serial = 0;
    uint32_t gumpId = 0;
    uint32_t x = 0;
    uint32_t y = 0;
    std::string layout;
    std::vector<std::u16string> lines;
};

std::vector<uint8_t> WriteGenericGumpPacket(const GumpPacketSpec& spec);
std::vector<uint8_t> WriteCompressedGumpPacket(const GumpPacketSpec& spec);

// The lines as {u16 count, big-endian units} one after another.
std::vector<uint8_t> GumpLinesBytes(const std::vector<std::u16string>& lines);
// A 0xDD block: the stated size (the bytes' size unless given) and the zlib stream.
std::vector<uint8_t> CompressedGumpBlock(std::span<const uint8_t> bytes, int64_t statedSize = -1);
// 0xDD from its blocks as they stand, for damaged ones.
std::vector<uint8_t> WriteCompressedGumpPacket(const GumpPacketSpec& spec,
                                               std::span<const uint8_t> layoutBlock,
                                               uint32_t lineCount,
                                               std::span<const uint8_t> textBlock);

}  // namespace testkit
