#include "net/transport/twofish.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace {

// The 4-bit tables from which the two fixed byte permutations q0 and q1 are built.
constexpr uint8_t kQTables[2][4][16] = {
    {{0x8, 0x1, 0x7, 0xD, 0x6, 0xF, 0x3, 0x2, 0x0, 0xB, 0x5, 0x9, 0xE, 0xC, 0xA, 0x4},
     {0xE, 0xC, 0xB, 0x8, 0x1, 0x2, 0x3, 0x5, 0xF, 0x4, 0xA, 0x6, 0x7, 0x0, 0x9, 0xD},
     {0xB, 0xA, 0x5, 0xE, 0x6, 0xD, 0x9, 0x0, 0xC, 0x8, 0xF, 0x3, 0x2, 0x4, 0x7, 0x1},
     {0xD, 0x7, 0xF, 0x4, 0x1, 0x2, 0x6, 0xE, 0x9, 0xB, 0x3, 0x0, 0x8, 0x5, 0xC, 0xA}},
    {{0x2, 0x8, 0xB, 0xD, 0xF, 0x7, 0x6, 0xE, 0x3, 0x1, 0x9, 0x4, 0x0, 0xA, 0xC, 0x5},
     {0x1, 0xE, 0x2, 0xB, 0x4, 0xC, 0x3, 0x7, 0x6, 0xD, 0xA, 0x5, 0xF, 0x9, 0x0, 0x8},
     {0x4, 0xC, 0x7, 0x5, 0x1, 0x6, 0x9, 0xA, 0x0, 0xE, 0xD, 0x8, 0x2, 0xB, 0x3, 0xF},
     {0xB, 0x9, 0x5, 0x1, 0xC, 0x3, 0xD, 0xE, 0x6, 0x4, 0x7, 0xF, 0x2, 0x0, 0x8, 0xA}},
};

// The MDS matrix over GF(2^8) modulo x^8 + x^6 + x^5 + x^3 + 1.
constexpr uint8_t kMds[4][4] = {
    {0x01, 0xEF, 0x5B, 0x5B},
    {0x5B, 0xEF, 0xEF, 0x01},
    {0xEF, 0x5B, 0x01, 0xEF},
    {0xEF, 0x01, 0xEF, 0x5B},
};
constexpr uint32_t kMdsPolynomial = 0x169;

// The Reed-Solomon matrix over GF(2^8) modulo x^8 + x^6 + x^3 + x^2 + 1.
constexpr uint8_t kRs[4][8] = {
    {0x01, 0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E},
    {0xA4, 0x56, 0x82, 0xF3, 0x1E, 0xC6, 0x68, 0xE5},
    {0x02, 0xA1, 0xFC, 0xC1, 0x47, 0xAE, 0x3D, 0x19},
    {0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E, 0x03},
};
constexpr uint32_t kRsPolynomial = 0x14D;

constexpr uint8_t GfMultiply(uint8_t a, uint8_t b, uint32_t polynomial) {
    uint32_t product = 0;
    uint32_t x = a;
    for (; b != 0; b >>= 1) {
        if (b & 1)
            product ^= x;
        x <<= 1;
        if (x & 0x100)
            x ^= polynomial;
    }
    return static_cast<uint8_t>(product);
}

constexpr uint8_t RotateNibbleRight(uint8_t x) {
    return static_cast<uint8_t>(((x >> 1) | (x << 3)) & 0xF);
}

constexpr uint8_t Permute(int which, uint8_t x) {
    const auto& t = kQTables[which];
    uint8_t a = x >> 4, b = x & 0xF;
    uint8_t a1 = a ^ b;
    uint8_t b1 = a ^ RotateNibbleRight(b) ^ ((a << 3) & 0xF);
    uint8_t a2 = t[0][a1], b2 = t[1][b1];
    uint8_t a3 = a2 ^ b2;
    uint8_t b3 = a2 ^ RotateNibbleRight(b2) ^ ((a2 << 3) & 0xF);
    return static_cast<uint8_t>(t[3][b3] << 4 | t[2][a3]);
}

struct FixedTables {
    uint8_t q[2][256];
    // Column j of the MDS matrix times byte x, as the word it adds to the product.
    uint32_t mds[4][256];
};

constexpr FixedTables MakeFixedTables() {
    FixedTables t{};
    for (int x = 0; x < 256; ++x) {
        t.q[0][x] = Permute(0, static_cast<uint8_t>(x));
        t.q[1][x] = Permute(1, static_cast<uint8_t>(x));
        for (int j = 0; j < 4; ++j) {
            uint32_t word = 0;
            for (int i = 0; i < 4; ++i)
                word |= uint32_t{GfMultiply(kMds[i][j], static_cast<uint8_t>(x), kMdsPolynomial)}
                        << (8 * i);
            t.mds[j][x] = word;
        }
    }
    return t;
}

// TwofishInitMdsTables of the reference form, done once at compile time.
constexpr FixedTables kTables = MakeFixedTables();

// The order in which each input byte of h passes q0 and q1 (for two key words): first, after
// the second key word, after the first key word.
constexpr int kChain[4][3] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 1}, {1, 1, 0}};

uint8_t Byte(uint32_t word, int i) {
    return static_cast<uint8_t>(word >> (8 * i));
}

uint32_t RotateLeft(uint32_t x, int n) {
    return x << n | x >> (32 - n);
}

uint32_t RotateRight(uint32_t x, int n) {
    return x >> n | x << (32 - n);
}

// The byte that h feeds into column i of the MDS product, for the key words l0 and l1.
uint8_t KeyedByte(int i, uint8_t x, uint32_t l0, uint32_t l1) {
    uint8_t y = kTables.q[kChain[i][0]][x] ^ Byte(l1, i);
    y = kTables.q[kChain[i][1]][y] ^ Byte(l0, i);
    return kTables.q[kChain[i][2]][y];
}

uint32_t H(uint32_t x, uint32_t l0, uint32_t l1) {
    uint32_t z = 0;
    for (int i = 0; i < 4; ++i)
        z ^= kTables.mds[i][KeyedByte(i, Byte(x, i), l0, l1)];
    return z;
}

uint32_t G(const TwofishKey& key, uint32_t x) {
    return key.sboxes[0][Byte(x, 0)] ^ key.sboxes[1][Byte(x, 1)] ^ key.sboxes[2][Byte(x, 2)] ^
           key.sboxes[3][Byte(x, 3)];
}

uint32_t LoadWord(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void StoreWord(uint8_t* p, uint32_t w) {
    for (int i = 0; i < 4; ++i)
        p[i] = Byte(w, i);
}

void EncryptBlock(const TwofishKey& key, const uint8_t* in, uint8_t* out) {
    const uint32_t* k = key.subKeys;
    uint32_t r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = LoadWord(in + 4 * i) ^ k[i];
    for (int round = 0; round < 16; ++round) {
        uint32_t t0 = G(key, r[0]);
        uint32_t t1 = G(key, RotateLeft(r[1], 8));
        uint32_t f0 = t0 + t1 + k[2 * round + 8];
        uint32_t f1 = t0 + 2 * t1 + k[2 * round + 9];
        uint32_t r2 = RotateRight(r[2] ^ f0, 1);
        uint32_t r3 = RotateLeft(r[3], 1) ^ f1;
        r[2] = r[0];
        r[3] = r[1];
        r[0] = r2;
        r[1] = r3;
    }
    // The last round's swap is undone by taking the halves the other way round.
    for (int i = 0; i < 4; ++i)
        StoreWord(out + 4 * i, r[(i + 2) % 4] ^ k[i + 4]);
}

}  // namespace

uint32_t TwofishRsMdsEncode(uint32_t k0, uint32_t k1) {
    uint8_t m[8];
    for (int j = 0; j < 4; ++j) {
        m[j] = Byte(k0, j);
        m[j + 4] = Byte(k1, j);
    }
    uint32_t s = 0;
    for (int i = 0; i < 4; ++i) {
        uint8_t sum = 0;
        for (int j = 0; j < 8; ++j)
            sum ^= GfMultiply(kRs[i][j], m[j], kRsPolynomial);
        s |= uint32_t{sum} << (8 * i);
    }
    return s;
}

bool TwofishParseHexKey(TwofishKey& key, std::string_view keyText) {
    if (keyText.size() != 32)
        return false;
    uint8_t bytes[16];
    for (int i = 0; i < 16; ++i) {
        const char* digits = keyText.data() + 2 * i;
        auto [end, error] = std::from_chars(digits, digits + 2, bytes[i], 16);
        if (error != std::errc() || end != digits + 2)
            return false;
    }
    for (int i = 0; i < 4; ++i)
        key.keyWords[i] = LoadWord(bytes + 4 * i);
    return true;
}

void TwofishReKey(TwofishKey& key) {
    const uint32_t* m = key.keyWords;
    // Even and odd key words key the round subkeys; the Reed-Solomon words key the S-boxes, the
    // last one outermost.
    const uint32_t s0 = TwofishRsMdsEncode(m[0], m[1]);
    const uint32_t s1 = TwofishRsMdsEncode(m[2], m[3]);
    constexpr uint32_t kRho = 0x01010101;
    for (uint32_t i = 0; i < 20; ++i) {
        uint32_t a = H(2 * i * kRho, m[0], m[2]);
        uint32_t b = RotateLeft(H((2 * i + 1) * kRho, m[1], m[3]), 8);
        key.subKeys[2 * i] = a + b;
        key.subKeys[2 * i + 1] = RotateLeft(a + 2 * b, 9);
    }
    for (int i = 0; i < 4; ++i)
        for (int x = 0; x < 256; ++x)
            key.sboxes[i][x] = kTables.mds[i][KeyedByte(i, static_cast<uint8_t>(x), s1, s0)];
}

bool TwofishMakeKey(TwofishKey& key, TwofishDirection direction, int keyLengthBits,
                    std::string_view keyText) {
    if (keyLengthBits != 128)
        return false;
    key.direction = direction;
    key.keyLengthBits = keyLengthBits;
    if (keyText.empty())
        return true;
    if (!TwofishParseHexKey(key, keyText))
        return false;
    TwofishReKey(key);
    return true;
}

bool TwofishCipherInit(TwofishCipher& cipher, TwofishMode mode) {
    cipher.mode = mode;
    return true;
}

int TwofishBlockEncrypt(const TwofishCipher&, const TwofishKey& key, std::span<const uint8_t> input,
                        std::span<uint8_t> output) {
    size_t blocks = std::min(input.size(), output.size()) / 16;
    for (size_t i = 0; i < blocks; ++i)
        EncryptBlock(key, input.data() + 16 * i, output.data() + 16 * i);
    return static_cast<int>(blocks * 128);
}
