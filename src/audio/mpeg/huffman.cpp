#include "audio/mpeg/huffman.h"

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
    // Count1 table A: 6-bit index to leaf (length, value in the x field).
    uint32_t quad[64];
    Tables() {
        for (int i = 0; i < 15; ++i) {
            lookups[i] = BuildLookup(kHuffmanCodes[i]);
        }
        for (uint32_t v = 0; v < 16; ++v) {
            uint32_t len = kQuadLengths[v];
            uint32_t first = static_cast<uint32_t>(kQuadCodes[v]) << (6 - len);
            for (uint32_t e = 0; e < (1u << (6 - len)); ++e) {
                quad[first + e] = Leaf(len, v, 0);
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

inline int32_t Signed(BitCursor& bits, int32_t v) {
    return v != 0 && bits.Read(1) ? -v : v;
}

}  // namespace

HuffmanDecoder HuffmanDecoder::ForTable(int32_t table) {
    Selection s = kSelection[table & 31];
    const uint32_t* lookup = s.codes < 0 ? nullptr : kTablesAtStart.lookups[s.codes].data();
    return HuffmanDecoder(lookup, s.linbits);
}

void HuffmanDecoder::DecodePair(BitCursor& bits, int32_t& x, int32_t& y) const {
    if (!lookup_) {
        x = y = 0;
        return;
    }
    uint32_t e = lookup_[bits.Peek(kFirstBits)];
    if (e & kLink) {
        bits.Skip(kFirstBits);
        e = lookup_[(e & 0xFFFFFF) + bits.Peek((e >> 24) & 15)];
    }
    bits.Skip(e & 0xFF);
    int32_t vx = static_cast<int32_t>((e >> 8) & 0xFF);
    int32_t vy = static_cast<int32_t>((e >> 16) & 0xFF);
    if (vx == 15 && linbits_) {
        vx += static_cast<int32_t>(bits.Read(static_cast<uint32_t>(linbits_)));
    }
    x = Signed(bits, vx);
    if (vy == 15 && linbits_) {
        vy += static_cast<int32_t>(bits.Read(static_cast<uint32_t>(linbits_)));
    }
    y = Signed(bits, vy);
}

void HuffmanDecoder::DecodeQuad(BitCursor& bits, int32_t select, int32_t out[4]) {
    uint32_t v;
    if (select == 0) {
        uint32_t e = kTablesAtStart.quad[bits.Peek(6)];
        bits.Skip(e & 0xFF);
        v = (e >> 8) & 15;
    } else {
        v = 15 - bits.Read(4);
    }
    for (int i = 0; i < 4; ++i) {
        out[i] = Signed(bits, static_cast<int32_t>((v >> (3 - i)) & 1));
    }
}

}  // namespace mpeg
