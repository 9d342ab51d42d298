// The opaque bounds of a picture: right and bottom inclusive; the whole picture when nothing is
// set or the pixels do not cover it.
#include "gfx/draw/opaque_bounds.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct BoundsCase {
    const char* name;
    std::vector<uint16_t> pixels;
    int32_t width, height;
    Rect expected;
};

TEST(OpaqueBounds, CoverTheSetPixelsOrTheWholePicture) {
    const BoundsCase cases[] = {
        {"nothing set", std::vector<uint16_t>(12, 0), 4, 3, {0, 0, 3, 2}},
        {"pixels missing", std::vector<uint16_t>(11, 1), 4, 3, {0, 0, 3, 2}},
        {"one pixel", {0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0}, 4, 3, {2, 1, 2, 1}},
        {"opposite corners", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, 4, 3, {0, 0, 3, 2}},
        {"one column", {0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}, 4, 3, {1, 0, 1, 2}},
    };
    for (const BoundsCase& c : cases) {
        const Rect r = GetOpaqueBounds(c.pixels, c.width, c.height);
        EXPECT_EQ(r.left, c.expected.left) << c.name;
        EXPECT_EQ(r.top, c.expected.top) << c.name;
        EXPECT_EQ(r.right, c.expected.right) << c.name;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.name;
    }
}

}  // namespace
