// Twofish and MD5 against their published known answers, and against nettle on random input.
#include <gtest/gtest.h>
#include <nettle/md5.h>
#include <nettle/twofish.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "net/transport/md5.h"
#include "net/transport/twofish.h"

namespace {

// Writes two uppercase digits per byte, high nibble first, so 0x9F becomes "9F". The tests use the
// result both to compare digests and ciphertexts and as the key text given to TwofishMakeKey.
std::string Hex(std::span<const uint8_t> bytes) {
    static const char* kDigits = "0123456789ABCDEF";
    std::string s;
    for (uint8_t b : bytes) {
        s += kDigits[b >> 4];
        s += kDigits[b & 0xF];
    }
    return s;
}

// Builds a fresh key and cipher for each call, so no state carries over between blocks. The block
// must be 16 bytes, the size of the output. TwofishBlockEncrypt returns a count of bits, so one
// full block gives 128.
std::vector<uint8_t> Encrypt(std::string_view keyHex, std::span<const uint8_t> block) {
    TwofishKey key;
    TwofishCipher cipher;
    EXPECT_TRUE(TwofishMakeKey(key, TwofishDirection::Encrypt, 128, keyHex));
    EXPECT_TRUE(TwofishCipherInit(cipher, TwofishMode::Ecb));
    std::vector<uint8_t> out(16);
    EXPECT_EQ(TwofishBlockEncrypt(cipher, key, block, out), 128);
    return out;
}

// The 128-bit table of known answers: each key is the previous plaintext and each plaintext the
// previous ciphertext, starting from zeros.
TEST(Twofish, KnownAnswerChain) {
    // The first ten links are compared one by one, so a failure near the start shows the step
    // where the chain went wrong.
    const char* kExpected[] = {
        "9F589F5CF6122C32B6BFEC2F2AE8C35A", "D491DB16E7B1C39E86CB086B789F5419",
        "019F9809DE1711858FAAC3A3BA20FBC3", "6363977DE839486297E661C6C9D668EB",
        "816D5BD0FAE35342BF2A7412C246F752", "5449ECA008FF5921155F598AF4CED4D0",
        "6600522E97AEB3094ED5F92AFCBCDD10", "34C8A5FB2D3D08A170D120AC6D26DBFA",
        "28530B358C1B42EF277DE6D4407FC591", "8A8AB983310ED78C8C0ECDE030B8DCA4",
    };
    std::vector<uint8_t> key(16, 0), plain(16, 0);
    for (const char* expected : kExpected) {
        std::vector<uint8_t> cipher = Encrypt(Hex(key), plain);
        EXPECT_EQ(Hex(cipher), expected);
        // The key has to take the old plaintext before the next line overwrites it. Starting from
        // zeros, step 2 encrypts 9F58... under the zero key, and step 3 encrypts D491... under the
        // key 9F58....
        key = plain;
        plain = cipher;
    }
    // Runs i from 10 to 48, 39 more links for 49 in all. Only the last ciphertext is compared,
    // because a wrong result in one link feeds the key and plaintext of those after it.
    for (int i = static_cast<int>(std::size(kExpected)); i < 49; ++i) {
        std::vector<uint8_t> cipher = Encrypt(Hex(key), plain);
        key = plain;
        plain = cipher;
    }
    EXPECT_EQ(Hex(plain), "5D9D4EEFFA9151575524F115815A12E0");
}

TEST(Twofish, KeyFromKeyWordsEqualsKeyFromText) {
    TwofishKey fromText, fromWords;
    ASSERT_TRUE(TwofishMakeKey(fromText, TwofishDirection::Encrypt, 128,
                               "0123456789ABCDEFFEDCBA9876543210"));
    // Without key text the call still succeeds and leaves the key words to the caller, who must
    // fill keyWords and then call TwofishReKey to derive the subkeys.
    ASSERT_TRUE(TwofishMakeKey(fromWords, TwofishDirection::Encrypt, 128));
    // The words are the key text read as little-endian bytes: the digits 01 23 45 67 become
    // 0x67452301. Words in the other byte order would give different subkeys.
    const uint32_t words[4] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    std::copy(words, words + 4, fromWords.keyWords);
    TwofishReKey(fromWords);
    EXPECT_EQ(std::vector(fromText.subKeys, fromText.subKeys + 40),
              std::vector(fromWords.subKeys, fromWords.subKeys + 40));
}

// One refusal for each check: a key length of 256, a text too short for 128 bits, and a text of
// the right 32 digits whose last character, G, is not hexadecimal.
TEST(Twofish, RefusesWhatItDoesNotOffer) {
    TwofishKey key;
    EXPECT_FALSE(TwofishMakeKey(key, TwofishDirection::Encrypt, 256));
    EXPECT_FALSE(TwofishMakeKey(key, TwofishDirection::Encrypt, 128, "00"));
    EXPECT_FALSE(
        TwofishMakeKey(key, TwofishDirection::Encrypt, 128, "0123456789ABCDEFFEDCBA987654321G"));
}

TEST(Twofish, MatchesNettleOnRandomKeysInPlace) {
    std::mt19937 rng(1234);
    for (int trial = 0; trial < 64; ++trial) {
        uint8_t keyBytes[16];
        std::vector<uint8_t> data(16 * 5);
        for (uint8_t& b : keyBytes)
            b = static_cast<uint8_t>(rng());
        for (uint8_t& b : data)
            b = static_cast<uint8_t>(rng());

        twofish_ctx reference;
        twofish128_set_key(&reference, keyBytes);
        std::vector<uint8_t> expected(data.size());
        // The reference result must be taken first, since the call under test uses data as both
        // input and output and overwrites the plaintext. Five blocks in one call also show that
        // the blocks are handled independently, and the expected return is 640 bits.
        twofish_encrypt(&reference, data.size(), expected.data(), data.data());

        std::vector<uint8_t> keyHex(keyBytes, keyBytes + 16);
        TwofishKey key;
        TwofishCipher cipher;
        ASSERT_TRUE(TwofishMakeKey(key, TwofishDirection::Encrypt, 128, Hex(keyHex)));
        TwofishCipherInit(cipher, TwofishMode::Ecb);
        EXPECT_EQ(TwofishBlockEncrypt(cipher, key, data, data), 16 * 5 * 8);
        EXPECT_EQ(data, expected);
    }
}

// Hashes the bytes in steps of piece, with the last step cut to what is left: 62 bytes in pieces
// of 7 make eight full pieces and one of 6. Empty input skips the loop, so MD5Final directly
// follows MD5Init. A piece of 0 would never advance.
std::string Md5Hex(std::span<const uint8_t> bytes, size_t piece) {
    MD5Context context;
    MD5Init(context);
    for (size_t at = 0; at < bytes.size(); at += piece)
        MD5Update(context, bytes.subspan(at, std::min(piece, bytes.size() - at)));
    uint8_t digest[16];
    MD5Final(digest, context);
    return Hex(digest);
}

TEST(MD5, Rfc1321Suite) {
    struct Case {
        std::string_view text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const Case& c : cases) {
        // The piece size of one more than the length hashes the text in a single update, and stays
        // above zero for the empty text.
        std::span bytes(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size());
        // Whole, and fed in pieces that straddle the 64-byte blocks.
        EXPECT_EQ(Md5Hex(bytes, bytes.size() + 1), c.digest) << c.text;
        // Only the 80-byte text is longer than one block. Its piece starting at byte 63 puts one
        // byte in the first block and six in the second.
        EXPECT_EQ(Md5Hex(bytes, 7), c.digest) << c.text;
    }
}

TEST(MD5, FinalClearsTheContext) {
    MD5Context context;
    MD5Init(context);
    const uint8_t byte = 1;
    MD5Update(context, std::span(&byte, 1));
    uint8_t digest[16];
    MD5Final(digest, context);
    // The comparison covers the whole context object, so the bit count, the state and the buffered
    // byte must all be zero once the digest has been written out.
    MD5Context zero{};
    EXPECT_EQ(std::memcmp(&context, &zero, sizeof context), 0);
}

TEST(MD5, MatchesNettleAtEveryLengthAroundTheBlockEdges) {
    std::vector<uint8_t> data(300);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7 + 3);
    // Each length hashes a prefix of the same data. MD5 padding needs at least 9 bytes, so 55
    // bytes still fit in one block while 56 spill into a second; the range up to 300 crosses that
    // edge and the 64-byte edge several times.
    for (size_t n = 0; n <= data.size(); ++n) {
        md5_ctx reference;
        md5_init(&reference);
        md5_update(&reference, n, data.data());
        uint8_t expected[16];
        md5_digest(&reference, sizeof expected, expected);
        EXPECT_EQ(Md5Hex(std::span(data).first(n), 13), Hex(expected)) << n;
    }
}

}  // namespace
