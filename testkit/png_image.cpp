/*
 * Stores RGB images as PNG files, loads them back, and reduces and compares them. Writing prefixes
 * each row with a filter byte, deflates all rows into one IDAT chunk and frames it with PutChunk.
 * Reading walks the chunks, gathers the compressed data, inflates it at once and undoes the row
 * filters from the top down, since a row may be predicted from the one above.
 */
#include "testkit/png_image.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

namespace testkit {
namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers type and data, which is why `start` is
// taken after the length is written.
void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<uint32_t>(crc));
}

uint32_t GetU32(const std::vector<uint8_t>& in, size_t at) {
    return static_cast<uint32_t>(in[at]) << 24 | static_cast<uint32_t>(in[at + 1]) << 16 |
           static_cast<uint32_t>(in[at + 2]) << 8 | in[at + 3];
}

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Picks the neighbour (left, above, upper left) closest to a + b - c, ties going to a and then b
// as PNG requires: 50, 60, 50 gives p = 60 and so b.
int Paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

// `image.rgb` must hold width * height * 3 bytes, since rows are copied by offset.
bool WritePng(const std::filesystem::path& path, const RgbImage& image) {
    std::vector<uint8_t> raw;
    size_t stride = static_cast<size_t>(image.width) * 3;
    for (int y = 0; y < image.height; ++y) {
        // Filter type 0: the row follows unfiltered.
        raw.push_back(0);
        raw.insert(raw.end(), image.rgb.begin() + static_cast<std::ptrdiff_t>(y * stride),
                   image.rgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) !=
        Z_OK)
        return false;
    packed.resize(packedSize);
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(image.width));
    PutU32(header, static_cast<uint32_t>(image.height));
    // Bit depth 8, colour type 2 (RGB), then the standard compression and filter methods and no
    // interlace.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    std::vector<uint8_t> file(std::begin(kSignature), std::end(kSignature));
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return static_cast<bool>(out);
}

std::optional<RgbImage> ReadPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    if (file.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), file.begin()))
        return std::nullopt;
    RgbImage image;
    std::vector<uint8_t> packed;
    for (size_t at = 8; at + 12 <= file.size();) {
        uint32_t length = GetU32(file, at);
        // The loop condition keeps this subtraction from wrapping, and the check keeps data and
        // CRC inside the file.
        if (length > file.size() - at - 12)
            return std::nullopt;
        std::string_view type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const uint8_t* data = &file[at + 8];
        if (type == "IHDR") {
            if (length != 13 || data[8] != 8 || data[9] != 2 || data[12] != 0)
                return std::nullopt;
            image.width = static_cast<int>(GetU32(file, at + 8));
            image.height = static_cast<int>(GetU32(file, at + 12));
        } else if (type == "IDAT") {
            // A PNG may split its compressed stream over several IDAT chunks, which only inflate
            // once joined.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    // Also catches a missing IHDR, whose sizes stay 0, and bounds the allocation below.
    if (image.width <= 0 || image.height <= 0 || image.width > 8192 || image.height > 8192)
        return std::nullopt;
    size_t stride = static_cast<size_t>(image.width) * 3;
    std::vector<uint8_t> raw((stride + 1) * image.height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // The stream must inflate to exactly one filter byte plus `stride` bytes for each row.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) !=
            Z_OK ||
        rawSize != raw.size())
        return std::nullopt;
    image.rgb.resize(stride * image.height);
    for (int y = 0; y < image.height; ++y) {
        uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* src = &raw[y * (stride + 1) + 1];
        uint8_t* row = &image.rgb[y * stride];
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // Neighbours are the already restored bytes one pixel (three bytes) back and one row
            // up; those outside the image count as 0.
            int a = i >= 3 ? row[i - 3] : 0, b = up ? up[i] : 0, c = up && i >= 3 ? up[i - 3] : 0;
            int predicted = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? Paeth(a, b, c)
                                          : 0;
            if (filter > 4)
                return std::nullopt;
            // Sums wrap modulo 256, so 250 plus a prediction of 10 restores 4.
            row[i] = static_cast<uint8_t>(src[i] + predicted);
        }
    }
    return image;
}

RgbImage Shrink(const RgbImage& image, int factor) {
    // Whole blocks only: width 10 at factor 4 gives 2, and the last two columns are dropped.
    // `factor` must not be 0.
    RgbImage small{image.width / factor, image.height / factor, {}};
    small.rgb.resize(static_cast<size_t>(small.width) * small.height * 3);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int j = 0; j < factor; ++j)
                    for (int i = 0; i < factor; ++i)
                        sum += image.At(x * factor + i, y * factor + j)[c];
                small.rgb[(static_cast<size_t>(y) * small.width + x) * 3 + c] =
                    static_cast<uint8_t>(sum / (factor * factor));
            }
    return small;
}

int CountDifferingPixels(const RgbImage& a, const RgbImage& b, int tolerance) {
    // The larger area is returned, so 4x4 against 2x2 gives 16.
    if (a.width != b.width || a.height != b.height)
        return std::max(a.width * a.height, b.width * b.height);
    int differing = 0;
    for (size_t p = 0; p < a.rgb.size(); p += 3) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(a.rgb[p + c] - b.rgb[p + c]) > tolerance) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

}  // namespace testkit
