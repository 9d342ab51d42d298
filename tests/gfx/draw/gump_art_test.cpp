#include "gfx/draw/gump_art.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/report/report.h"
#include "app/settings/settings.h"
#include "testkit/gump_art_writer.h"
#include "testkit/report_sink.h"
#include "tests/gfx/draw/gfx_state.h"

namespace {

// A destination in memory that starts out filled with a marker colour.
struct Canvas {
    static constexpr uint16_t kUntouched = 0x7777;
    int width, height;
    std::vector<uint16_t> pixels;
    Canvas(int w, int h) : width(w), height(h), pixels(size_t(w) * h, kUntouched) {}
    PixelBuffer Buffer() { return {pixels.data(), width, height}; }
    uint16_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    // The smallest rectangle holding every changed pixel, and how many changed.
    Rect Touched(int* count = nullptr) const {
        Rect r{width, height, 0, 0};
        int n = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (At(x, y) == kUntouched)
                    continue;
                ++n;
                r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
                     std::max(r.bottom, y + 1)};
            }
        }
        if (count)
            *count = n;
        return r;
    }
};

struct Image {
    std::vector<uint8_t> bytes;
    GumpArtImage view;
};

// Pixel (x, y) of the image is x + 1 in row-major colour order: (y << 10) | (x + 1).
Image CodedImage(int w, int h) {
    Image img;
    img.bytes = testkit::WriteGumpArt(testkit::GumpArtFromPixels(
        w, h, [](int x, int y) { return uint16_t((y << 10) | (x + 1)); }));
    img.view = {img.bytes, testkit::GumpArtExtra(w, h)};
    return img;
}

Image FromArt(const testkit::GumpArt& art) {
    Image img;
    img.bytes = testkit::WriteGumpArt(art);
    img.view = {img.bytes, testkit::GumpArtExtra(art.width, art.height)};
    return img;
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

using GumpArtTest = GfxStateTest;

}  // namespace

TEST_F(GumpArtTest, ClipsToTheDestinationAndTheRectangle) {
    {
        Image img = CodedImage(300, 4);
        Canvas c(640, 8);
        DrawGump(PixelOp::CopyPixels, img.view, -10, 2, c.Buffer());
        EXPECT_TRUE(SameRect(c.Touched(), {0, 2, 290, 6}));
        EXPECT_EQ(c.At(0, 2), 11);  // from image column 10
        EXPECT_EQ(c.At(289, 5), (3 << 10) | 300);
    }
    {
        Image img = CodedImage(100, 3);
        Canvas c(64, 8);
        DrawGump(PixelOp::CopyPixels, img.view, -5, 6, c.Buffer());  // cut left, right, bottom
        EXPECT_TRUE(SameRect(c.Touched(), {0, 6, 64, 8}));
    }
    {
        Image img = CodedImage(100, 100);
        Canvas c(300, 300);
        DrawGumpClipped(PixelOp::CopyPixels, img.view, {100, 100, 200, 200}, 150, 150, c.Buffer());
        EXPECT_TRUE(SameRect(c.Touched(), {150, 150, 200, 200}));
        // A clip reaching past the destination is cut to it first.
        Canvas small(120, 120);
        DrawGumpClipped(PixelOp::CopyPixels, img.view, {-50, -50, 500, 500}, 60, -20,
                        small.Buffer());
        EXPECT_TRUE(SameRect(small.Touched(), {60, 0, 120, 80}));
        EXPECT_EQ(small.At(60, 0), (20 << 10) | 1);
    }
    {
        // Positions at the ends of the int range (they can come from a server) draw nothing,
        // without overflowing on the way.
        Image img = CodedImage(100, 100);
        Canvas c(64, 64);
        const int32_t ends[][2] = {{INT32_MAX, 0},
                                   {0, INT32_MAX},
                                   {INT32_MAX - 50, INT32_MAX - 50},
                                   {INT32_MIN, 0},
                                   {0, INT32_MIN}};
        for (const auto& at : ends)
            DrawGump(PixelOp::CopyPixels, img.view, at[0], at[1], c.Buffer());
        int changed = 0;
        c.Touched(&changed);
        EXPECT_EQ(changed, 0);
    }
}

TEST_F(GumpArtTest, SkipsEmptyRunsAndConvertsOnlyOpaquePixelsIn565) {
    // 4x3: a transparent run, a zero-count run and a bit-15-count run that cover nothing.
    testkit::GumpArt art{4, 3, {}};
    art.rows = {{{0x7C00, 1}, {0, 2}, {0x1234, 0}, {0x03E0, 0x8005}, {0x001F, 1}},
                {{0x03E0, 4}},
                {{0x7FFF, 4}}};
    Image img = FromArt(art);
    Canvas c(4, 3);
    DrawGump(PixelOp::CopyPixels, img.view, 0, 0, c.Buffer());
    EXPECT_EQ(c.pixels, (std::vector<uint16_t>{0x7C00, 0, 0, 0x001F, 0x03E0, 0x03E0, 0x03E0, 0x03E0,
                                               0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF}));

    g_Use565 = 1;
    Canvas d(4, 3);
    DrawGump(PixelOp::CopyPixelsTransparent, img.view, 0, 0, d.Buffer());
    g_Use565 = 0;
    EXPECT_EQ(d.At(0, 0), 0xF800);
    EXPECT_EQ(d.At(1, 0), Canvas::kUntouched);  // transparent: neither written nor converted
    EXPECT_EQ(d.At(0, 1), 0x07C0);
    EXPECT_EQ(d.At(3, 2), 0xFFDF);
}

TEST_F(GumpArtTest, PixelHitReadsRunsWithinTheImage) {
    testkit::GumpArt art{4, 1, {{{0x7C00, 2}, {0, 1}, {0x001F, 1}}}};
    Image img = FromArt(art);
    struct Case {
        int x, y;
        uint16_t expected;
    } cases[] = {{0, 0, 0x7C00}, {1, 0, 0x7C00}, {2, 0, 0}, {3, 0, 0x001F},
                 {4, 0, 0},      {-1, 0, 0},     {0, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GumpPixelHit(img.view, c.x, c.y), c.expected) << c.x;
    g_Use565 = 1;
    EXPECT_EQ(GumpPixelHit(img.view, 0, 0), 0xF800);
    g_Use565 = 0;
    EXPECT_EQ(GumpPixelHit({}, 0, 0), 0);
}

TEST_F(GumpArtTest, RotationsTurnTheImage) {
    Image img = CodedImage(30, 10);
    auto src = [](int x, int y) { return uint16_t((y << 10) | (x + 1)); };
    struct Case {
        int orientation;
        int w, h;
        int dx, dy;  // where source pixel (29, 0), the top-right, lands
    } cases[] = {{0, 30, 10, 29, 0}, {1, 10, 30, 0, 0}, {2, 30, 10, 0, 9}, {3, 10, 30, 9, 29}};
    for (const Case& c : cases) {
        Canvas canvas(40, 40);
        DrawGumpRotated(PixelOp::CopyPixels, img.view, {0, 0, 40, 40}, 2, 3, canvas.Buffer(),
                        c.orientation);
        EXPECT_TRUE(SameRect(canvas.Touched(), {2, 3, 2 + c.w, 3 + c.h})) << c.orientation;
        EXPECT_EQ(canvas.At(2 + c.dx, 3 + c.dy), src(29, 0) | 0x8000) << c.orientation;
    }
    // A clip that cuts a turned image is never written outside.
    Canvas canvas(40, 40);
    DrawGumpRotated(PixelOp::CopyPixels, img.view, {5, 5, 9, 12}, 2, 3, canvas.Buffer(), 1);
    int count = 0;
    EXPECT_TRUE(SameRect(canvas.Touched(&count), {5, 5, 9, 12}));
    EXPECT_EQ(count, 4 * 7);
    EXPECT_EQ(canvas.At(5, 5), src(27, 3) | 0x8000);

    std::vector<uint16_t> pixels(6);
    for (int i = 0; i < 6; ++i)
        pixels[i] = uint16_t(i + 1);  // 3x2: 1 2 3 / 4 5 6
    Canvas plain(4, 4);
    BlitBufferRotated(PixelOp::CopyPixels, {pixels, 3, 2}, {0, 0, 4, 4}, 0, 0, plain.Buffer(), 3);
    EXPECT_EQ(plain.At(0, 0), 4);
    EXPECT_EQ(plain.At(1, 0), 1);
    EXPECT_EQ(plain.At(0, 2), 6);
}

TEST_F(GumpArtTest, PlainPicturesClipOnAllEdges) {
    std::vector<uint16_t> pixels(16);
    for (int i = 0; i < 16; ++i)
        pixels[i] = uint16_t(i + 1);
    Canvas c(6, 6);
    BlitRows(PixelOp::CopyPixels, {pixels, 4, 4}, -2, -1, c.Buffer());
    EXPECT_TRUE(SameRect(c.Touched(), {0, 0, 2, 3}));
    EXPECT_EQ(c.At(0, 0), 7);
    Canvas d(6, 6);
    BlitBufferClipped(PixelOp::CopyPixels, {pixels, 4, 4}, {3, 3, 10, 10}, 2, 2, d.Buffer());
    EXPECT_TRUE(SameRect(d.Touched(), {3, 3, 6, 6}));
    Canvas e(6, 6);
    BlitRows(PixelOp::CopyPixels, {std::span(pixels).first(15), 4, 4}, 0, 0, e.Buffer());
    EXPECT_TRUE(e.Touched().IsEmpty());  // too few pixels for the size given
}

TEST_F(GumpArtTest, DamagedAndOversizedImagesStayInBounds) {
    testkit::ReportSink reports;
    ShutdownReportLog();
    // Row 1's offset points past the entry; row 2's runs cover more than the width, and row 3,
    // the last, less (rows have no end marker, so only the end of the entry stops it).
    testkit::GumpArt art{4, 4, {{{0x11, 4}}, {{0x22, 4}}, {{0x44, 9}, {0x55, 3}}, {{0x33, 2}}}};
    Image img = FromArt(art);
    img.bytes[4] = 0xF0;
    img.view.data = img.bytes;
    Canvas c(8, 8);
    DrawGump(PixelOp::CopyPixels, img.view, 0, 0, c.Buffer());
    EXPECT_EQ(c.At(3, 0), 0x11);
    EXPECT_EQ(c.At(0, 1), Canvas::kUntouched);  // absent row
    EXPECT_EQ(c.At(3, 2), 0x44);
    EXPECT_EQ(c.At(4, 2), Canvas::kUntouched);
    EXPECT_EQ(c.At(1, 3), 0x33);
    EXPECT_EQ(c.At(2, 3), 0);  // uncovered
    EXPECT_EQ(GumpPixelHit(img.view, 0, 1), 0);

    // A height larger than the row table, and a cut entry, read nothing outside.
    Image tall = img;
    tall.view.extra = testkit::GumpArtExtra(4, 400);
    tall.view.data = std::span(tall.bytes).first(tall.bytes.size() - 2);
    Canvas t(8, 8);
    DrawGump(PixelOp::CopyPixels, tall.view, 0, 0, t.Buffer());
    EXPECT_EQ(t.At(0, 2), 0x44);
    EXPECT_EQ(t.At(0, 3), 0);  // its only run is cut off
    EXPECT_EQ(t.At(0, 4), Canvas::kUntouched);

    Image wide = CodedImage(1100, 2);
    Canvas w(1200, 2);
    DrawGump(PixelOp::CopyPixels, wide.view, 0, 0, w.Buffer());
    EXPECT_TRUE(SameRect(w.Touched(), {0, 0, 1024, 2}));
    EXPECT_EQ(GumpPixelHit(wide.view, 1050, 1), (1 << 10) | 1051);  // hit tests see every column

    // The damage is told, once however often it is met.
    ASSERT_EQ(reports.Boxes().size(), 1u);
    EXPECT_EQ(reports.Boxes()[0].title, "File Error");
    EXPECT_NE(reports.Boxes()[0].text.find("gumpart.mul"), std::string::npos);
}

TEST_F(GumpArtTest, TilingAClipCoversItSeamlesslyAndNothingElse) {
    // A 7x5 tile stepped over a clip that no multiple of its size fits, as frame painters do.
    Image tile = CodedImage(7, 5);
    Canvas c(40, 30);
    const Rect clip{3, 2, 33, 24};
    for (int y = 0; y < 30; y += 5) {
        for (int x = 0; x < 40; x += 7)
            DrawGumpClipped(PixelOp::CopyPixels, tile.view, clip, x, y, c.Buffer());
    }
    int count = 0;
    EXPECT_TRUE(SameRect(c.Touched(&count), clip));
    EXPECT_EQ(count, 30 * 22);
    for (int y = clip.top; y < clip.bottom; ++y) {
        for (int x = clip.left; x < clip.right; ++x) {
            ASSERT_EQ(c.At(x, y), ((y % 5) << 10) | (x % 7 + 1)) << x << "," << y;
        }
    }
}
