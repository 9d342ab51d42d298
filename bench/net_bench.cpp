// The network layer's hot paths in MB/s, each beside nettle's implementation of the same work in
// the same run: the game cipher's keystream against one built on nettle's Twofish, Twofish blocks
// and MD5 against nettle's, and Huffman decoding with the framing of received game traffic.
#include <benchmark/benchmark.h>
#include <nettle/md5.h>
#include <nettle/twofish.h>

#include <memory>
#include <vector>

#include "net/transport/game_connection.h"
#include "net/transport/huffman.h"
#include "net/transport/md5.h"
#include "net/transport/stream_cipher.h"
#include "net/transport/twofish.h"
#include "testkit/stream_mirror.h"

namespace {

constexpr size_t kChunk = 64 * 1024;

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
    for (int i = 0; i < 16; ++i)
        key[i] = static_cast<uint8_t>(0x12345678u >> (8 * (i % 4)));
    twofish_ctx context;
    twofish128_set_key(&context, key);
    uint8_t pad[256];
    for (int i = 0; i < 256; ++i)
        pad[i] = static_cast<uint8_t>(i);
    twofish_encrypt(&context, 256, pad, pad);
    size_t index = 0;
    std::vector<uint8_t> data = Data(kChunk);
    for (auto _ : state) {
        for (uint8_t& b : data) {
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

// Game traffic as a server sends it: packets of 10 to 200 bytes, Huffman-coded back to back.
struct Traffic {
    std::vector<uint8_t> wire;
    size_t decodedBytes = 0;
};

const Traffic& GameTraffic() {
    static const Traffic traffic = [] {
        Traffic t;
        std::vector<uint8_t> body = Data(256 * 1024);
        size_t at = 0;
        while (at + 200 < body.size()) {
            size_t length = 10 + body[at] % 190;
            std::vector<uint8_t> packet(body.begin() + at, body.begin() + at + length);
            packet[0] = 0x1C;
            packet[1] = static_cast<uint8_t>(length >> 8);
            packet[2] = static_cast<uint8_t>(length);
            testkit::HuffmanEncodePacket(packet, t.wire);
            t.decodedBytes += length;
            at += length;
        }
        return t;
    }();
    return traffic;
}

// Decoded bytes per second of HuffmanDecode alone.
void BM_HuffmanDecode(benchmark::State& state) {
    const Traffic& traffic = GameTraffic();
    std::vector<uint8_t> work(65536);
    for (auto _ : state) {
        HuffmanState s;
        while (HuffmanDecode(traffic.wire, work, s) == HuffmanResult::PacketEnd)
            s.decodedCount = s.decodedEnd = 0;
        benchmark::DoNotOptimize(work.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(traffic.decodedBytes));
}
BENCHMARK(BM_HuffmanDecode);

// Decoded bytes per second through a connection's whole receive path, reads of 4 KB.
void BM_ReceiveGameTraffic(benchmark::State& state) {
    const Traffic& traffic = GameTraffic();
    auto connection = std::make_unique<CGameConnection>();
    std::span<const uint8_t> wire(traffic.wire);
    connection->SetGamePhase(true);
    for (auto _ : state) {
        for (size_t at = 0; at < wire.size(); at += 4096)
            connection->ReceiveBytes(wire.subspan(at, std::min<size_t>(4096, wire.size() - at)));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(traffic.decodedBytes));
}
BENCHMARK(BM_ReceiveGameTraffic);

}  // namespace
