// Feeds arbitrary bytes to a connection's receive path (the receive pad and Huffman decoding in
// the game phase, framing, the pause queue) in reads of arbitrary sizes, and walks every
// dispatched packet with the bounded readers. Nothing may read or write outside the buffers.
// Mode 0 is the login phase, modes 1 and 2 the game phase; mode 2 codes the input's packets
// with the Huffman code first, so that the game phase's framing sees whole packets. With the
// top bit of the first byte the layers are keyed from a seed (the next four bytes), and mode 2
// puts the receive pad on its coded bytes, as a server does.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "net/transport/game_connection.h"
#include "net/transport/huffman.h"
#include "net/transport/packet_codec.h"
#include "net/transport/packet_dispatch.h"
#include "net/transport/stream_cipher.h"
#include "net/transport/stream_keys.h"

namespace {

void ReadEverything(std::span<const uint8_t> packet) {
    for (uint32_t start = 0; start < packet.size() + 2; ++start) {
        uint32_t cursor = start;
        uint8_t b;
        uint16_t s;
        uint32_t l;
        std::string_view text;
        std::span<const uint8_t> bytes;
        PacketReadByte(packet, cursor, b);
        PacketReadShort(packet, cursor, s);
        PacketReadLong(packet, cursor, l);
        PacketReadString(packet, cursor, text);
        PacketReadStringChecked(packet, cursor, text);
        PacketReadBytes(packet, cursor, bytes, start % 7);
    }
    (void)PacketLength(packet);
}

CGameConnection& Connection() {
    static std::unique_ptr<CGameConnection> connection = [] {
        for (int id = 0; id < 256; ++id)
            SetPacketHandler(static_cast<uint8_t>(id), ReadEverything);
        return std::make_unique<CGameConnection>();
    }();
    return *connection;
}

// Codes packets given as a length byte and that many bytes each.
std::vector<uint8_t> EncodePackets(std::span<const uint8_t> input) {
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int pending = 0;
    auto put = [&](size_t symbol) {
        const HuffmanCode& code = kHuffmanCodes[symbol];
        for (uint32_t bit = code.bitCount; bit-- > 0;) {
            bits = bits << 1 | ((code.code >> bit) & 1);
            if (++pending == 8) {
                out.push_back(static_cast<uint8_t>(bits));
                pending = 0;
            }
        }
    };
    while (!input.empty()) {
        size_t n = std::min<size_t>(input[0], input.size() - 1);
        for (uint8_t byte : input.subspan(1, n))
            put(byte);
        put(kHuffmanEndSymbol);
        if (pending > 0) {
            out.push_back(static_cast<uint8_t>(bits << (8 - pending)));
            pending = 0;
        }
        input = input.subspan(1 + n);
    }
    return out;
}

// The server's side of the receive pad: the pad from the same seed, applied byte by byte.
void ApplyReceivePad(uint32_t seed, bool plainSeed, std::vector<uint8_t>& wire) {
    CStreamCipher cipher;
    cipher.Init(GameCipherKeyWord(seed, plainSeed, GetStreamKeys().cipherKey));
    const std::array<uint8_t, 16> pad = cipher.ReceivePad();
    for (size_t i = 0; i < wire.size(); ++i)
        wire[i] ^= pad[i % pad.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    CGameConnection& connection = Connection();
    connection.Close();  // back to a fresh state
    const int mode = (data[0] & 0x7F) % 3;
    std::span<const uint8_t> rest(data + 1, size - 1);
    const bool keyed = (data[0] & 0x80) != 0 && rest.size() >= 4;
    uint32_t seed = 0;
    if (keyed) {
        seed = uint32_t{rest[0]} << 24 | uint32_t{rest[1]} << 16 | uint32_t{rest[2]} << 8 | rest[3];
        rest = rest.subspan(4);
        connection.SetPlainSeed((seed & 1) != 0);
        connection.StartStreamLayers(seed);
    }
    connection.SetGamePhase(mode != 0);
    if (mode == 2) {
        // Whole coded packets, in reads of a size the first byte chooses.
        std::vector<uint8_t> wire = EncodePackets(rest);
        if (keyed)
            ApplyReceivePad(seed, connection.UsesPlainSeed(), wire);
        const size_t read = 1 + (data[0] & 0x7F) / 3 % 64;
        for (size_t at = 0; at < wire.size(); at += read)
            connection.ReceiveBytes(std::span(wire).subspan(at, std::min(read, wire.size() - at)));
        return 0;
    }
    // Each read takes a length byte, then that many bytes (or what is left).
    while (!rest.empty()) {
        size_t n = std::min<size_t>(rest[0] + 1, rest.size() - 1);
        rest = rest.subspan(1);
        if (n == 0)
            break;
        connection.ReceiveBytes(rest.first(n));
        rest = rest.subspan(n);
    }
    return 0;
}
