// HuffmanDecode against a decoder that reads one bit at a time straight from the code table:
// over random traffic, random garbage, every start position and work size, the results, the
// state and the decoded bytes come out identical. Skewed packets make the table's groups of two
// and three short codes, uniform ones long codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "net/transport/huffman.h"
#include "testkit/stream_mirror.h"

namespace {

// The symbol whose code starts at `bit`, and its length; nothing when the input ends first.
std::optional<std::pair<int, uint32_t>> PlainSymbol(std::span<const uint8_t> input, uint64_t bit) {
    uint32_t code = 0;
    for (uint32_t length = 1; length <= 11; ++length) {
        if (bit + length > input.size() * 8)
            return std::nullopt;
        uint64_t at = bit + length - 1;
        code = code << 1 | ((input[at >> 3] >> (7 - (at & 7))) & 1);
        for (size_t s = 0; s < kHuffmanSymbolCount; ++s) {
            if (kHuffmanCodes[s].bitCount == length && kHuffmanCodes[s].code == code)
                return std::pair{static_cast<int>(s), length};
        }
    }
    return std::nullopt;
}

HuffmanResult PlainDecode(std::span<const uint8_t> input, std::span<uint8_t> work,
                          HuffmanState& state) {
    uint64_t bit = state.bitPosition;
    for (;;) {
        auto symbol = PlainSymbol(input, bit);
        if (!symbol) {
            state.bitPosition = static_cast<uint32_t>(bit);
            return HuffmanResult::NeedInput;
        }
        if (symbol->first == kHuffmanEndSymbol) {
            state.bitPosition = static_cast<uint32_t>((bit + symbol->second + 7) & ~uint64_t{7});
            state.decodedEnd = state.decodedCount;
            return HuffmanResult::PacketEnd;
        }
        if (state.decodedCount >= work.size()) {
            state.bitPosition = static_cast<uint32_t>(bit);
            return HuffmanResult::WorkFull;
        }
        work[state.decodedCount++] = static_cast<uint8_t>(symbol->first);
        bit += symbol->second;
    }
}

std::vector<uint8_t> RandomInput(std::mt19937& random) {
    std::vector<uint8_t> wire;
    if (random() % 4 == 0) {
        wire.resize(random() % 300);  // garbage: any bits, ends anywhere
        for (uint8_t& b : wire)
            b = static_cast<uint8_t>(random());
        return wire;
    }
    for (int packets = 1 + random() % 6; packets-- > 0;) {
        std::vector<uint8_t> packet(random() % 120);
        // Skewed bytes give runs of short codes (pairs), uniform ones long codes.
        const bool skewed = random() % 2;
        for (uint8_t& b : packet)
            b = static_cast<uint8_t>(skewed ? random() % 4 : random());
        testkit::HuffmanEncodePacket(packet, wire);
    }
    wire.resize(wire.size() - random() % std::min<size_t>(wire.size() + 1, 6));  // cut the tail
    return wire;
}

TEST(HuffmanDecodeEquality, MatchesTheBitByBitDecoderOnRandomTrafficAndGarbage) {
    BuildHuffmanTree();
    std::mt19937 random(18);
    int calls = 0;
    for (int round = 0; round < 2000; ++round) {
        const std::vector<uint8_t> wire = RandomInput(random);
        const size_t workSize = random() % 3 == 0 ? random() % 20 : 1024;
        HuffmanState fast, plain;
        fast.bitPosition = plain.bitPosition =
            wire.empty() ? 0 : static_cast<uint32_t>(random() % (wire.size() * 8));
        fast.decodedCount = plain.decodedCount = static_cast<uint32_t>(random() % (workSize + 1));
        std::vector<uint8_t> fastWork(workSize, 0xAA), plainWork(workSize, 0xAA);
        // Calls follow one another as the framing makes them, until neither makes progress.
        for (int call = 0; call < 40; ++call, ++calls) {
            HuffmanResult expected = PlainDecode(wire, plainWork, plain);
            HuffmanResult actual = HuffmanDecode(wire, fastWork, fast);
            ASSERT_EQ(actual, expected) << "round " << round << " call " << call;
            ASSERT_EQ(fast.bitPosition, plain.bitPosition) << "round " << round;
            ASSERT_EQ(fast.decodedCount, plain.decodedCount) << "round " << round;
            ASSERT_EQ(fast.decodedEnd, plain.decodedEnd) << "round " << round;
            ASSERT_TRUE(std::equal(fastWork.begin(), fastWork.begin() + fast.decodedCount,
                                   plainWork.begin()))
                << "round " << round;
            if (expected == HuffmanResult::NeedInput)
                break;
            if (expected == HuffmanResult::WorkFull || random() % 2) {
                fast.decodedCount = plain.decodedCount = 0;
                fast.decodedEnd = plain.decodedEnd = 0;
            }
        }
    }
    EXPECT_GT(calls, 4000);
}

// From every bit of a stretch of traffic and garbage, and into every room left in the work
// buffer near its end, one call decodes alike.
TEST(HuffmanDecodeEquality, MatchesTheBitByBitDecoderFromEveryStartBitAndRoom) {
    BuildHuffmanTree();
    std::mt19937 random(45);
    std::vector<uint8_t> wire;
    for (int packet = 0; packet < 12; ++packet) {
        std::vector<uint8_t> bytes(1 + random() % 60);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(packet % 3 == 0 ? random() : random() % 3);
        testkit::HuffmanEncodePacket(bytes, wire);
    }
    for (int i = 0; i < 40; ++i)
        wire.push_back(static_cast<uint8_t>(random()));
    for (uint32_t start = 0; start < wire.size() * 8; ++start) {
        for (uint32_t room : {0u, 1u, 15u, 16u, 17u, 64u}) {
            std::vector<uint8_t> fastWork(80, 0xAA), plainWork(80, 0xAA);
            HuffmanState fast, plain;
            fast.bitPosition = plain.bitPosition = start;
            fast.decodedCount = plain.decodedCount = 80 - room;
            const HuffmanResult expected = PlainDecode(wire, plainWork, plain);
            ASSERT_EQ(HuffmanDecode(wire, fastWork, fast), expected) << start << " " << room;
            ASSERT_EQ(fast.bitPosition, plain.bitPosition) << start << " " << room;
            ASSERT_EQ(fast.decodedCount, plain.decodedCount) << start << " " << room;
            ASSERT_EQ(fast.decodedEnd, plain.decodedEnd) << start << " " << room;
            ASSERT_TRUE(std::equal(fastWork.begin(), fastWork.begin() + fast.decodedCount,
                                   plainWork.begin()))
                << start << " " << room;
        }
    }
}

}  // namespace

// What a connection makes of a stream: the packets decoded and where decoding stands, the
// framing's way (each packet taken out of the work buffer at its end).
struct Decoded {
    std::vector<std::vector<uint8_t>> packets;
    HuffmanState state;
};

// Decodes `input` from `state` on until it asks for more input.
template <typename Decode>
void DecodeAvailable(Decode decode, std::span<const uint8_t> input, std::vector<uint8_t>& work,
                     Decoded& out) {
    while (decode(input, std::span(work), out.state) == HuffmanResult::PacketEnd) {
        out.packets.emplace_back(work.begin(), work.begin() + out.state.decodedEnd);
        out.state.decodedCount = out.state.decodedEnd = 0;
    }
}

// Streams of short and long packets, whole and damaged (bits flipped, bytes dropped, garbage
// on the end), delivered in two reads split at every byte: the packets and the position come
// out as the bit-by-bit decoder makes them of the whole stream at once.
TEST(HuffmanDecodeEquality, AStreamSplitAtEveryByteDecodesAsWhole) {
    BuildHuffmanTree();
    std::mt19937 random(102);
    for (int stream = 0; stream < 8; ++stream) {
        std::vector<uint8_t> wire;
        for (int packet = 0; packet < 6; ++packet) {
            std::vector<uint8_t> bytes(1 + random() % (packet % 2 ? 300 : 20));
            for (uint8_t& b : bytes)
                b = static_cast<uint8_t>(stream % 2 ? random() : random() % 5);
            testkit::HuffmanEncodePacket(bytes, wire);
        }
        if (stream >= 4) {
            for (int flip = 0; flip < 3; ++flip)
                wire[random() % wire.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
            wire.erase(wire.begin() + static_cast<long>(random() % wire.size()));
            for (int i = 0; i < 20; ++i)
                wire.push_back(static_cast<uint8_t>(random()));
        }
        std::vector<uint8_t> work(4096);
        Decoded whole;
        DecodeAvailable(PlainDecode, wire, work, whole);
        for (size_t split = 0; split <= wire.size(); ++split) {
            Decoded parts;
            DecodeAvailable(HuffmanDecode, std::span(wire).first(split), work, parts);
            DecodeAvailable(HuffmanDecode, wire, work, parts);
            ASSERT_EQ(parts.packets, whole.packets) << "stream " << stream << " split " << split;
            ASSERT_EQ(parts.state.bitPosition, whole.state.bitPosition) << stream << " " << split;
            ASSERT_EQ(parts.state.decodedCount, whole.state.decodedCount) << stream << " " << split;
        }
    }
}
