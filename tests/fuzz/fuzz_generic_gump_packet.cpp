// Outside 0xB0 and 0xDD packets through their decoders: raw bytes after the header, or a 0xDD
// whose blocks the harness compresses from the input (so the inflater and the line reader see
// real streams) with a stated size that may lie.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/handlers/generic_gump_packets.h"

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.insert(out.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)});
}

std::vector<uint8_t> Block(const uint8_t* data, size_t size, uint32_t statedDelta) {
    uLongf packed = compressBound(static_cast<uLong>(size));
    std::vector<uint8_t> z(packed);
    compress(z.data(), &packed, data, static_cast<uLong>(size));
    std::vector<uint8_t> block;
    PutU32(block, static_cast<uint32_t>(size) + statedDelta);
    block.insert(block.end(), z.begin(), z.begin() + static_cast<ptrdiff_t>(packed));
    return block;
}

void Check(const std::vector<uint8_t>& packet, bool compressed) {
    GenericGumpPacket g;
    bool ok =
        compressed ? DecodeCompressedGumpPacket(packet, g) : DecodeGenericGumpPacket(packet, g);
    if (!ok) {
        if (!g.layout.empty() || !g.lines.empty()) {
            std::abort();
        }
        return;
    }
    // The text comes from the bytes at hand; lines the count names past the packet's end stay
    // empty, and the count is a 16-bit field.
    const size_t limit = compressed ? kMaxGumpBlockBytes : packet.size();
    size_t units = 0;
    for (const std::u16string& line : g.lines) {
        units += line.empty() ? 0 : line.size() + 1;
    }
    if (g.layout.size() > limit || units > limit || g.lines.size() > 0xFFFF ||
        g.layout.find('\0') != std::string::npos) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 60000) {
        return 0;
    }
    const uint8_t kind = data[0];
    std::vector<uint8_t> packet = {static_cast<uint8_t>((kind & 1) ? 0xDD : 0xB0), 0, 0};
    if (kind & 2) {
        // A 0xDD with blocks made here: the input split into layout and lines.
        const size_t split = 2 + (size - 2) * data[1] / 256;
        packet[0] = 0xDD;
        packet.insert(packet.end(), 16, 0x11);
        std::vector<uint8_t> layout = Block(data + 2, split - 2, (kind >> 4) % 3 == 2 ? 1 : 0);
        std::vector<uint8_t> text = Block(data + split, size - split, (kind >> 6) == 3 ? -1u : 0);
        PutU32(packet, static_cast<uint32_t>(layout.size()));
        packet.insert(packet.end(), layout.begin(), layout.end());
        PutU32(packet, (kind & 4) ? 0xFFFFFFFF : data[1]);
        PutU32(packet, static_cast<uint32_t>(text.size()));
        packet.insert(packet.end(), text.begin(), text.end());
    } else {
        packet.insert(packet.end(), data + 1, data + size);
    }
    const size_t length = (kind & 8) ? packet.size() : std::min<size_t>(packet.size(), data[1] * 3);
    packet[1] = static_cast<uint8_t>(length >> 8);
    packet[2] = static_cast<uint8_t>(length);
    Check(packet, packet[0] == 0xDD);
    return 0;
}
