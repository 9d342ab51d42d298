/*
 * Turns the two packet forms of a server-described gump into one GenericGumpPacket and opens a
 * generic gump from it. Both decoders read the same position fields first; the plain form then
 * takes its layout and lines straight from the packet, while the compressed one unpacks two blocks
 * before the same line parser runs. The handlers open a gump only when the decoder returns true,
 * so a half-read result goes no further.
 */
#include "net/handlers/generic_gump_packets.h"

#include <zlib.h>

#include <algorithm>

#include "app/data/byte_reader.h"
#include "gump/core/gump.h"
#include "gump/generic/generic_gump.h"
#include "net/transport/packet_codec.h"

namespace {

// The fields after the id and the length field, bounded by both the length and the bytes.
std::span<const uint8_t> Body(std::span<const uint8_t> packet) {
    // If the length field says 100 but 60 bytes are there, the body is 60 - 3 = 57 bytes; a length
    // of 3 or less leaves an empty body.
    size_t length = std::min<size_t>(PacketLength(packet), packet.size());
    return length > 3 ? packet.subspan(3, length - 3) : std::span<const uint8_t>();
}

std::string LayoutText(std::span<const uint8_t> bytes) {
    auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    return std::string(bytes.begin(), end);
}

void ReadPosition(ByteReader& r, GenericGumpPacket& out) {
    out.serial = r.U32BE();
    out.gumpId = r.U32BE();
    out.x = ClampGumpCoordinate(r.I32BE());
    out.y = ClampGumpCoordinate(r.I32BE());
}

}  // namespace

bool DecompressGumpBlock(std::span<const uint8_t> block, std::vector<uint8_t>& out) {
    out.clear();
    if (block.size() <= 4) {
        return true;
    }
    ByteReader r(block);
    const uint32_t size = r.U32BE();
    // The size comes from the packet, so it is tested before resize allocates for it.
    if (size > kMaxGumpBlockBytes) {
        return false;
    }
    out.resize(size);
    uLongf produced = size;
    int status =
        uncompress(out.data(), &produced, block.data() + 4, static_cast<uLong>(block.size() - 4));
    // A stream that ends early still gives Z_OK, with produced lower than the stated size, so the
    // status alone would let a block with a zero-filled tail through.
    if (status != Z_OK || produced != size) {
        out.clear();
        return false;
    }
    return true;
}

std::vector<std::u16string> ParseGumpLines(uint32_t count, std::span<const uint8_t> text) {
    ByteReader r(text);
    std::vector<std::u16string> lines;
    for (uint32_t i = 0; i < count && r.Remaining() >= 2; ++i) {
        const uint16_t units = r.U16BE();
        // With units = 10 and 6 bytes left, held is 3 and the line keeps three units.
        const size_t held = std::min<size_t>(units, r.Remaining() / 2);
        std::u16string line;
        line.reserve(held);
        for (size_t j = 0; j < held; ++j) {
            line.push_back(static_cast<char16_t>(r.U16BE()));
        }
        // Without a zero unit find gives npos, and min then keeps the full line.
        line.resize(std::min(line.size(), line.find(u'\0')));
        lines.push_back(std::move(line));
        // A short line has used up the text but for one odd byte at most, so no further line can
        // start.
        if (held < units) {
            break;
        }
    }
    return lines;
}

bool DecodeGenericGumpPacket(std::span<const uint8_t> packet, GenericGumpPacket& out) {
    out = {};
    ByteReader r(Body(packet));
    ReadPosition(r, out);
    std::span<const uint8_t> layout = r.Bytes(r.U16BE());
    const uint16_t count = r.U16BE();
    // Tested before the lines are read: a bad layout length fails the packet, but text that is cut
    // short does not.
    if (!r.Ok()) {
        return false;
    }
    out.layout = LayoutText(layout);
    out.lines = ParseGumpLines(count, r.Bytes(r.Remaining()));
    // Lines past the packet's end read as no units: each keeps its index, empty.
    out.lines.resize(count);
    return true;
}

bool DecodeCompressedGumpPacket(std::span<const uint8_t> packet, GenericGumpPacket& out) {
    out = {};
    ByteReader r(Body(packet));
    ReadPosition(r, out);
    std::span<const uint8_t> layoutBlock = r.Bytes(r.U32BE());
    const uint32_t count = r.U32BE();
    std::span<const uint8_t> textBlock = r.Bytes(r.U32BE());
    std::vector<uint8_t> layout, text;
    // An empty text block is accepted and gives no lines; an empty layout is refused.
    if (!r.Ok() || !DecompressGumpBlock(layoutBlock, layout) ||
        !DecompressGumpBlock(textBlock, text) || layout.empty()) {
        out = {};
        return false;
    }
    out.layout = LayoutText(layout);
    // The count is 32 bits wide here, so lines is not resized to it as in the plain form; it grows
    // only with the text that was unpacked.
    out.lines = ParseGumpLines(count, text);
    return true;
}

namespace {

void OpenGump(const GenericGumpPacket& g) {
    new CGenericGump(g.x, g.y, g.layout, g.lines, g.serial, g.gumpId);
}

}  // namespace

void HandleGenericGumpPacket(std::span<const uint8_t> packet) {
    GenericGumpPacket g;
    if (DecodeGenericGumpPacket(packet, g)) {
        OpenGump(g);
    }
}

void HandleCompressedGumpPacket(std::span<const uint8_t> packet) {
    GenericGumpPacket g;
    if (DecodeCompressedGumpPacket(packet, g)) {
        OpenGump(g);
    }
}
