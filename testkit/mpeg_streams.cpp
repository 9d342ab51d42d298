#include "testkit/mpeg_streams.h"

#include <cmath>
#include <cstdlib>

#include "platform/file.h"

namespace testkit {

namespace {

// Searching resumes behind the inserted text, so a value that itself contains the key is not
// expanded again.
std::string Replace(std::string text, std::string_view key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
        text.replace(at, key.size(), value);
        at += value.size();
    }
    return text;
}

}  // namespace

std::vector<uint8_t> MakeEncodedStream(const TempDir& dir, std::string_view sox_args,
                                       std::string_view encoder) {
    std::string in = (dir.Path() / "signal.wav").string();
    std::string out = (dir.Path() / "stream.mp").string();
    std::string sox = "sox -q -R -n -b 16 '" + in + "' " + std::string(sox_args);
    std::string enc =
        Replace(Replace(std::string(encoder), "{in}", "'" + in + "'"), "{out}", "'" + out + "'");
    // The encoder needs the signal file, so the short-circuit skips it when sox fails; its own
    // output is discarded and only the exit status counts.
    if (std::system(sox.c_str()) != 0 || std::system((enc + " >/dev/null 2>&1").c_str()) != 0) {
        return {};
    }
    auto bytes = platform::ReadWholeFile(out);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

void BitWriter::Put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
        // A fresh zero byte is appended at each byte boundary, so only one bits need setting:
        // Put(5, 3) on an empty writer leaves 0xA0.
        if (bits_ % 8 == 0) {
            bytes_.push_back(0);
        }
        if ((value >> i) & 1) {
            bytes_.back() |= static_cast<uint8_t>(0x80 >> (bits_ % 8));
        }
        ++bits_;
    }
}

void BitWriter::PadToByte() {
    while (bits_ % 8) {
        Put(0, 1);
    }
}

std::vector<uint8_t> MakeLayer1Stream(int frames, int sample_rate_index, int bitrate_index,
                                      int mode, bool protect, int mode_extension) {
    static const int kRates[3] = {44100, 48000, 32000};
    static const int kBitrates[15] = {0,   32,  64,  96,  128, 160, 192, 224,
                                      256, 288, 320, 352, 384, 416, 448};
    const int channels = mode == 3 ? 1 : 2;
    // Joint stereo: from the bound up both channels share one allocation and one set of
    // samples, each channel with its own scale factors.
    const int bound = mode == 1 ? 4 * (mode_extension + 1) : 32;
    const int rate = kRates[sample_rate_index];
    const int bitrate = kBitrates[bitrate_index];
    BitWriter w;
    int64_t phase = 0;
    for (int f = 0; f < frames; ++f) {
        // Pad like an encoder keeping the average bit rate.
        int64_t slots_before = phase * bitrate * 12000 / rate;
        int64_t slots_after = (phase + 1) * bitrate * 12000 / rate;
        // At 128 kbit/s and 44100 Hz a frame averages 34.83 slots of 32 bits: the running total
        // goes 0, 34, 69, 104, so the first frame gets 34 slots and the next two 35.
        int padding = static_cast<int>(slots_after - slots_before) > bitrate * 12000 / rate;
        ++phase;
        const int frame_bits = (bitrate * 12000 / rate + padding) * 32;
        const size_t start = w.BitCount();
        w.Put(0xFFF, 12);
        w.Put(1, 1);  // MPEG-1
        w.Put(3, 2);  // layer I
        w.Put(protect ? 0 : 1, 1);
        w.Put(static_cast<uint32_t>(bitrate_index), 4);
        w.Put(static_cast<uint32_t>(sample_rate_index), 2);
        w.Put(static_cast<uint32_t>(padding), 1);
        w.Put(0, 1);
        w.Put(static_cast<uint32_t>(mode), 2);
        w.Put(static_cast<uint32_t>(mode_extension), 2);
        w.Put(0, 4);
        if (protect) {
            w.Put(0xBEEF, 16);  // never checked by the decoder
        }
        // Allocations fill about 85% of the frame; lower subbands get the most bits.
        int alloc[2][32] = {};
        // Header, check word and 4-bit allocations come off first; scale factors are charged with
        // the samples below. An unpadded stereo frame of 1088 bits without check word leaves 800,
        // cut to 680.
        int budget = frame_bits - 32 - (protect ? 16 : 0) - 32 * 4 * channels;
        budget = budget * 85 / 100;
        for (int sb = 0; sb < 32 && budget > 0; ++sb) {
            for (int ch = 0; ch < channels; ++ch) {
                if (ch == 1 && sb >= bound) {
                    alloc[1][sb] = alloc[0][sb];  // its scale factor is counted with channel 0
                    continue;
                }
                int a = std::max(1, 14 - sb / 2 - ((f + sb + ch) % 5));
                // One 6-bit scale factor plus 12 samples of a + 1 bits, so a = 14 costs 186; a
                // shared subband also pays for the second channel's scale factor.
                int cost = 6 + 12 * (a + 1) + (sb >= bound ? 6 : 0);
                if (cost > budget) {
                    // The first subband that does not fit ends the filling; the rest keep
                    // allocation 0 and write no scale factor or samples.
                    a = 0;
                    budget = 0;
                }
                alloc[ch][sb] = a;
                budget -= a ? cost : 0;
            }
        }
        for (int sb = 0; sb < 32; ++sb) {
            for (int ch = 0; ch < (sb < bound ? channels : 1); ++ch) {
                w.Put(static_cast<uint32_t>(alloc[ch][sb]), 4);
            }
        }
        for (int sb = 0; sb < 32; ++sb) {
            for (int ch = 0; ch < channels; ++ch) {
                if (alloc[ch][sb]) {
                    w.Put(static_cast<uint32_t>((sb * 3 + f + ch * 7) % 20 + 2), 6);
                }
            }
        }
        for (int block = 0; block < 12; ++block) {
            for (int sb = 0; sb < 32; ++sb) {
                for (int ch = 0; ch < (sb < bound ? channels : 1); ++ch) {
                    if (int a = alloc[ch][sb]) {
                        int nb = a + 1;
                        // Counting blocks across frames keeps each sine continuous at frame
                        // boundaries.
                        double t = (f * 12 + block) * (0.05 + 0.013 * sb + 0.07 * ch);
                        double v = 0.8 * std::sin(t);
                        int max_code = (1 << nb) - 2;  // the all-ones code is not used
                        // Maps -1..1 onto 0..max_code: with nb = 4, v = 0 gives 7 and the peak of
                        // 0.8 gives 13.
                        int code = static_cast<int>(std::lround((v + 1.0) / 2.0 * max_code));
                        w.Put(static_cast<uint32_t>(code), nb);
                    }
                }
            }
        }
        while (w.BitCount() < start + static_cast<size_t>(frame_bits)) {
            w.Put(0, 1);
        }
    }
    return std::move(w.Bytes());
}

}  // namespace testkit
