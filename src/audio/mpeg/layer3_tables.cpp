/*
 * Supplies the constant tables that Layer III decoding looks up, and turns an MPEG-2 scale-factor
 * code into bit lengths and group sizes. No state is kept between calls. LsfScaleLayoutFor splits
 * the code arithmetically into up to four lengths, and the range that the code falls in, together
 * with intensity_right, picks the kLsfCounts row that supplies the group sizes.
 */
#include "audio/mpeg/layer3_tables.h"

namespace mpeg {

namespace {

constexpr BandEdges kBandEdges[6] = {
    {{0,  4,  8,   12,  16,  20,  24,  30,  36,  44,  52, 62,
      74, 90, 110, 134, 162, 196, 238, 288, 342, 418, 576},
     {0, 4, 8, 12, 16, 22, 30, 40, 52, 66, 84, 106, 136, 192}},
    {{0,  4,  8,   12,  16,  20,  24,  30,  36,  42,  50, 60,
      72, 88, 106, 128, 156, 190, 230, 276, 330, 384, 576},
     {0, 4, 8, 12, 16, 22, 28, 38, 50, 64, 80, 100, 126, 192}},
    {{0,  4,   8,   12,  16,  20,  24,  30,  36,  44,  54, 66,
      82, 102, 126, 156, 194, 240, 296, 364, 448, 550, 576},
     {0, 4, 8, 12, 16, 22, 30, 42, 58, 78, 104, 138, 180, 192}},
    {{0,   6,   12,  18,  24,  30,  36,  44,  54,  66,  80, 96,
      116, 140, 168, 200, 238, 284, 336, 396, 464, 522, 576},
     {0, 4, 8, 12, 18, 24, 32, 42, 56, 74, 100, 132, 174, 192}},
    {{0,   6,   12,  18,  24,  30,  36,  44,  54,  66,  80, 96,
      114, 136, 162, 194, 232, 278, 332, 394, 464, 540, 576},
     {0, 4, 8, 12, 18, 26, 36, 48, 62, 80, 104, 136, 180, 192}},
    {{0,   6,   12,  18,  24,  30,  36,  44,  54,  66,  80, 96,
      116, 140, 168, 200, 238, 284, 336, 396, 464, 522, 576},
     {0, 4, 8, 12, 18, 26, 36, 48, 62, 80, 104, 134, 174, 192}},
};

// Indexed by table row, block kind and group. Each row adds up to the same totals, 21 for long, 36
// for short (12 bands times 3 windows) and 33 for mixed, and an edit must keep these sums.
constexpr uint8_t kLsfCounts[6][3][4] = {
    {{6, 5, 5, 5}, {9, 9, 9, 9}, {6, 9, 9, 9}},
    {{6, 5, 7, 3}, {9, 9, 12, 6}, {6, 9, 12, 6}},
    {{11, 10, 0, 0}, {18, 18, 0, 0}, {15, 18, 0, 0}},
    {{7, 7, 7, 0}, {12, 12, 12, 0}, {6, 15, 12, 0}},
    {{6, 6, 6, 3}, {12, 9, 9, 6}, {6, 12, 9, 6}},
    {{8, 8, 5, 0}, {15, 12, 9, 0}, {6, 18, 9, 0}},
};

}  // namespace

const uint8_t kPretab[22] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 2, 0};

const uint8_t kSlen[2][16] = {
    {0, 0, 0, 0, 3, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4},
    {0, 1, 2, 3, 0, 1, 2, 3, 1, 2, 3, 1, 2, 3, 2, 3},
};

const BandEdges& BandEdgesFor(int32_t sample_rate_index) {
    // An index outside 0..5 falls back to row 0 rather than reading past the table.
    return kBandEdges[sample_rate_index >= 0 && sample_rate_index < 6 ? sample_rate_index : 0];
}

LsfScaleLayout LsfScaleLayoutFor(int32_t sfc, int32_t block_kind, bool intensity_right) {
    LsfScaleLayout out{};
    int table = 0;
    if (!intensity_right) {
        if (sfc < 400) {
            // sfc >> 4 is 0..24 here and holds two base-5 digits. For 215 it is 13, giving 2 and
            // 3, and the low four bits, 7, give 1 and 3.
            out.slen[0] = static_cast<uint8_t>((sfc >> 4) / 5);
            out.slen[1] = static_cast<uint8_t>((sfc >> 4) % 5);
            out.slen[2] = static_cast<uint8_t>((sfc & 15) >> 2);
            out.slen[3] = static_cast<uint8_t>(sfc & 3);
            table = 0;
        } else if (sfc < 500) {
            // slen[3] stays 0 from the initialiser although row 1 has a fourth group. For 450 the
            // offset 50 gives 2, 2 and 2.
            sfc -= 400;
            out.slen[0] = static_cast<uint8_t>((sfc >> 2) / 5);
            out.slen[1] = static_cast<uint8_t>((sfc >> 2) % 5);
            out.slen[2] = static_cast<uint8_t>(sfc & 3);
            table = 1;
        } else {
            sfc -= 500;
            out.slen[0] = static_cast<uint8_t>(sfc / 3);
            out.slen[1] = static_cast<uint8_t>(sfc % 3);
            out.preflag = true;
            table = 2;
        }
    } else {
        // The lowest bit plays no part in the lengths, so 0..511 becomes 0..255 before the ranges
        // are tested. For 200 the result is 100, which splits into 2, 4 and 4.
        sfc >>= 1;
        if (sfc < 180) {
            out.slen[0] = static_cast<uint8_t>(sfc / 36);
            out.slen[1] = static_cast<uint8_t>((sfc % 36) / 6);
            out.slen[2] = static_cast<uint8_t>((sfc % 36) % 6);
            table = 3;
        } else if (sfc < 244) {
            sfc -= 180;
            out.slen[0] = static_cast<uint8_t>((sfc % 64) >> 4);
            out.slen[1] = static_cast<uint8_t>((sfc % 16) >> 2);
            out.slen[2] = static_cast<uint8_t>(sfc % 4);
            table = 4;
        } else {
            sfc -= 244;
            out.slen[0] = static_cast<uint8_t>(sfc / 3);
            out.slen[1] = static_cast<uint8_t>(sfc % 3);
            table = 5;
        }
    }
    for (int i = 0; i < 4; ++i) {
        // block_kind is not range-checked, so callers must pass 0..2.
        out.count[i] = kLsfCounts[table][block_kind][i];
    }
    return out;
}

}  // namespace mpeg
