// The decoder's output pinned sample for sample: checksums of the PCM of encoded streams
// (tests/audio/streams, made by lame and twolame from sox signals) and of the fuzz target's
// seeds, each as it is and damaged. A change to a hot loop must keep every bit of it, on the
// AVX2 path and on the SSE2 one alike. QM_PRINT_MPEG_CHECKSUMS=1 prints the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "audio/mpeg/mpeg_audio_decoder.h"
#include "audio/mpeg/simd.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Mix(uint64_t& hash, const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
}

// FNV-1a over the PCM of every read until the data is used up, two frames past its end, then
// once more after a rewind (the filters go on from their state).
void MixDecode(uint64_t& hash, const std::vector<uint8_t>& stream) {
    CMpegAudioDecoder decoder;
    if (decoder.Open(stream.data(), stream.size()) != 0) {
        Mix(hash, reinterpret_cast<const uint8_t*>("refused"), 7);
        return;
    }
    std::vector<uint8_t> pcm(static_cast<size_t>(decoder.PcmBytesPerFrame()));
    const uint64_t end = uint64_t{stream.size()} * 8;
    for (int pass = 0; pass < 2; ++pass) {
        int extra = 2;
        while (decoder.BitPosition() < end || extra-- > 0) {
            Mix(hash, pcm.data(), decoder.Read(pcm));
        }
        decoder.Rewind();
    }
}

// A small deterministic generator, so that the damage is the same on every run.
struct Random {
    uint64_t state;
    uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
};

// Damage of four kinds past the first header: single flipped bits, a run of random bytes,
// zeroed bytes, and the stream cut short.
std::vector<uint8_t> Damaged(std::vector<uint8_t> s, int kind, uint64_t seed) {
    Random r{seed};
    const size_t n = s.size();
    if (n < 16) {
        return s;
    }
    auto at = [&] { return 4 + r.Next() % (n - 4); };
    switch (kind) {
        case 0:
            for (int i = 0; i < 64; ++i) {
                s[at()] ^= static_cast<uint8_t>(1u << (r.Next() & 7));
            }
            break;
        case 1:
            for (size_t i = at(), k = 0; i < n && k < 400; ++i, ++k) {
                s[i] = static_cast<uint8_t>(r.Next());
            }
            break;
        case 2:
            for (int i = 0; i < 8; ++i) {
                for (size_t j = at(), k = 0; j < n && k < 40; ++j, ++k) {
                    s[j] = 0;
                }
            }
            break;
        default:
            s.resize(at());
            break;
    }
    return s;
}

struct Expected {
    bool seed;  // a seed of the fuzz target, else a file of tests/audio/streams
    const char* name;
    uint64_t whole;    // the stream as it is
    uint64_t damaged;  // its damaged copies, four kinds by three seeds
};

// Made by the decoder before its hot loops were reworked.
const Expected kExpected[] = {
    {false, "l2_joint_48k_256k.mp2", 0xd9741cc8477b0c12ull, 0xb44286a7f3a92561ull},
    {false, "l2_lsf_22k.mp2", 0xd0578f8eadcfccf8ull, 0x212e867f4212a48cull},
    {false, "l2_mono_32k_64k.mp2", 0x41e8c797f2c39139ull, 0x6294337b20a62230ull},
    {false, "l2_stereo_44k_192k.mp2", 0xe4d4fac9052c47b2ull, 0x45e2d316cff5dd00ull},
    {false, "l3_joint_44k_128k.mp3", 0xd97c24d021d0e080ull, 0x6268647274daeb97ull},
    {false, "l3_loud_noise_320k.mp3", 0xe0e7d97650635c6aull, 0x8b43fb5b71ee335eull},
    {false, "l3_lsf_22k_joint.mp3", 0x77e0697fd9da80b5ull, 0x3dae659edd38d766ull},
    {false, "l3_mono_48k_crc.mp3", 0xeb3bab3151fecb83ull, 0xe58ee0a7068ca5f0ull},
    {false, "l3_stereo_ms_32k.mp3", 0xebc1f00955e97f33ull, 0x6c7b5271b5366a89ull},
    {false, "l3_vbr_gated.mp3", 0x0373bb6941ed452eull, 0x8af329ec1f48017bull},
    {true, "layer1_joint.mp1", 0xd5f33e94b4550a0bull, 0x0bb2243979a46a41ull},
    {true, "layer2_joint.mp2", 0x0fff27a6463af469ull, 0xa892fd07395a5e06ull},
    {true, "layer3_joint.mp3", 0xe5e15b4dfa33a1e0ull, 0x3b5847f132a24910ull},
    {true, "layer3_lsf_mono_crc.mp3", 0x14841bf64eb853c0ull, 0x54c26db6b1482cb9ull},
    {true, "layer3_mono_stereo_mono.mp3", 0xd30bccd9fd2a1879ull, 0xea13c6a9aa3115d0ull},
};

fs::path PathOf(bool seed, const std::string& name) {
    return fs::path(seed ? QM_MPEG_SEEDS_DIR : QM_MPEG_STREAMS_DIR) / name;
}

uint64_t WholeChecksum(const std::vector<uint8_t>& stream) {
    uint64_t hash = 14695981039346656037ull;
    MixDecode(hash, stream);
    return hash;
}

uint64_t DamagedChecksum(const std::vector<uint8_t>& stream) {
    uint64_t hash = 14695981039346656037ull;
    for (int kind = 0; kind < 4; ++kind) {
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            MixDecode(hash, Damaged(stream, kind, seed * 7919 + static_cast<uint64_t>(kind)));
        }
    }
    return hash;
}

class MpegDecoderChecksum : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { mpeg::ForceSse2ForTesting(GetParam()); }
    void TearDown() override { mpeg::ForceSse2ForTesting(false); }
};

TEST_P(MpegDecoderChecksum, EncodedSeedAndDamagedStreamsDecodeAsBefore) {
    if (std::getenv("QM_PRINT_MPEG_CHECKSUMS")) {
        for (bool seed : {false, true}) {
            std::vector<std::string> names;
            for (const auto& e : fs::directory_iterator(PathOf(seed, ""))) {
                names.push_back(e.path().filename().string());
            }
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) {
                std::vector<uint8_t> s = ReadFile(PathOf(seed, name));
                std::printf("    {%s, \"%s\", 0x%016llxull, 0x%016llxull},\n",
                            seed ? "true" : "false", name.c_str(),
                            static_cast<unsigned long long>(WholeChecksum(s)),
                            static_cast<unsigned long long>(DamagedChecksum(s)));
            }
        }
        return;
    }
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        std::vector<uint8_t> stream = ReadFile(PathOf(e.seed, e.name));
        ASSERT_GT(stream.size(), e.seed ? 100u : 4000u);
        EXPECT_EQ(WholeChecksum(stream), e.whole);
        EXPECT_EQ(DamagedChecksum(stream), e.damaged);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, MpegDecoderChecksum, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) {
                             return p.param ? "Sse2" : "Avx2WhereThere";
                         });

}  // namespace
