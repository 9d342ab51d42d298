// Test MPEG audio streams: made at test time by Debian's sox (signals) and lame or twolame
// (encoders) in a temporary directory, or layer I frames built here bit by bit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testkit/temp_dir.h"

namespace testkit {

// Runs `sox -n <signal.wav> <sox_args>` (e.g. "synth 2 sine 440 gain -6") in sox's repeatable
// mode (its dither seeded the same, so equal arguments give equal bytes), then the encoder
// command with {in} and {out} replaced by the file names (e.g. "lame -t --quiet -b 128 {in}
// {out}"), and returns the encoded bytes; empty when a tool failed.
std::vector<uint8_t> MakeEncodedStream(const TempDir& dir, std::string_view sox_args,
                                       std::string_view encoder);

// Layer I frames of a synthetic signal: each used subband carries a sine of its own frequency
// quantised with a varying allocation and scale factor, so that every allocation, scale
// factor and code width appears. `mode` is the header's mode field (3 = single channel, 1 =
// joint stereo with the bound 4, 8, 12 or 16 set by `mode_extension` 0..3); `protect` adds a
// 16-bit check word after each header.
std::vector<uint8_t> MakeLayer1Stream(int frames, int sample_rate_index, int bitrate_index,
                                      int mode, bool protect, int mode_extension = 0);

// MSB-first bit writer for hand-built frames.
class BitWriter {
public:
    void Put(uint32_t value, int bits);
    void PadToByte();
    size_t BitCount() const { return bits_; }
    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    size_t bits_ = 0;
};

}  // namespace testkit
