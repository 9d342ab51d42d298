// The code words of the layer III Huffman tables: for each table with its own codes, the code
// and its length for every (x, y) pair, row by row (x major).
#pragma once

#include <cstdint>

namespace mpeg {

struct HuffmanCodes {
    int32_t table;  // the table number whose codes these are
    int32_t size;   // values per dimension: x and y run over 0..size-1
    const uint16_t* codes;
    const uint8_t* lengths;
};

// Tables 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16 (shared by 16..23) and 24 (24..31).
extern const HuffmanCodes kHuffmanCodes[15];

// The count1 table A: code and length for each quadruple value vwxy (v the high bit).
extern const uint8_t kQuadCodes[16];
extern const uint8_t kQuadLengths[16];

}  // namespace mpeg
