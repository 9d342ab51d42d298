// Decoding of the layer III Huffman code words: pair tables 0..31 (with their linbits) and the
// two count1 quadruple tables, through lookup tables built once at start-up.
#pragma once

#include <cstdint>

#include "audio/mpeg/mpeg_bits.h"

namespace mpeg {

class HuffmanDecoder {
public:
    // Table number 0..31 as the side information selects it.
    static HuffmanDecoder ForTable(int32_t table);

    int32_t Linbits() const { return linbits_; }

    // Decodes one (x, y) pair: code word, then linbits and sign of x, then of y.
    void DecodePair(BitCursor& bits, int32_t& x, int32_t& y) const;
    // Decodes `count` values (an even number) as pairs into `out`.
    void DecodePairs(BitCursor& bits, int32_t* out, int32_t count) const;

    // One count1 quadruple of table A (select 0) or B (select 1): v, w, x, y in -1..1.
    static void DecodeQuad(BitCursor& bits, int32_t select, int32_t out[4]);
    // Quadruples into `out` until `room` values (a multiple of 4) are filled or the position
    // reaches `end`; one that ends past `end` is read but not counted (the values it leaves in
    // `out` are not part of the result). Returns the number of values decoded.
    static int32_t DecodeQuads(BitCursor& bits, int32_t select, uint32_t end, int32_t* out,
                               int32_t room);

private:
    HuffmanDecoder(const uint32_t* lookup, int32_t linbits) : lookup_(lookup), linbits_(linbits) {}

    const uint32_t* lookup_;  // nullptr for table 0, whose values are all zero
    int32_t linbits_;
};

}  // namespace mpeg
