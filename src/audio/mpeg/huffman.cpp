#include "audio/mpeg/huffman.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "audio/mpeg/huffman_codes.h"

namespace mpeg {

namespace {

// The first lookup level indexes this many bits. An entry is a leaf (bit 31 clear: length in
// bits 0..7, x in 8..15, y in 16..23) or a link to a second-level table (bit 31 set: index
// bits in 24..27, offset in 0..23) for the code words longer than the first level.
constexpr int kFirstBits = 8;
constexpr uint32_t kLink = 1u << 31;

uint32_t Leaf(uint32_t length, uint32_t x, uint32_t y) {
    return length | (x << 8) | (y << 16);
}

std::vector<uint32_t> BuildLookup(const HuffmanCodes& t) {
    const int n = t.size * t.size;
    // Deepest code below each first-level prefix decides the size of its second level.
    int deepest[1 << kFirstBits] = {};
    for (int i = 0; i < n; ++i) {
        int len = t.lengths[i];
        if (len > kFirstBits) {
            int prefix = t.codes[i] >> (len - kFirstBits);
            deepest[prefix] = std::max(deepest[prefix], len - kFirstBits);
        }
    }
    // A damaged stream can only meet the gaps of an incomplete code; none of the standard
    // tables has any, but a one-bit zero keeps the reader moving if it ever did.
    std::vector<uint32_t> lookup(1 << kFirstBits, Leaf(1, 0, 0));
    for (int p = 0; p < (1 << kFirstBits); ++p) {
        if (deepest[p] > 0) {
            uint32_t offset = static_cast<uint32_t>(lookup.size());
            lookup[p] = kLink | (static_cast<uint32_t>(deepest[p]) << 24) | offset;
            lookup.resize(lookup.size() + (size_t{1} << deepest[p]), Leaf(1, 0, 0));
        }
    }
    for (int i = 0; i < n; ++i) {
        uint32_t len = t.lengths[i];
        uint32_t code = t.codes[i];
        uint32_t x = static_cast<uint32_t>(i / t.size), y = static_cast<uint32_t>(i % t.size);
        if (len <= kFirstBits) {
            uint32_t first = code << (kFirstBits - len);
            for (uint32_t e = 0; e < (1u << (kFirstBits - len)); ++e) {
                lookup[first + e] = Leaf(len, x, y);
            }
        } else {
            uint32_t rest = len - kFirstBits;
            uint32_t link = lookup[code >> rest];
            uint32_t depth = (link >> 24) & 15, offset = link & 0xFFFFFF;
            uint32_t first = (code & ((1u << rest) - 1)) << (depth - rest);
            for (uint32_t e = 0; e < (1u << (depth - rest)); ++e) {
                lookup[offset + first + e] = Leaf(rest, x, y);
            }
        }
    }
    return lookup;
}

struct Tables {
    std::vector<uint32_t> lookups[15];
    // Count1 table A: 6-bit index to leaf (length, value in the x field, and in the y field
    // the length with the value's sign bits).
    uint32_t quad[64];
    Tables() {
        for (int i = 0; i < 15; ++i) {
            lookups[i] = BuildLookup(kHuffmanCodes[i]);
        }
        for (uint32_t v = 0; v < 16; ++v) {
            uint32_t len = kQuadLengths[v];
            uint32_t first = static_cast<uint32_t>(kQuadCodes[v]) << (6 - len);
            for (uint32_t e = 0; e < (1u << (6 - len)); ++e) {
                quad[first + e] = Leaf(len, v, len + static_cast<uint32_t>(std::popcount(v)));
            }
        }
    }
};

const Tables& GetTables() {
    static const Tables tables;
    return tables;
}

// Side-information table number to (index into kHuffmanCodes, linbits); tables 0, 4 and 14
// carry no code words.
struct Selection {
    int8_t codes;
    int8_t linbits;
};
constexpr Selection kSelection[32] = {
    {-1, 0}, {0, 0},  {1, 0},  {2, 0},  {-1, 0}, {3, 0},  {4, 0},   {5, 0},
    {6, 0},  {7, 0},  {8, 0},  {9, 0},  {10, 0}, {11, 0}, {-1, 0},  {12, 0},
    {13, 1}, {13, 2}, {13, 3}, {13, 4}, {13, 6}, {13, 8}, {13, 10}, {13, 13},
    {14, 4}, {14, 5}, {14, 6}, {14, 7}, {14, 8}, {14, 9}, {14, 11}, {14, 13},
};

const Tables& kTablesAtStart = GetTables();

}  // namespace

HuffmanDecoder HuffmanDecoder::ForTable(int32_t table) {
    Selection s = kSelection[table & 31];
    const uint32_t* lookup = s.codes < 0 ? nullptr : kTablesAtStart.lookups[s.codes].data();
    return HuffmanDecoder(lookup, s.linbits);
}

namespace {

// Applies the sign bit at the top of `word` when the value is non-zero, and consumes it.
inline int32_t TakeSign(int32_t v, uint64_t& word, uint32_t& used) {
    uint32_t present = v != 0;
    int32_t flip = -static_cast<int32_t>((word >> 63) & present);
    word <<= present;
    used += present;
    return (v ^ flip) - flip;
}

// Decodes one pair at bit `pos` of `data`, returning the new position.
inline uint32_t DecodeOnePair(const uint32_t* lookup, uint32_t linbits, const uint8_t* data,
                              uint32_t pos, int32_t& x, int32_t& y) {
    // One look-ahead word holds the longest code word (19 bits) and both signs.
    uint64_t word;
    std::memcpy(&word, data + (pos >> 3), 8);
    word = __builtin_bswap64(word) << (pos & 7);
    uint32_t e = lookup[word >> (64 - kFirstBits)];
    uint32_t used = 0;
    if (e & kLink) {
        word <<= kFirstBits;
        used = kFirstBits;
        e = lookup[(e & 0xFFFFFF) + (word >> (64 - ((e >> 24) & 15)))];
    }
    uint32_t len = e & 0xFF;
    word <<= len;
    used += len;
    int32_t vx = static_cast<int32_t>((e >> 8) & 0xFF);
    int32_t vy = static_cast<int32_t>((e >> 16) & 0xFF);
    if (linbits == 0 || (vx < 15 && vy < 15)) {
        x = TakeSign(vx, word, used);
        y = TakeSign(vy, word, used);
        return pos + used;
    }
    BitCursor bits(data, pos + used);
    if (vx == 15) {
        vx += static_cast<int32_t>(bits.Read(linbits));
    }
    if (vx && bits.Read(1)) {
        vx = -vx;
    }
    if (vy == 15) {
        vy += static_cast<int32_t>(bits.Read(linbits));
    }
    if (vy && bits.Read(1)) {
        vy = -vy;
    }
    x = vx;
    y = vy;
    return bits.Position();
}

}  // namespace

void HuffmanDecoder::DecodePair(BitCursor& bits, int32_t& x, int32_t& y) const {
    if (!lookup_) {
        x = y = 0;
        return;
    }
    bits.SetPosition(DecodeOnePair(lookup_, static_cast<uint32_t>(linbits_), bits.Data(),
                                   bits.Position(), x, y));
}

void HuffmanDecoder::DecodePairs(BitCursor& bits, int32_t* out, int32_t count) const {
    if (!lookup_) {
        std::fill(out, out + count, 0);
        return;
    }
    const uint8_t* data = bits.Data();
    const uint32_t linbits = static_cast<uint32_t>(linbits_);
    uint32_t pos = bits.Position();
    for (int32_t i = 0; i < count; i += 2) {
        pos = DecodeOnePair(lookup_, linbits, data, pos, out[i], out[i + 1]);
    }
    bits.SetPosition(pos);
}

namespace {

// Decodes one count1 quadruple at bit `pos` of `data`, returning the new position. The signs
// follow the code word, one for each non-zero value, so the next position is known from the
// code word alone and the next quadruple need not wait for the signs.
inline uint32_t DecodeOneQuad(const uint8_t* data, uint32_t pos, int32_t select, int32_t* out) {
    constexpr uint8_t kOnes[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
    uint64_t word;
    std::memcpy(&word, data + (pos >> 3), 8);
    word = __builtin_bswap64(word) << (pos & 7);
    uint32_t length, v, next;
    if (select == 0) {
        uint32_t e = kTablesAtStart.quad[word >> 58];
        length = e & 0xFF;
        v = (e >> 8) & 15;
        next = pos + ((e >> 16) & 0xFF);
    } else {
        length = 4;
        v = 15 - static_cast<uint32_t>(word >> 60);
        next = pos + length + kOnes[v];
    }
    word <<= length;
    uint32_t signs = 0;
    for (int i = 0; i < 4; ++i) {
        out[i] = TakeSign(static_cast<int32_t>((v >> (3 - i)) & 1), word, signs);
    }
    return next;
}

}  // namespace

void HuffmanDecoder::DecodeQuad(BitCursor& bits, int32_t select, int32_t out[4]) {
    bits.SetPosition(DecodeOneQuad(bits.Data(), bits.Position(), select, out));
}

int32_t HuffmanDecoder::DecodeQuads(BitCursor& bits, int32_t select, uint32_t end, int32_t* out,
                                    int32_t room) {
    const uint8_t* data = bits.Data();
    uint32_t pos = bits.Position();
    int32_t n = 0;
    while (n + 4 <= room && pos < end) {
        pos = DecodeOneQuad(data, pos, select, out + n);
        if (pos > end) {
            break;
        }
        n += 4;
    }
    bits.SetPosition(pos);
    return n;
}

}  // namespace mpeg
