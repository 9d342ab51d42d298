/*
 * A region of 16-bit pixels becomes 8-bit RGB and is held against a stored PNG, passing only when
 * the count of differing pixels is zero. MatchesReference drives the rest: it converts the region
 * first, then either overwrites the reference and succeeds, or reads and compares it. The output
 * folder is created and written only after that comparison has failed or found no reference.
 */
#include "testkit/reference_image.h"

#include <cstdlib>
#include <string_view>

namespace testkit {

namespace {

// The top bits are repeated in the low ones so that both ends of the range are exact: 31 gives 248
// | 7 = 255, and 0 stays 0. The value must already be cut to five bits.
uint8_t Scale5(uint16_t v) {
    return static_cast<uint8_t>((v << 3) | (v >> 2));
}

// The same widening for six bits: 63 gives 252 | 3 = 255.
uint8_t Scale6(uint16_t v) {
    return static_cast<uint8_t>((v << 2) | (v >> 4));
}

bool RewriteAsked() {
    const char* value = std::getenv("QM_REWRITE_REFERENCES");
    return value && std::string_view(value) == "1";
}

RgbImage Difference(const RgbImage& actual, const RgbImage& reference) {
    RgbImage out = actual;
    for (size_t p = 0; p < out.rgb.size(); p += 3) {
        // The sizes are compared first, so a reference of another size is never indexed; each
        // pixel then counts as changed.
        const bool same =
            reference.rgb.size() == actual.rgb.size() && reference.rgb[p] == actual.rgb[p] &&
            reference.rgb[p + 1] == actual.rgb[p + 1] && reference.rgb[p + 2] == actual.rgb[p + 2];
        for (int c = 0; c < 3; ++c) {
            out.rgb[p + c] = same ? static_cast<uint8_t>(actual.rgb[p + c] / 4)
                                  : static_cast<uint8_t>(c == 1 ? 0 : 255);
        }
    }
    return out;
}

}  // namespace

RgbImage RegionToRgb(const PixelRegion& region) {
    RgbImage image{region.width, region.height, {}};
    image.rgb.reserve(static_cast<size_t>(region.width) * region.height * 3);
    for (int y = 0; y < region.height; ++y) {
        for (int x = 0; x < region.width; ++x) {
            // Rows are stepped by the pitch of the whole picture, not by the region's width: with
            // pitch 640, top 2 and left 10 the first pixel is at 1290.
            const uint16_t c = region.pixels[static_cast<size_t>(region.top + y) * region.pitch +
                                             static_cast<size_t>(region.left + x)];
            if (region.is565) {
                image.rgb.insert(image.rgb.end(),
                                 {Scale5(c >> 11), Scale6((c >> 5) & 63), Scale5(c & 31)});
            } else {
                // Bit 15 has no colour in 5-5-5 and is masked off, so 0x7C00 and 0xFC00 both give
                // pure red.
                image.rgb.insert(image.rgb.end(),
                                 {Scale5((c >> 10) & 31), Scale5((c >> 5) & 31), Scale5(c & 31)});
            }
        }
    }
    return image;
}

::testing::AssertionResult MatchesReference(const PixelRegion& region,
                                            const std::filesystem::path& referenceDir,
                                            const std::filesystem::path& outputDir,
                                            const std::string& name) {
    const RgbImage actual = RegionToRgb(region);
    const std::filesystem::path reference = referenceDir / (name + ".png");
    if (RewriteAsked()) {
        if (!WritePng(reference, actual)) {
            return ::testing::AssertionFailure() << "cannot write " << reference;
        }
        return ::testing::AssertionSuccess();
    }
    const std::optional<RgbImage> expected = ReadPng(reference);
    if (expected && CountDifferingPixels(actual, *expected, 0) == 0) {
        return ::testing::AssertionSuccess();
    }
    std::filesystem::create_directories(outputDir);
    const std::filesystem::path seen = outputDir / (name + ".actual.png");
    const std::filesystem::path diff = outputDir / (name + ".diff.png");
    WritePng(seen, actual);
    if (expected) {
        WritePng(diff, Difference(actual, *expected));
        return ::testing::AssertionFailure()
               << CountDifferingPixels(actual, *expected, 0) << " pixels differ from " << reference
               << "; see " << seen << " and " << diff;
    }
    return ::testing::AssertionFailure()
           << "no reference " << reference << " (QM_REWRITE_REFERENCES=1 writes it); see " << seen;
}

}  // namespace testkit
