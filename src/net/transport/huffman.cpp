#include "net/transport/huffman.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <mutex>
#include <vector>

static_assert(std::endian::native == std::endian::little, "input words are byte-swapped");

namespace {

// The fixed code, symbol by symbol: first (most significant) bit leftmost.
// clang-format off
constexpr const char* kCodeBits[kHuffmanSymbolCount] = {
    /* 00 */ "00", "11111", "100010", "0110100", "1110101", "101000", "111011", "0110010",
    /* 08 */ "11100000", "01100010", "1010110", "01111001", "110011101", "10010111", "101010", "1010111",
    /* 10 */ "01110001", "01011011", "111001100", "10100111", "0100101", "1001111", "01100110", "01111101",
    /* 18 */ "110010001", "111001110", "0111111", "010010000", "01011001", "01111011", "10010001", "11000110",
    /* 20 */ "101101", "110000110", "01101111", "010010011", "0111001100", "01011010", "0110101110", "0111000000",
    /* 28 */ "101001000", "101001010", "010000010", "0110011111", "101110001", "100100000", "011100111", "0111110011",
    /* 30 */ "101001011", "100000000", "110010000", "010011", "101100001", "100100101", "100110011", "110010101",
    /* 38 */ "101110011", "111001010", "010000110", "111101001", "011011011", "111101100", "010001011", "010000101",
    /* 40 */ "01010", "10010110", "10011100", "111000011", "110011100", "010001111", "110001111", "010010001",
    /* 48 */ "010000111", "011000110", "101110111", "010001001", "011010110", "010001100", "111101110", "111101011",
    /* 50 */ "010000100", "101100100", "101110101", "111001101", "01011110", "010001000", "100101011", "101110010",
    /* 58 */ "100001010", "010001101", "100111010", "100011100", "0111100001", "0111100000", "110000111", "0111011100",
    /* 60 */ "0111011111", "1110100", "110011111", "10001101", "11100100", "1111001", "011101010", "011100001",
    /* 68 */ "01000000", "1000001", "100001011", "010110000", "01101010", "11000001", "1110001", "1111000",
    /* 70 */ "10110001", "101001100", "1000011", "01110110", "1100110", "1001101", "010001010", "101111",
    /* 78 */ "11001001", "011001110", "101001001", "101100000", "0110111010", "0110011110", "1110011111", "011100101",
    /* 80 */ "110010100", "110000100", "100100110", "0110000", "01101100", "100100001", "111101000", "0111000001",
    /* 88 */ "0100011101", "0101100011", "1110000101", "1111011011", "0101111101", "0100000110", "1110010111", "1001001110",
    /* 90 */ "0101110", "10011000", "1100111100", "1100101110", "0111101001", "010111111", "1111011111", "0111011101",
    /* 98 */ "1100101101", "1011101101", "1100001011", "0100000111", "1011101000", "1111011110", "0100100101", "0111101000",
    /* A0 */ "011101001", "0111001101", "0110110101", "101100101", "1000110010", "1011100001", "01110101110", "01111000110",
    /* A8 */ "01111100010", "1000000101", "1010011010", "1001001000", "1011001101", "1000111011", "01111000101", "1001010001",
    /* B0 */ "1011101001", "1001010010", "111101010", "01110100000", "01110010001", "1000111100", "01110010010", "01111010101",
    /* B8 */ "1000110011", "1011001100", "01110010000", "0110111011", "01110100001", "01111000100", "1000010001", "1000000011",
    /* C0 */ "100101010", "1000110001", "01111100000", "1010011011", "01111010111", "1000000010", "01110101101", "1000010011",
    /* C8 */ "1001010011", "1100101100", "1000111101", "1000111111", "1100101111", "0100011100", "1110000100", "1100011100",
    /* D0 */ "0101111100", "1100001010", "1011100000", "1001110110", "1001010000", "01111100011", "1110010110", "0110001111",
    /* D8 */ "1000000100", "1000000110", "1000110000", "1001100101", "1000010010", "1000111110", "01110101100", "01110010011",
    /* E0 */ "01111100001", "0111011110", "01111010110", "1100011101", "01111100101", "01111100100", "1000000111", "01111000111",
    /* E8 */ "1001110111", "01111010100", "11000000", "0101100010", "1111011010", "0100100100", "0110110100", "1001100100",
    /* F0 */ "1100111101", "0111010001", "0110101111", "1110011110", "1001001111", "01101110011", "1001001001", "01101110010",
    /* F8 */ "101100111", "1000010000", "1000111010", "0110111000", "01110101111", "0110001110", "1011101100", "1100010",
    /* 100 */ "1101",
};
// clang-format on

constexpr std::array<HuffmanCode, kHuffmanSymbolCount> MakeCodes() {
    std::array<HuffmanCode, kHuffmanSymbolCount> codes{};
    for (size_t s = 0; s < kHuffmanSymbolCount; ++s) {
        HuffmanCode c{};
        for (const char* bit = kCodeBits[s]; *bit != '\0'; ++bit) {
            c.code = c.code << 1 | uint32_t(*bit == '1');
            ++c.bitCount;
        }
        codes[s] = c;
    }
    return codes;
}

// The shared decoding tree (node 0 is the root), and the table that decodes one symbol from the
// next kLookupBits bits: the code is complete and no code is longer, so every window of that
// many bits starts with exactly one code.
constexpr uint32_t kLookupBits = 11;

struct LookupEntry {
    int16_t symbol;
    uint8_t bits;
};

// What the next kGroupBits bits decode to: up to three byte symbols and the bits they take, or
// none when the first is the end symbol (left to the symbol-at-a-time loop).
constexpr uint32_t kGroupBits = 12;
constexpr uint32_t kGroupMaxSymbols = 3;

// Packed as bits | count << 6 | symbols << 8: the bits in the low six shift the bit buffer on
// directly, the shortest step of the chain from one look-up to the next, and the symbols are
// stored with one 32-bit write.
using GroupEntry = uint32_t;

constexpr uint32_t GroupCount(GroupEntry e) {
    return (e >> 6) & 3;
}

std::vector<CHuffmanNode> g_tree;
std::vector<LookupEntry> g_lookup;
std::vector<GroupEntry> g_groups;
std::once_flag g_treeBuilt;
std::atomic<bool> g_built{false};

void BuildLookup() {
    g_lookup.resize(size_t{1} << kLookupBits);
    for (uint32_t window = 0; window < g_lookup.size(); ++window) {
        int32_t node = 0;
        uint8_t depth = 0;
        while (g_tree[node].symbol < 0) {
            bool one = (window >> (kLookupBits - 1 - depth)) & 1;
            node = one ? g_tree[node].one : g_tree[node].zero;
            ++depth;
        }
        g_lookup[window] = {static_cast<int16_t>(g_tree[node].symbol), depth};
    }
}

void BuildGroups() {
    g_groups.resize(size_t{1} << kGroupBits);
    for (uint32_t window = 0; window < g_groups.size(); ++window) {
        uint32_t bits = 0, count = 0, symbols = 0;
        // Each further code must lie wholly in the window: the bits after the ones taken,
        // zero-filled.
        while (count < kGroupMaxSymbols) {
            const uint32_t rest = (window << bits) & ((1u << kGroupBits) - 1);
            const LookupEntry next = g_lookup[rest >> (kGroupBits - kLookupBits)];
            if (next.symbol == kHuffmanEndSymbol || bits + next.bits > kGroupBits)
                break;
            symbols |= static_cast<uint32_t>(next.symbol) << (8 * count);
            bits += next.bits;
            ++count;
        }
        g_groups[window] = bits | count << 6 | symbols << 8;
    }
}

// The kLookupBits bits from `bit` on, zeros past the end of the input.
uint32_t Window(std::span<const uint8_t> input, uint64_t bit) {
    size_t byte = bit >> 3;
    uint32_t bytes = 0;
    for (size_t i = 0; i < 3; ++i)
        bytes = bytes << 8 | (byte + i < input.size() ? input[byte + i] : 0);
    return (bytes >> (24 - kLookupBits - (bit & 7))) & ((1u << kLookupBits) - 1);
}

}  // namespace

const std::array<HuffmanCode, kHuffmanSymbolCount> kHuffmanCodes = MakeCodes();

void BuildHuffmanTree() {
    if (g_built.load(std::memory_order_acquire))
        return;
    std::call_once(g_treeBuilt, [] {
        g_tree.reserve(2 * kHuffmanSymbolCount - 1);
        g_tree.push_back({});
        for (size_t s = 0; s < kHuffmanSymbolCount; ++s) {
            const HuffmanCode& c = kHuffmanCodes[s];
            size_t node = 0;
            for (uint32_t bit = c.bitCount; bit-- > 0;) {
                bool one = (c.code >> bit) & 1;
                int32_t& next = one ? g_tree[node].one : g_tree[node].zero;
                if (next == 0) {
                    next = static_cast<int32_t>(g_tree.size());
                    g_tree.push_back({});
                }
                node = static_cast<size_t>(one ? g_tree[node].one : g_tree[node].zero);
            }
            g_tree[node].symbol = static_cast<int32_t>(s);
        }
        BuildLookup();
        BuildGroups();
        g_built.store(true, std::memory_order_release);
    });
}

namespace {

// Decodes while a refill's eight input bytes and room for sixteen work bytes remain, up to an
// end symbol, which it leaves undecoded. The bit buffer holds `held` unread bits at its top; a
// refill tops it up to 56 or more from the next whole bytes without a branch, and its load's
// address depends only on the previous refill, so the load is done long before the buffer needs
// it. 56 bits are four windows of kGroupBits; each window gives one to three symbols, stored as
// one 4-byte write, so no end, input or room check is needed inside the four.
void DecodeBulk(std::span<const uint8_t> input, std::span<uint8_t> work, uint64_t& bit,
                uint32_t& count) {
    constexpr size_t kRoom = 4 * kGroupMaxSymbols + 4;
    if ((bit >> 3) + 8 > input.size() || size_t{count} + kRoom > work.size())
        return;
    const GroupEntry* groups = g_groups.data();
    const uint8_t* next = input.data() + (bit >> 3);
    const uint8_t* const lastLoad = input.data() + input.size() - 8;
    uint8_t* out = work.data();
    const size_t workEnd = work.size();
    uint64_t buffer = 0;
    uint32_t held = 0;
    auto refill = [&] {
        uint64_t word;
        std::memcpy(&word, next, 8);
        buffer |= __builtin_bswap64(word) >> held;
        next += (63 - held) >> 3;
        held |= 56;
    };
    refill();
    buffer <<= bit & 7;
    held -= bit & 7;
    for (;;) {
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            const GroupEntry e = groups[buffer >> (64 - kGroupBits)];
            if (GroupCount(e) == 0) {
                bit = uint64_t(next - input.data()) * 8 - held;
                return;
            }
            const uint32_t symbols = e >> 8;
            std::memcpy(out + count, &symbols, 4);
            count += GroupCount(e);
            buffer <<= e & 63;  // the low six bits: at most kGroupBits
            held -= e & 63;
        }
        if (next > lastLoad || size_t{count} + kRoom > workEnd)
            break;
        refill();
    }
    bit = uint64_t(next - input.data()) * 8 - held;
}

}  // namespace

HuffmanResult HuffmanDecode(std::span<const uint8_t> input, std::span<uint8_t> work,
                            HuffmanState& state) {
    BuildHuffmanTree();
    const LookupEntry* lookup = g_lookup.data();
    const uint64_t totalBits = uint64_t{input.size()} * 8;
    uint64_t bit = state.bitPosition;
    uint32_t count = state.decodedCount;
    HuffmanResult result = HuffmanResult::NeedInput;
    DecodeBulk(input, work, bit, count);
    while (bit < totalBits) {
        const LookupEntry entry = lookup[Window(input, bit)];
        if (bit + entry.bits > totalBits)
            break;  // the symbol is cut off: decoded again once the rest arrives
        if (entry.symbol == kHuffmanEndSymbol) {
            bit = (bit + entry.bits + 7) & ~uint64_t{7};
            state.decodedEnd = count;
            result = HuffmanResult::PacketEnd;
            break;
        }
        if (count >= work.size()) {
            result = HuffmanResult::WorkFull;
            break;
        }
        work[count++] = static_cast<uint8_t>(entry.symbol);
        bit += entry.bits;
    }
    state.bitPosition = static_cast<uint32_t>(bit);
    state.decodedCount = count;
    return result;
}
