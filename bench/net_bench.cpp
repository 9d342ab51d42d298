// The network layer's hot paths in MB/s, each beside nettle's implementation of the same work in
// the same run: the game cipher's keystream against one built on nettle's Twofish, Twofish blocks
// and MD5 against nettle's, and Huffman decoding beside zlib's inflate of a Huffman-only deflate
// stream of the same bytes, on random packets and on world packets, and with the framing of
// received game traffic.
#include <benchmark/benchmark.h>
#include <nettle/md5.h>
#include <nettle/twofish.h>
#include <zlib.h>

#include <memory>
#include <vector>

#include "net/transport/game_connection.h"
#include "net/transport/huffman.h"
#include "net/transport/md5.h"
#include "net/transport/stream_cipher.h"
#include "net/transport/twofish.h"
#include "testkit/stream_mirror.h"
#include "testkit/world_packet_writer.h"

namespace {

// Measures the throughput of the ciphers, MD5, Huffman decoding and the receive path, and pairs
// all but the last with a library doing equal work. The cipher and digest benchmarks share one 64
// KB buffer size and the same generated bytes. The decoding ones share Traffic, which holds one
// set of packets in three forms: Huffman-coded, plain and deflated. It is built once per kind,
// before timing starts, and rates are counted in plain bytes, so that the decoders can be compared
// although their compressed inputs differ in size.
constexpr size_t kChunk = 64 * 1024;

// A linear congruential generator with a fixed seed, so every run gets the same bytes. The product
// wraps at 32 bits, and bits 16 to 23 are taken because the lowest bits of such a generator repeat
// after short periods. The first byte is 220.
std::vector<uint8_t> Data(size_t n) {
    std::vector<uint8_t> data(n);
    uint32_t x = 12345;
    for (uint8_t& b : data) {
        x = x * 1103515245 + 12345;
        b = static_cast<uint8_t>(x >> 16);
    }
    return data;
}

void BM_StreamCipher(benchmark::State& state) {
    CStreamCipher cipher;
    // Set up once: the keystream runs on from one pass to the next, as it does in the nettle
    // version below.
    cipher.Init(0x12345678);
    std::vector<uint8_t> data = Data(kChunk);
    for (auto _ : state) {
        cipher.Apply(data);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kChunk);
}
BENCHMARK(BM_StreamCipher);

// The same keystream made with nettle's Twofish.
void BM_StreamCipherNettle(benchmark::State& state) {
    uint8_t key[16];
    // Repeats the seed four times, lowest byte first: 78 56 34 12, 78 56 34 12 and so on, which
    // fills the 128-bit key.
    for (int i = 0; i < 16; ++i)
        key[i] = static_cast<uint8_t>(0x12345678u >> (8 * (i % 4)));
    twofish_ctx context;
    twofish128_set_key(&context, key);
    uint8_t pad[256];
    for (int i = 0; i < 256; ++i)
        pad[i] = static_cast<uint8_t>(i);
    // The pad starts as 0 to 255 and is encrypted as 16 separate blocks of 16 bytes. Each later
    // pad is the encryption of the one before, so it must be refilled in place and never reset to
    // the counting bytes.
    twofish_encrypt(&context, 256, pad, pad);
    size_t index = 0;
    std::vector<uint8_t> data = Data(kChunk);
    for (auto _ : state) {
        for (uint8_t& b : data) {
            // The refill waits until a byte is needed. The first pass therefore makes 255 refills,
            // having its first pad from the setup, and each later pass makes 256, as it starts
            // with a used-up pad.
            if (index == 256) {
                twofish_encrypt(&context, 256, pad, pad);
                index = 0;
            }
            b ^= pad[index++];
        }
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kChunk);
}
BENCHMARK(BM_StreamCipherNettle);

void BM_TwofishBlocks(benchmark::State& state) {
    TwofishKey key;
    TwofishCipher cipher;
    // The key is given as 32 hex digits, the same 16 bytes as in the nettle version; a change to
    // one must be made in both.
    TwofishMakeKey(key, TwofishDirection::Encrypt, 128, "00112233445566778899AABBCCDDEEFF");
    TwofishCipherInit(cipher, TwofishMode::Ecb);
    std::vector<uint8_t> data = Data(kChunk);
    for (auto _ : state) {
        TwofishBlockEncrypt(cipher, key, data, data);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kChunk);
}
BENCHMARK(BM_TwofishBlocks);

void BM_TwofishBlocksNettle(benchmark::State& state) {
    const uint8_t key[16] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                             0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    twofish_ctx context;
    twofish128_set_key(&context, key);
    std::vector<uint8_t> data = Data(kChunk);
    for (auto _ : state) {
        // nettle takes only whole 16-byte blocks here, and kChunk is 4096 of them. Source and
        // destination are the same buffer, so each pass encrypts the previous pass's output.
        twofish_encrypt(&context, data.size(), data.data(), data.data());
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kChunk);
}
BENCHMARK(BM_TwofishBlocksNettle);

void BM_MD5(benchmark::State& state) {
    std::vector<uint8_t> data = Data(kChunk);
    uint8_t digest[16];
    for (auto _ : state) {
        // Each pass hashes from a fresh context, so its cost includes setup and the final padding:
        // 1024 blocks of data and one more for the padding and length.
        MD5Context context;
        MD5Init(context);
        MD5Update(context, data);
        MD5Final(digest, context);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kChunk);
}
BENCHMARK(BM_MD5);

void BM_MD5Nettle(benchmark::State& state) {
    std::vector<uint8_t> data = Data(kChunk);
    uint8_t digest[16];
    for (auto _ : state) {
        md5_ctx context;
        md5_init(&context);
        md5_update(&context, data.size(), data.data());
        md5_digest(&context, sizeof digest, digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kChunk);
}
BENCHMARK(BM_MD5Nettle);

// Game traffic as a server sends it, Huffman-coded back to back, and the same bytes as one
// Huffman-only deflate stream for zlib.
struct Traffic {
    std::vector<uint8_t> wire;
    std::vector<uint8_t> plain;
    std::vector<uint8_t> deflated;
};

Traffic Encode(const std::vector<testkit::PacketBytes>& packets) {
    Traffic t;
    for (const auto& packet : packets) {
        testkit::HuffmanEncodePacket(packet, t.wire);
        t.plain.insert(t.plain.end(), packet.begin(), packet.end());
    }
    z_stream z{};
    // Window bits of -15 select raw deflate, without the zlib header or checksum, so that inflate
    // is not also timed on an Adler-32 sum. Z_HUFFMAN_ONLY turns off string matching and leaves
    // only the entropy coding to compare. The zeroed z_stream selects zlib's default allocators.
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 9, Z_HUFFMAN_ONLY);
    // With room for the worst case, a single deflate call with Z_FINISH completes the stream; the
    // buffer is cut to its real size afterwards.
    t.deflated.resize(deflateBound(&z, t.plain.size()));
    z.next_in = t.plain.data();
    z.avail_in = static_cast<uInt>(t.plain.size());
    z.next_out = t.deflated.data();
    z.avail_out = static_cast<uInt>(t.deflated.size());
    deflate(&z, Z_FINISH);
    t.deflated.resize(z.total_out);
    deflateEnd(&z);
    return t;
}

// Packets of 10 to 200 random bytes behind a 3-byte header.
const Traffic& GameTraffic() {
    static const Traffic traffic = [] {
        std::vector<testkit::PacketBytes> packets;
        std::vector<uint8_t> body = Data(256 * 1024);
        size_t at = 0;
        while (at + 200 < body.size()) {
            // The length is 10 to 199 and counts the header, so the loop's margin of 200 keeps
            // each packet inside body. The first byte, 220, gives 10 + 220 % 190 = 40, and the
            // header becomes 1C 00 28.
            size_t length = 10 + body[at] % 190;
            testkit::PacketBytes packet(body.begin() + at, body.begin() + at + length);
            packet[0] = 0x1C;
            packet[1] = static_cast<uint8_t>(length >> 8);
            packet[2] = static_cast<uint8_t>(length);
            packets.push_back(std::move(packet));
            at += length;
        }
        return Encode(packets);
    }();
    return traffic;
}

// What a busy screen receives: moving mobiles, items shown, deleted and shown again.
const Traffic& WorldTraffic() {
    static const Traffic traffic = [] {
        std::vector<testkit::PacketBytes> packets;
        for (uint32_t n = 0; n < 20000; ++n) {
            // The position walks a 31 by 31 square row by row and starts over after 961 steps.
            const auto x = static_cast<uint16_t>(1000 + n % 31),
                       y = static_cast<uint16_t>(1000 + n / 31 % 31);
            packets.push_back(testkit::MobileMovingPacket(
                {0x1000 + n % 700, 400, x, y, 0, static_cast<uint8_t>(n % 8), 0, 0, 1}));
            packets.push_back(testkit::WorldItemPacket({0x40001000 + n % 3000,
                                                        static_cast<uint16_t>(0x0E00 + n % 40),
                                                        {},
                                                        static_cast<uint16_t>(1 + n % 5),
                                                        x,
                                                        y,
                                                        {},
                                                        0,
                                                        static_cast<uint16_t>(n % 3 ? 0 : 0x21),
                                                        {}}));
            // Deletes the item just shown. As 3000 is a multiple of 4, the same serials are
            // deleted in each round: 0x40001004 is shown and deleted at n = 4, then shown again at
            // n = 3004.
            if (n % 4 == 0)
                packets.push_back(testkit::DeleteObjectPacket(0x40001000 + n % 3000));
        }
        return Encode(packets);
    }();
    return traffic;
}

// Decoded bytes per second of HuffmanDecode alone (0: random packets, 1: world packets).
void BM_HuffmanDecode(benchmark::State& state) {
    const Traffic& traffic = state.range(0) ? WorldTraffic() : GameTraffic();
    std::vector<uint8_t> work(65536);
    size_t decoded = 0;
    for (auto _ : state) {
        HuffmanState s;
        decoded = 0;
        // The whole wire is passed every time, and s carries the place reached in it. Only the
        // output counts are cleared between packets, so each one is written from the start of
        // work; a new s here would decode the first packet for ever.
        while (HuffmanDecode(traffic.wire, work, s) == HuffmanResult::PacketEnd) {
            decoded += s.decodedEnd;
            s.decodedCount = s.decodedEnd = 0;
        }
        benchmark::DoNotOptimize(work.data());
    }
    // Checks the last pass only, by total length and not by content.
    if (decoded != traffic.plain.size())
        state.SkipWithError("the decoded bytes are not the packets");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(traffic.plain.size()));
}
BENCHMARK(BM_HuffmanDecode)->ArgName("world")->Arg(0)->Arg(1);

// The reference: zlib inflating the same bytes from a Huffman-only deflate stream.
void BM_HuffmanDecodeZlib(benchmark::State& state) {
    const Traffic& traffic = state.range(0) ? WorldTraffic() : GameTraffic();
    std::vector<uint8_t> out(traffic.plain.size());
    z_stream z{};
    inflateInit2(&z, -15);
    for (auto _ : state) {
        // Rewinds the stream but keeps its memory and raw format, so allocation stays out of the
        // timing.
        inflateReset(&z);
        z.next_in = const_cast<uint8_t*>(traffic.deflated.data());
        z.avail_in = static_cast<uInt>(traffic.deflated.size());
        z.next_out = out.data();
        // The output has exactly the plain size, so a stream that yields more cannot reach
        // Z_STREAM_END.
        z.avail_out = static_cast<uInt>(out.size());
        if (inflate(&z, Z_FINISH) != Z_STREAM_END)
            state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(out.data());
    }
    inflateEnd(&z);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(traffic.plain.size()));
}
BENCHMARK(BM_HuffmanDecodeZlib)->ArgName("world")->Arg(0)->Arg(1);

// Decoded bytes per second through a connection's whole receive path, reads of 4 KB.
void BM_ReceiveGameTraffic(benchmark::State& state) {
    const Traffic& traffic = GameTraffic();
    auto connection = std::make_unique<CGameConnection>();
    std::span<const uint8_t> wire(traffic.wire);
    connection->SetGamePhase(true);
    for (auto _ : state) {
        // Reads of 4096 bytes cut packets at arbitrary places, so the connection has to carry a
        // partial packet over to the next call. The wire ends with a whole packet, which lets the
        // next pass start over on the same connection.
        for (size_t at = 0; at < wire.size(); at += 4096)
            connection->ReceiveBytes(wire.subspan(at, std::min<size_t>(4096, wire.size() - at)));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(traffic.plain.size()));
}
BENCHMARK(BM_ReceiveGameTraffic);

}  // namespace
