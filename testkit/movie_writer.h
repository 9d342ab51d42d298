// Movies for the movie player's tests: short ones made with Debian's ffmpeg tool (test pattern
// pictures and a sine tone), and Bink containers built by hand from the container's layout,
// since no Bink encoder exists here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testkit {

struct TestMovieSpec {
    int32_t width = 320;
    int32_t height = 160;
    int32_t frames = 12;
    int32_t rate = 15;  // frames a second
    // A sine tone of this pitch at 22050 Hz as a second stream; 0 for none.
    int32_t toneHz = 440;
    // ffmpeg's names of the container and the video codec.
    std::string container = "avi";
    std::string videoCodec = "mpeg4";
    // A plain colour (0xRRGGBB) in place of the test pattern, when set.
    int64_t colour = -1;
};

// Runs ffmpeg to write the movie at `path`; false when ffmpeg is missing or fails.
bool MakeTestMovie(const std::filesystem::path& path, const TestMovieSpec& spec);

struct BinkAudioTrack {
    uint16_t sampleRate = 22050;
    bool stereo = false;
    bool dct = false;
};

// A frame: one audio packet per track (whose first 4 bytes give the decoded size in bytes), then
// the video data.
struct BinkFrame {
    std::vector<std::vector<uint8_t>> audio;
    std::vector<uint8_t> video;
    bool keyframe = true;
};

struct BinkSpec {
    char revision = 'i';
    uint32_t width = 32;
    uint32_t height = 16;
    uint32_t rateNumerator = 15;
    uint32_t rateDenominator = 1;
    uint32_t videoFlags = 0;
    std::vector<BinkAudioTrack> tracks;
    std::vector<BinkFrame> frames;
};

// The header, the audio track table, the frame index and the frames of a "BIK" file.
std::vector<uint8_t> WriteBinkMovie(const BinkSpec& spec);

}  // namespace testkit
