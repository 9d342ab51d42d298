// The fixed Huffman code of game-phase traffic from the server: 256 byte symbols and an end
// symbol that closes each packet. One decoding tree, built once, serves every connection.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr size_t kHuffmanSymbolCount = 257;
inline constexpr int32_t kHuffmanEndSymbol = 256;

// A symbol's code, right-aligned: its first bit is bit (bitCount - 1).
struct HuffmanCode {
    uint32_t bitCount;
    uint32_t code;
};

extern const std::array<HuffmanCode, kHuffmanSymbolCount> kHuffmanCodes;

// A node of the decoding tree: a symbol, or -1 for an inner node with two branches (indices of
// other nodes; the root is node 0, so 0 marks a branch not made yet).
struct CHuffmanNode {
    int32_t symbol = -1;
    int32_t zero = 0;
    int32_t one = 0;
};

// Builds the shared tree; later calls do nothing.
void BuildHuffmanTree();

enum class HuffmanResult {
    PacketEnd,  // an end symbol was decoded: a packet's bytes are complete
    NeedInput,  // the input ran out (a symbol cut off at its end is decoded again next time)
    WorkFull,   // a byte symbol found no room left in the work buffer; it is not consumed
};

// Decoding position: the next undecoded bit of the input, the bytes in the work buffer and the
// work count at the last end symbol.
struct HuffmanState {
    uint32_t bitPosition = 0;
    uint32_t decodedCount = 0;
    uint32_t decodedEnd = 0;
};

// Decodes from state.bitPosition (bits most significant first) into work[decodedCount...] until
// a packet ends, the input runs out or the work buffer is full. After an end symbol the bit
// position moves to the next byte boundary: the rest of that byte is padding. Work bytes past
// the decoded ones may be overwritten.
HuffmanResult HuffmanDecode(std::span<const uint8_t> input, std::span<uint8_t> work,
                            HuffmanState& state);
