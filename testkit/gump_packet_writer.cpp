/*
 * Builds gump packets in plain and zlib-packed form from one description. Both forms share the
 * header and the encoding of the text lines, and differ in how layout and text are wrapped. The
 * compressed form has two levels: one packs the description itself, the other accepts finished
 * blocks so that a test can pass in broken ones.
 */
#include "testkit/gump_packet_writer.h"

#include <zlib.h>

#include "testkit/byte_writer.h"

namespace testkit {

namespace {

ByteWriter Header(uint8_t id, const GumpPacketSpec& spec) {
    ByteWriter w;
    // The zero after the id keeps the length's place, since the total is unknown until the body is
    // written.
    w.U8(id).U16BE(0).U32BE(spec.serial).U32BE(spec.gumpId).U32BE(spec.x).U32BE(spec.y);
    return w;
}

// The span points into the string's own storage, so the string must outlive it.
std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::vector<uint8_t> GumpLinesBytes(const std::vector<std::u16string>& lines) {
    ByteWriter w;
    for (const std::u16string& line : lines) {
        // The count is in UTF-16 units, so a surrogate pair counts as 2. The line "Hi" becomes 00
        // 02 00 48 00 69.
        w.U16BE(static_cast<uint16_t>(line.size()));
        for (char16_t c : line) {
            w.U16BE(c);
        }
    }
    return w.Take();
}

std::vector<uint8_t> CompressedGumpBlock(std::span<const uint8_t> bytes, int64_t statedSize) {
    // compressBound gives the largest size the output can need; compress then replaces it with the
    // real length, to which the buffer is cut.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()));
    packed.resize(size);
    ByteWriter w;
    // A negative stated size selects the true one; 0 is written as given.
    w.U32BE(static_cast<uint32_t>(statedSize < 0 ? int64_t(bytes.size()) : statedSize));
    w.Bytes(packed);
    return w.Take();
}

std::vector<uint8_t> WriteGenericGumpPacket(const GumpPacketSpec& spec) {
    ByteWriter w = Header(0xB0, spec);
    w.U16BE(static_cast<uint16_t>(spec.layout.size())).Bytes(Bytes(spec.layout));
    w.U16BE(static_cast<uint16_t>(spec.lines.size())).Bytes(GumpLinesBytes(spec.lines));
    return FinishPacket(w);
}

std::vector<uint8_t> WriteCompressedGumpPacket(const GumpPacketSpec& spec,
                                               std::span<const uint8_t> layoutBlock,
                                               uint32_t lineCount,
                                               std::span<const uint8_t> textBlock) {
    ByteWriter w = Header(0xDD, spec);
    // The block's length includes its leading 4-byte size: 20 bytes of zlib data give 24.
    w.U32BE(static_cast<uint32_t>(layoutBlock.size())).Bytes(layoutBlock);
    w.U32BE(lineCount);
    w.U32BE(static_cast<uint32_t>(textBlock.size())).Bytes(textBlock);
    return FinishPacket(w);
}

std::vector<uint8_t> WriteCompressedGumpPacket(const GumpPacketSpec& spec) {
    return WriteCompressedGumpPacket(spec, CompressedGumpBlock(Bytes(spec.layout)),
                                     static_cast<uint32_t>(spec.lines.size()),
                                     CompressedGumpBlock(GumpLinesBytes(spec.lines)));
}

}  // namespace testkit
