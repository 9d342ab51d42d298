/*
 * Tests the layers a byte stream passes through: Huffman decoding, the login scrambler, the game
 * stream cipher and the settings that supply their keys. Expected results come from a second
 * implementation, either the testkit's encoder and mirror or nettle's Twofish and MD5 called
 * directly. Each layer keeps its position between calls, so most of these tests cut the data at
 * awkward places and check that the next call carries on exactly there.
 */
#include <gtest/gtest.h>
#include <nettle/md5.h>
#include <nettle/twofish.h>

#include <cstring>
#include <vector>

#include "net/transport/huffman.h"
#include "net/transport/login_scrambler.h"
#include "net/transport/stream_cipher.h"
#include "net/transport/stream_keys.h"
#include "testkit/stream_mirror.h"
#include "tests/net/transport/net_fixture.h"

namespace {

using nettest::Bytes;

Bytes Encode(std::initializer_list<Bytes> packets) {
    Bytes out;
    for (const Bytes& p : packets)
        testkit::HuffmanEncodePacket(p, out);
    return out;
}

// Decodes packets from `input` one call at a time into a roomy work buffer.
std::vector<Bytes> DecodeAll(std::span<const uint8_t> input, HuffmanState& state, Bytes& work) {
    std::vector<Bytes> packets;
    // Stops at the first result other than PacketEnd. A packet begun but not finished stays in
    // `work` and `state`, so the caller must pass the same two again to complete it.
    while (HuffmanDecode(input, work, state) == HuffmanResult::PacketEnd) {
        packets.emplace_back(work.begin(), work.begin() + state.decodedEnd);
        // Clearing both counts makes the next packet start at the front of `work`. The bit
        // position is left alone, because it marks where that packet begins in the input.
        state.decodedCount = state.decodedEnd = 0;
    }
    return packets;
}

TEST(Huffman, CodeIsCompleteAndPrefixFree) {
    // A complete prefix code fills the code space exactly: the sum of 2^-bits is 1.
    uint64_t space = 0;
    for (const HuffmanCode& c : kHuffmanCodes) {
        ASSERT_GE(c.bitCount, 2u);
        ASSERT_LE(c.bitCount, 11u);
        // Counted in units of 2^-11 to stay in integers: a 2-bit code takes 512 units, an 11-bit
        // code takes 1, and the full space is 2048.
        space += uint64_t{1} << (11 - c.bitCount);
    }
    EXPECT_EQ(space, uint64_t{1} << 11);
    EXPECT_EQ(kHuffmanCodes[0].bitCount, 2u);
    EXPECT_EQ(kHuffmanCodes[0].code, 0u);
    EXPECT_EQ(kHuffmanCodes[256].bitCount, 4u);
    EXPECT_EQ(kHuffmanCodes[256].code, 0b1101u);
}

TEST(Huffman, EverySymbolRoundTrips) {
    Bytes all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<uint8_t>(i);
    Bytes input = Encode({all, {}, {0xFF}});
    HuffmanState state;
    Bytes work(1024);
    std::vector<Bytes> packets = DecodeAll(input, state, work);
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0], all);
    EXPECT_TRUE(packets[1].empty());
    EXPECT_EQ(packets[2], Bytes{0xFF});
    // The encoder appends whole bytes, so the decoder has to skip the padding bits after a
    // packet's end to finish on the last byte's boundary.
    EXPECT_EQ(state.bitPosition, input.size() * 8);
}

TEST(Huffman, PacketSplitAtEveryByteIsDecodedOnceWhole) {
    // Long codes make the cuts fall inside symbols at many bit offsets.
    const Bytes packet = {0xA6, 0xB3, 0xE0, 0x00, 0x5C, 0xF5, 0x7D, 0x88, 0x31, 0xD5, 0x10};
    const Bytes input = Encode({packet, {0x42}});
    for (size_t cut = 0; cut <= input.size(); ++cut) {
        HuffmanState state;
        Bytes work(64);
        std::vector<Bytes> first = DecodeAll(std::span(input).first(cut), state, work);
        // A symbol cut off is not consumed: the bit position stays at its first bit.
        EXPECT_LE(state.bitPosition, cut * 8);
        // The whole input is passed again, not just the part after the cut, because the bit
        // position counts from the start of the input.
        std::vector<Bytes> rest = DecodeAll(input, state, work);
        first.insert(first.end(), rest.begin(), rest.end());
        ASSERT_EQ(first.size(), 2u) << "cut " << cut;
        EXPECT_EQ(first[0], packet) << "cut " << cut;
        EXPECT_EQ(first[1], Bytes{0x42}) << "cut " << cut;
    }
}

TEST(Huffman, FullWorkBufferStopsBeforeTheSymbolThatDoesNotFit) {
    const Bytes input = Encode({{1, 2, 3, 4, 5}});
    HuffmanState state;
    Bytes work(3);
    EXPECT_EQ(HuffmanDecode(input, work, state), HuffmanResult::WorkFull);
    EXPECT_EQ(state.decodedCount, 3u);
    EXPECT_EQ(work, (Bytes{1, 2, 3}));
    const uint32_t stoppedAt = state.bitPosition;
    EXPECT_EQ(HuffmanDecode(input, work, state), HuffmanResult::WorkFull);
    EXPECT_EQ(state.bitPosition, stoppedAt);
    // Room made, decoding goes on from the same symbol.
    Bytes bigger(8);
    // The state still counts 3 decoded bytes, so 4 and 5 land at indexes 3 and 4 and the end is 5.
    // The new buffer was not given the first three bytes, hence only the end is compared.
    EXPECT_EQ(HuffmanDecode(input, bigger, state), HuffmanResult::PacketEnd);
    EXPECT_EQ(state.decodedEnd, 5u);
}

TEST(LoginScrambler, ServerMirrorRecoversEveryByte) {
    const StreamKeys keys = nettest::TestKeys();
    for (uint32_t seed : {0u, 1u, 0x7F000001u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
        LoginScrambler scrambler;
        scrambler.Init(seed, keys);
        Bytes plain(300);
        for (size_t i = 0; i < plain.size(); ++i)
            plain[i] = static_cast<uint8_t>(i * 31);
        Bytes wire = plain;
        // Scrambled in two calls: the key words run on across packets.
        scrambler.Apply(std::span(wire).first(7));
        scrambler.Apply(std::span(wire).subspan(7));
        EXPECT_NE(wire, plain);
        testkit::StreamMirror mirror;
        mirror.Start(seed, false, nettest::MirrorOf(keys));
        // The mirror takes one byte at a time and advances its own key words, so the bytes must be
        // fed in wire order from the first.
        for (size_t i = 0; i < wire.size(); ++i)
            ASSERT_EQ(mirror.FromClient(wire[i], false), plain[i])
                << "seed " << seed << " byte " << i;
    }
}

TEST(LoginScrambler, KeyWordsFromTheSeed) {
    // The three step values are zero here, so the starting words depend on the seed and the four
    // 16-bit keys alone. They come to A = 0x2233EEFF and B = 0x6677EEFF.
    StreamKeys keys{{0x1111, 0x2222, 0x3333, 0x4444}, {0, 0, 0}, 0};
    LoginScrambler scrambler;
    scrambler.Init(0xAABBCCDD, keys);
    // A: (~s low 16) ^ k1 : (s low 16) ^ k2; B: (~s high 16) ^ k3 : (s high 16) ^ k4.
    EXPECT_EQ(scrambler.KeyA(), (0x3322u ^ 0x1111u) << 16 | (0xCCDDu ^ 0x2222u));
    EXPECT_EQ(scrambler.KeyB(), (0x5544u ^ 0x3333u) << 16 | (0xAABBu ^ 0x4444u));
    uint8_t byte = 0;
    scrambler.Apply(std::span(&byte, 1));
    // Scrambling a zero byte exposes the key byte itself, the low byte of A: 0xFF.
    EXPECT_EQ(byte, static_cast<uint8_t>((0xCCDDu ^ 0x2222u) & 0xFF));
}

TEST(StreamCipher, PadIsRenewedAfterEvery256Bytes) {
    const uint32_t keyWord = 0x01020304;
    CStreamCipher cipher;
    cipher.Init(keyWord);

    // The 16-byte key is the key word repeated four times, low byte first: 04 03 02 01, 04 03 02
    // 01 and so on.
    uint8_t key[16];
    for (int i = 0; i < 16; ++i)
        key[i] = static_cast<uint8_t>(keyWord >> (8 * (i % 4)));
    twofish_ctx reference;
    twofish128_set_key(&reference, key);
    uint8_t pad[256];
    for (int i = 0; i < 256; ++i)
        pad[i] = static_cast<uint8_t>(i);
    // The pad starts as the bytes 0 to 255 and is encrypted in place as 16 independent blocks.
    twofish_encrypt(&reference, 256, pad, pad);
    EXPECT_TRUE(std::equal(pad, pad + 256, cipher.GetPad().begin()));

    uint8_t digest[16];
    md5_ctx md5;
    md5_init(&md5);
    md5_update(&md5, 256, pad);
    md5_digest(&md5, 16, digest);
    // The receive pad is the MD5 digest of the first send pad, so it is read before Apply can
    // renew that pad.
    const std::array<uint8_t, 16> receivePad = cipher.ReceivePad();
    EXPECT_TRUE(std::equal(digest, digest + 16, receivePad.begin()));

    // Zero bytes come out as the pad itself. 257 of them reach one byte into the second pad, and
    // the cut at 100 shows that the pad index survives between calls.
    Bytes data(257, 0);
    cipher.Apply(std::span(data).first(100));
    cipher.Apply(std::span(data).subspan(100));
    EXPECT_TRUE(std::equal(pad, pad + 256, data.begin()));
    uint8_t next[256];
    twofish_encrypt(&reference, 256, next, pad);
    // The 257th byte uses the first byte of the pad encrypted again.
    EXPECT_EQ(data[256], next[0]);

    // A reset starts the current pad over.
    cipher.Reset();
    uint8_t byte = 0;
    cipher.Apply(std::span(&byte, 1));
    // The reset returns to index 0 of the second pad and does not bring back the first one.
    EXPECT_EQ(byte, next[0]);
}

TEST(StreamCipher, KeyWordFromTheSeedBytesAsSent) {
    // The seed travels as 11 22 33 44 and is read back low byte first, giving 0x44332211. With the
    // flag false the last argument is mixed in by XOR: 0xBBCC2211.
    EXPECT_EQ(GameCipherKeyWord(0x11223344, true, 0xFFFF0000), 0x44332211u);
    EXPECT_EQ(GameCipherKeyWord(0x11223344, false, 0xFFFF0000), 0x44332211u ^ 0xFFFF0000u);
}

class StreamKeySettings : public ::testing::Test {
protected:
    // The keys are global, so they are restored here or later tests would run with the ones set
    // last.
    void TearDown() override { SetStreamKeys(DefaultStreamKeys()); }
};

TEST_F(StreamKeySettings, ConfigurationLines) {
    struct Case {
        std::string_view key, value;
        bool taken;
    };
    // Names match in any case and blanks around a number are ignored; 305419896 is 0x12345678 in
    // decimal. 0x1FFFFFFFF does not fit in 32 bits, and a scrambler list needs exactly seven
    // numbers.
    const Case cases[] = {
        {"CipherKey", "0x12345678", true},
        {"cipherkey", " 305419896 ", true},
        {"ScramblerKeys", "1,2,3,0xFFFF,0x10,0x20,0xFFFFFFFF", true},
        {"CipherKey", "0x1FFFFFFFF", false},
        {"CipherKey", "", false},
        {"CipherKey", "12ab", false},
        {"ScramblerKeys", "1,2,3,0x10000,5,6,7", false},  // key words are 16-bit
        {"ScramblerKeys", "1,2,3,4,5,6", false},
        {"ScramblerKeys", "1,2,3,4,5,6,7,8", false},
        {"ScramblerKeys", "1,2,3,4,5,,7", false},
        {"LoginServer", "127.0.0.1,2593", false},
    };
    for (const Case& c : cases) {
        SetStreamKeys(DefaultStreamKeys());
        EXPECT_EQ(ApplyStreamKeySetting(c.key, c.value), c.taken) << c.key << "=" << c.value;
        if (!c.taken) {
            // A refused line must change nothing, even when good values come first, as the 1,2,3
            // before 0x10000 do.
            const StreamKeys defaults = DefaultStreamKeys();
            EXPECT_EQ(std::memcmp(&GetStreamKeys(), &defaults, sizeof(StreamKeys)), 0);
        }
    }
    SetStreamKeys(DefaultStreamKeys());
    ASSERT_TRUE(ApplyStreamKeySetting("ScramblerKeys", "1,2,3,0xFFFF,0x10,0x20,0xFFFFFFFF"));
    ASSERT_TRUE(ApplyStreamKeySetting("CipherKey", "0x12345678"));
    const StreamKeys& k = GetStreamKeys();
    // The first four numbers are the keys and the last three the steps, so the fifth, 0x10, is
    // step 0. Setting the cipher key afterwards leaves them as they were.
    EXPECT_EQ(k.scramblerKeys[3], 0xFFFF);
    EXPECT_EQ(k.scramblerSteps[0], 0x10u);
    EXPECT_EQ(k.scramblerSteps[2], 0xFFFFFFFFu);
    EXPECT_EQ(k.cipherKey, 0x12345678u);
}

}  // namespace
