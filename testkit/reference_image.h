// Rendering checks against small reference pictures kept beside a test: a region of a 16-bit
// picture (5-5-5, or 5-6-5 when the display runs so) is turned into RGB and compared pixel for
// pixel with a PNG. When they differ, the actual picture and a difference picture (the changed
// pixels in magenta over a darkened copy) are written into the output folder. The reference is
// written instead of compared only when QM_REWRITE_REFERENCES=1 is set.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "testkit/png_image.h"

namespace testkit {

struct PixelRegion {
    const uint16_t* pixels = nullptr;
    int pitch = 0;  // pixels per row
    int left = 0, top = 0, width = 0, height = 0;
    bool is565 = false;
};

RgbImage RegionToRgb(const PixelRegion& region);

// Compares with `<referenceDir>/<name>.png`; failures name the files written into `outputDir`.
::testing::AssertionResult MatchesReference(const PixelRegion& region,
                                            const std::filesystem::path& referenceDir,
                                            const std::filesystem::path& outputDir,
                                            const std::string& name);

}  // namespace testkit
