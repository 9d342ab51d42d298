// 8-bit RGB images as PNG files, for screenshot checks: the test writes what it saw next to its
// build folder and compares it with a small reference picture kept in the source tree.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace testkit {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3, rows top first

    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// Writes a non-interlaced 8-bit RGB PNG; false when the file cannot be written.
bool WritePng(const std::filesystem::path& path, const RgbImage& image);
// Reads an 8-bit RGB PNG (non-interlaced, any row filter); nothing for other kinds of PNG and
// for damaged files.
std::optional<RgbImage> ReadPng(const std::filesystem::path& path);

// The image shrunk by `factor` in both directions, each pixel the mean of its block.
RgbImage Shrink(const RgbImage& image, int factor);
// How many pixels of two images of one size differ by more than `tolerance` in any channel;
// every pixel when the sizes differ.
int CountDifferingPixels(const RgbImage& a, const RgbImage& b, int tolerance);

}  // namespace testkit
