/*
 * Makes what the course map needs: the map item with its tile data, the window's pictures and a
 * file that marks land against water. The pictures are painted on canvases and passed to the art
 * and gump writers. The density file takes a separate path: CourseDensityBytes samples the demo
 * island across the world and encodes the marks, and WriteCourseDensityFile saves them. The island
 * is the same one the facet is written from, so the map's coasts follow the demo land.
 */
#include "tools/mkdata/course_map.h"

#include <cmath>
#include <fstream>

#include "testkit/art_writer.h"
#include "testkit/course_density_writer.h"
#include "testkit/gump_art_writer.h"
#include "tools/mkdata/island.h"
#include "tools/mkdata/land.h"
#include "tools/mkdata/paint.h"

namespace mkdata {
namespace {

constexpr uint32_t kMapFlag = 0x100000;
// The density size is these divided by the step; at step 2 that is 2560 x 2048 pixels.
constexpr uint32_t kWorldWidth = 5120, kWorldHeight = 4096;
// The file keeps a pixel for every other tile: a quarter of the size, the same look.
constexpr uint32_t kDensityStep = 2;

void AddCanvas(testkit::IndexedFileWriter& gumps, uint32_t id, const Canvas& c) {
    auto art = testkit::GumpArtFromPixels(c.Width(), c.Height(),
                                          [&c](int x, int y) { return c.At(x, y); });
    gumps.Add(id, testkit::WriteGumpArt(art),
              static_cast<int32_t>(testkit::GumpArtExtra(static_cast<uint32_t>(c.Width()),
                                                         static_cast<uint32_t>(c.Height()))));
}

// A rolled-out parchment map with a red course drawn on it.
Canvas MapItemPicture() {
    Canvas c(26, 18);
    c.FillRect(1, 3, 24, 12, Pack({220, 200, 150}));
    c.FillRect(0, 2, 2, 14, Pack({170, 140, 90}));
    c.FillRect(24, 2, 2, 14, Pack({170, 140, 90}));
    for (int x = 4; x < 22; ++x) {
        // A zigzag with a period of six columns: from x = 6 the offsets run 0, 1, 2, 2, 1, 0, so
        // the course stays on rows 8 to 10.
        c.Set(x, 8 + (x % 6 < 3 ? x % 3 : 2 - x % 3), Pack({180, 40, 30}));
    }
    return c;
}

// Frame piece 0..8 (corners, edges, centre) of dark wood around a parchment centre.
Canvas FramePiece(int piece) {
    Canvas c(12, 12);
    const Rgb wood{90, 60, 34}, light{150, 110, 70}, parchment{214, 196, 150};
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Shifting x by 12 for each piece takes the grain from a different stretch of the
            // noise, so the pieces don't all repeat one pattern.
            const float grain =
                Fractal(static_cast<float>(x + piece * 12), static_cast<float>(y), 5.0f, 11u);
            c.Set(x, y,
                  Pack(piece == 4 ? Scale(parchment, 0.9f + 0.1f * grain)
                                  : Mix(wood, light, grain * 0.6f)));
        }
    }
    return c;
}

// An eight-pointed compass rose.
Canvas CompassRose() {
    Canvas c(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // The centre of 32 pixels lies between columns 15 and 16, hence 15.5; a whole number
            // would make the rose lopsided.
            const float dx = static_cast<float>(x) - 15.5f, dy = static_cast<float>(y) - 15.5f;
            const float ax = std::abs(dx), ay = std::abs(dy);
            // The long points narrow as they leave the centre. Half a pixel off the axis, a point
            // 13.5 out is still inside (0.5 < 0.57), while one 14.5 out is not (0.5 > 0.39).
            const bool main = (ax < 3.0f - ay * 0.18f) || (ay < 3.0f - ax * 0.18f);
            const bool diagonal = std::abs(ax - ay) < 2.0f - (ax + ay) * 0.09f;
            // On the exact diagonal the limit of 14 ends the short points at 6.5 pixels each way.
            // The ring of radius 9 is drawn only where no point covers it.
            if ((main && ax + ay < 16.0f) || (diagonal && ax + ay < 14.0f)) {
                // Rows above the centre have a negative dy, so only the point facing up is red.
                c.Set(x, y, Pack(dy < 0 && ax < 3 ? Rgb{180, 40, 30} : Rgb{60, 50, 40}));
            } else if (std::abs(std::sqrt(dx * dx + dy * dy) - 9.0f) < 0.8f) {
                c.Set(x, y, Pack({60, 50, 40}));
            }
        }
    }
    return c;
}

// A round red pin with a dark rim.
Canvas Pin() {
    Canvas c(9, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            // Squared distance from the middle pixel, which needs no root. Up to 2 is the 3 x 3
            // highlight, 4 to 9 the red body and 10 to 16 the rim; the corner (0, 0) has 32 and
            // stays unpainted.
            const int d = (x - 4) * (x - 4) + (y - 4) * (y - 4);
            if (d <= 16) {
                c.Set(x, y,
                      Pack(d >= 10  ? Rgb{70, 10, 10}
                           : d <= 2 ? Rgb{250, 160, 150}
                                    : Rgb{210, 40, 30}));
            }
        }
    }
    return c;
}

// The width follows the label with 6 pixels on either side, so the "Edit" and "Editing" pictures
// differ in width.
Canvas Button(const char* label, bool lit) {
    const int w = Canvas::TextWidth(label, 1) + 12;
    Canvas c(w, 16, Pack(lit ? Rgb{190, 150, 60} : Rgb{110, 80, 50}));
    c.Bevel(0, 0, w, 16, 2, Pack({220, 190, 120}), Pack({50, 34, 20}));
    c.Text(6, 4, label, 1, Pack(lit ? Rgb{40, 20, 0} : Rgb{240, 220, 170}));
    return c;
}

}  // namespace

void AddCourseMapArt(testkit::IndexedFileWriter& art) {
    const Canvas c = MapItemPicture();
    // The art entry is offset by 0x4000 past the land tiles, here 0x54EB; the tile record below
    // uses the graphic itself.
    art.Add(0x4000u + kCourseMapGraphic, testkit::WriteStaticArt(testkit::StaticArtFromPixels(
                                             c.Width(), c.Height(), c.Pixels())));
}

void AddCourseMapTileData(testkit::TiledataWriter& tiles) {
    testkit::ItemTileSpec spec;
    spec.flags = kMapFlag;
    spec.weight = 1;
    spec.height = 1;
    spec.name = "map";
    tiles.Item(kCourseMapGraphic, spec);
}

void AddCourseMapGumps(testkit::IndexedFileWriter& gumps) {
    // Pieces are numbered row by row, so 5174 is the parchment centre and the eight around it are
    // wood.
    for (int piece = 0; piece < 9; ++piece) {
        AddCanvas(gumps, 5170u + static_cast<uint32_t>(piece), FramePiece(piece));
    }
    AddCanvas(gumps, 5021, CompassRose());
    AddCanvas(gumps, 5020, Pin());
    AddCanvas(gumps, 5016, Button("Edit", false));
    AddCanvas(gumps, 5017, Button("Editing", true));
    AddCanvas(gumps, 5018, Button("Clear", false));
}

// The step must not be zero, as it divides the world size. Each pixel takes the one tile at the
// top left of its square, without averaging: at step 2 pixel (100, 50) reads tile (200, 100), and
// a one-tile feature at odd coordinates is missed.
std::vector<uint8_t> CourseDensityBytes(uint32_t step) {
    const Island& island = DemoIsland();
    const uint32_t w = kWorldWidth / step, h = kWorldHeight / step;
    std::vector<uint8_t> marks(size_t{w} * h);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x) {
            const uint16_t tile = island.At(x * step, y * step).tile;
            // Marks are stored row by row. Water gives 0 and every other ground 1, so a new kind
            // of ground counts as land.
            marks[size_t{y} * w + x] = GroundOfTile(tile) == Ground::Water ? 0 : 1;
        }
    }
    return testkit::WriteCourseDensity(w, h, marks);
}

// The directory has to exist already, since opening a stream doesn't create it;
// WriteDemoDataDirectory makes it first. Binary mode keeps the bytes from newline translation, and
// the temporary stream closes at the end of the statement.
void WriteCourseDensityFile(const std::filesystem::path& dir) {
    const std::vector<uint8_t> bytes = CourseDensityBytes(kDensityStep);
    std::ofstream(dir / "mdezerap.rle", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

}  // namespace mkdata
