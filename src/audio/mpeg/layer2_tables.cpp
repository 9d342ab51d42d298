/*
 * Builds five layer II allocation tables at compile time, picks one from the stream's parameters
 * and turns a level count into a code width. DecodeLayer2 takes a table from SelectLayer2Table,
 * looks up an allocation value a above 0 as levels_by_band[sb][a - 1] and hands the level count to
 * QuantizerFor. The tables have static storage, so the returned reference stays valid.
 */
#include "audio/mpeg/layer2_tables.h"

namespace mpeg {

namespace {

// Levels by allocation value (from 1) of each kind of subband row.
constexpr uint16_t kRowLow[] = {3,    7,    15,   31,   63,    127,   255,  511,
                                1023, 2047, 4095, 8191, 16383, 32767, 65535};
constexpr uint16_t kRowMid[] = {3,   5,   7,    9,    15,   31,   63,   127,
                                255, 511, 1023, 2047, 4095, 8191, 65535};
constexpr uint16_t kRowHigh[] = {3, 5, 7, 9, 15, 31, 65535};
constexpr uint16_t kRowTop[] = {3, 5, 65535};
constexpr uint16_t kRowNarrowLow[] = {3,   5,    9,    15,   31,   63,    127,  255,
                                      511, 1023, 2047, 4095, 8191, 16383, 32767};
constexpr uint16_t kRowNarrowHigh[] = {3, 5, 9, 15, 31, 63, 127};
constexpr uint16_t kRowLsfLow[] = {3,   5,   7,    9,    15,   31,   63,   127,
                                   255, 511, 1023, 2047, 4095, 8191, 16383};
constexpr uint16_t kRowLsfTop[] = {3, 5, 9};

// Value 0 means no allocation, so a field of b bits needs a row of 2^b - 1 levels: 15 for 4 bits,
// 7 for 3, 3 for 2. A wider field without a longer row would index past the array.
template <int N>
struct Rows {
    uint8_t bits[N];
    const uint16_t* levels[N];
};

// Wide tables: 27 or 30 subbands.
constexpr Rows<30> MakeWide() {
    Rows<30> r{};
    for (int sb = 0; sb < 30; ++sb) {
        if (sb < 3) {
            r.bits[sb] = 4, r.levels[sb] = kRowLow;
        } else if (sb < 11) {
            r.bits[sb] = 4, r.levels[sb] = kRowMid;
        } else if (sb < 23) {
            r.bits[sb] = 3, r.levels[sb] = kRowHigh;
        } else {
            r.bits[sb] = 2, r.levels[sb] = kRowTop;
        }
    }
    return r;
}

// Narrow tables: 8 or 12 subbands.
constexpr Rows<12> MakeNarrow() {
    Rows<12> r{};
    for (int sb = 0; sb < 12; ++sb) {
        if (sb < 2) {
            r.bits[sb] = 4, r.levels[sb] = kRowNarrowLow;
        } else {
            r.bits[sb] = 3, r.levels[sb] = kRowNarrowHigh;
        }
    }
    return r;
}

constexpr Rows<30> MakeLsf() {
    Rows<30> r{};
    for (int sb = 0; sb < 30; ++sb) {
        if (sb < 4) {
            r.bits[sb] = 4, r.levels[sb] = kRowLsfLow;
        } else if (sb < 11) {
            r.bits[sb] = 3, r.levels[sb] = kRowNarrowHigh;
        } else {
            r.bits[sb] = 2, r.levels[sb] = kRowLsfTop;
        }
    }
    return r;
}

constexpr Rows<30> kWide = MakeWide();
constexpr Rows<12> kNarrow = MakeNarrow();
constexpr Rows<30> kLsf = MakeLsf();

constexpr Layer2Table kTables[5] = {
    {27, kWide.bits, kWide.levels},    {30, kWide.bits, kWide.levels},
    {8, kNarrow.bits, kNarrow.levels}, {12, kNarrow.bits, kNarrow.levels},
    {30, kLsf.bits, kLsf.levels},
};

}  // namespace

const Layer2Table& SelectLayer2Table(bool lsf, int32_t sample_rate, int32_t bitrate_kbps,
                                     int32_t channels) {
    if (lsf) {
        return kTables[4];
    }
    int32_t per_channel = bitrate_kbps / (channels > 1 ? 2 : 1);
    // The order of the tests matters. At 44100 Hz, 128 kbit/s in stereo is 64 per channel and
    // stops here with 27 subbands, while 192 is 96 per channel and falls through to the 30-subband
    // table.
    if ((sample_rate == 48000 && per_channel >= 56) || (per_channel >= 56 && per_channel <= 80)) {
        return kTables[0];
    }
    if (sample_rate != 48000 && per_channel >= 96) {
        return kTables[1];
    }
    if (sample_rate != 32000 && per_channel <= 48) {
        return kTables[2];
    }
    return kTables[3];
}

Layer2Quantizer QuantizerFor(uint16_t levels) {
    // Three samples fit one code word because 27 combinations fit 5 bits, 125 fit 7 and 729 fit
    // 10.
    switch (levels) {
        case 3:
            return {3, 5, true};
        case 5:
            return {5, 7, true};
        case 9:
            return {9, 10, true};
        default:
            break;
    }
    uint8_t bits = 0;
    // Finds the smallest width whose largest code reaches the level count: 15 levels give 4 bits,
    // 65535 give 16.
    while ((1u << bits) - 1 < levels) {
        ++bits;
    }
    return {levels, bits, false};
}

}  // namespace mpeg
