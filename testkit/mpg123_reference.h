// Debian's libmpg123 as the reference decoder of the MPEG audio tests and benchmarks. Only
// those link it; it is header-only so that the rest of the test kit does not.
#pragma once

#include <mpg123.h>

#include <cstdint>
#include <span>
#include <vector>

namespace testkit {

struct ReferencePcm {
    std::vector<int16_t> samples;  // interleaved, from the very first decoded sample
    int channels = 0;
    long rate = 0;
    bool ok = false;
};

// Decodes a whole stream to 16-bit PCM with no gapless trimming, so that sample 0 is the first
// output of the first frame.
inline ReferencePcm DecodeWithMpg123(std::span<const uint8_t> stream) {
    ReferencePcm out;
#if MPG123_API_VERSION < 46
    mpg123_init();
#endif
    int err = 0;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) {
        return out;
    }
    mpg123_param(h, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_IGNORE_INFOFRAME, 0.0);
    mpg123_format_none(h);
    for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L}) {
        mpg123_format(h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_open_feed(h) != MPG123_OK) {
        mpg123_delete(h);
        return out;
    }
    std::vector<unsigned char> buffer(1 << 16);
    size_t done = 0;
    int rc = mpg123_decode(h, stream.data(), stream.size(), buffer.data(), buffer.size(), &done);
    while (true) {
        if (rc == MPG123_NEW_FORMAT) {
            int enc = 0;
            mpg123_getformat(h, &out.rate, &out.channels, &enc);
        }
        const auto* s = reinterpret_cast<const int16_t*>(buffer.data());
        out.samples.insert(out.samples.end(), s, s + done / 2);
        if (rc == MPG123_ERR || rc == MPG123_NEED_MORE) {
            break;
        }
        rc = mpg123_decode(h, nullptr, 0, buffer.data(), buffer.size(), &done);
    }
    out.ok = out.channels > 0;
    mpg123_delete(h);
    return out;
}

}  // namespace testkit
