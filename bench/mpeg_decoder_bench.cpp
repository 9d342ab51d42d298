// Decoding speed of our MPEG audio decoder against libmpg123 on the same 60-second streams:
// layer III at 128 kbit/s stereo and layer II at 192 kbit/s stereo. The `vs_libmpg123`
// counter of ours is our time over libmpg123's (below 1: faster).
#include <benchmark/benchmark.h>
#include <mpg123.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "audio/mpeg/mpeg_audio_decoder.h"
#include "testkit/mpeg_streams.h"

namespace {

// Music-like: a chord drifting in pitch over pink noise, with a gated part for short blocks.
constexpr const char* kSignal =
    "rate 44100 synth 60 sine 220-660 sine 330-990 pinknoise sine 1000 synth 60 square amod 2 "
    "gain -9 channels 2";

const std::vector<uint8_t>& Stream(bool layer3) {
    static const std::vector<uint8_t> l3 = [] {
        testkit::TempDir dir;
        return testkit::MakeEncodedStream(dir, kSignal, "lame -t --quiet -b 128 {in} {out}");
    }();
    static const std::vector<uint8_t> l2 = [] {
        testkit::TempDir dir;
        return testkit::MakeEncodedStream(dir, kSignal, "twolame --quiet -b 192 {in} {out}");
    }();
    return layer3 ? l3 : l2;
}

size_t DecodeOurs(const std::vector<uint8_t>& stream, std::vector<uint8_t>& pcm) {
    CMpegAudioDecoder d;
    if (d.Open(stream.data(), stream.size()) != 0) {
        return 0;
    }
    pcm.resize(static_cast<size_t>(d.PcmBytesPerFrame()));
    size_t total = 0;
    while (d.BitPosition() < uint64_t{stream.size()} * 8) {
        total += d.Read(pcm);
    }
    return total;
}

size_t DecodeLibmpg123(const std::vector<uint8_t>& stream, std::vector<uint8_t>& pcm) {
    int err = 0;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    mpg123_format_none(h);
    mpg123_format(h, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    mpg123_open_feed(h);
    pcm.resize(1 << 16);
    size_t total = 0, done = 0;
    int rc = mpg123_decode(h, stream.data(), stream.size(), pcm.data(), pcm.size(), &done);
    while (rc != MPG123_ERR && rc != MPG123_NEED_MORE) {
        total += done;
        rc = mpg123_decode(h, nullptr, 0, pcm.data(), pcm.size(), &done);
    }
    mpg123_delete(h);
    return total + done;
}

double Seconds(size_t (*decode)(const std::vector<uint8_t>&, std::vector<uint8_t>&),
               const std::vector<uint8_t>& stream, std::vector<uint8_t>& pcm) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(decode(stream, pcm));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Our time over libmpg123's: the two run in turns and each keeps its best, so that a burst of
// load on a shared machine hits both alike.
double RatioToLibmpg123(const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> pcm;
    double ours = 1e9, theirs = 1e9;
    for (int i = 0; i < 9; ++i) {
        ours = std::min(ours, Seconds(DecodeOurs, stream, pcm));
        theirs = std::min(theirs, Seconds(DecodeLibmpg123, stream, pcm));
    }
    return ours / theirs;
}

void Run(benchmark::State& state, bool layer3, bool ours) {
    const std::vector<uint8_t>& stream = Stream(layer3);
    if (stream.empty()) {
        state.SkipWithError("could not make the test stream (sox, lame, twolame)");
        return;
    }
    auto decode = ours ? DecodeOurs : DecodeLibmpg123;
    std::vector<uint8_t> pcm;
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = decode(stream, pcm);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    if (ours) {
        state.counters["vs_libmpg123"] = RatioToLibmpg123(stream);
    }
}

void BM_MpegLayer3_Ours(benchmark::State& s) {
    Run(s, true, true);
}
void BM_MpegLayer3_Libmpg123(benchmark::State& s) {
    Run(s, true, false);
}
void BM_MpegLayer2_Ours(benchmark::State& s) {
    Run(s, false, true);
}
void BM_MpegLayer2_Libmpg123(benchmark::State& s) {
    Run(s, false, false);
}

}  // namespace

BENCHMARK(BM_MpegLayer3_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MpegLayer3_Libmpg123)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MpegLayer2_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MpegLayer2_Libmpg123)->Unit(benchmark::kMillisecond);
