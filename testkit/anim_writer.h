// Builds the animation files: animation group entries of anim.mul (palette, frame offsets,
// frame headers and runs), the animdata.mul table of item frame cycles, and animinfo.mul.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace testkit {

struct FrameSpec {
    int16_t centreX = 0;
    int16_t centreY = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint8_t> pixels;  // run data after the header, written as given
};

struct AnimationGroupSpec {
    std::array<uint16_t, 256> palette{};
    // A missing frame (nullopt) gets offset 0.
    std::vector<std::optional<FrameSpec>> frames;
    // Replaces the frame count stored in the file (for damaged entries).
    std::optional<uint32_t> storedFrameCount;
    // Replaces the offset of frame i (counted from the palette's end), for damaged entries.
    std::map<size_t, uint32_t> offsetOverrides;
};

std::vector<uint8_t> AnimationGroupBytes(const AnimationGroupSpec& spec);

// One run line of a frame: header (count, y, x as signed 10-bit fields) and the pixel indexes.
std::vector<uint8_t> FrameRun(int x, int y, const std::vector<uint8_t>& indexes);
std::vector<uint8_t> FrameRunsEnd();

struct AnimDataSpec {
    std::vector<int8_t> offsets;  // at most 64
    uint8_t firstFrame = 0;
    uint8_t frameCount = 0;
    uint8_t interval = 0;
    uint8_t startDelay = 0;
};

// animdata.mul: 2048 groups of a 4-byte header and eight 68-byte entries.
class AnimDataWriter {
public:
    AnimDataWriter& Set(uint16_t graphic, const AnimDataSpec& spec);
    std::vector<uint8_t> Build() const;

private:
    std::map<uint16_t, AnimDataSpec> slots_;
};

// animinfo.mul: 1000 bodies of {walk frames, run frames}; bodies not given get (4, 2).
std::vector<uint8_t> AnimInfoBytes(const std::map<uint16_t, std::pair<uint8_t, uint8_t>>& bodies);

}  // namespace testkit
