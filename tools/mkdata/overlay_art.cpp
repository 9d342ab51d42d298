/*
 * Paints the radar frames and pointer arrows pixel by pixel on a Canvas and builds the radar's
 * colour table. Pictures go through AddCanvas, which turns a finished canvas into a gump under its
 * id, and pixels that no test accepts stay 0 and so transparent. The colour table takes no canvas:
 * it asks the ground painter for land and StaticColour for statics, then hands the whole list to
 * the writer.
 */
#include "tools/mkdata/overlay_art.h"

#include <cmath>
#include <cstdlib>

#include "testkit/gump_art_writer.h"
#include "testkit/radarcol_writer.h"
#include "tools/mkdata/land.h"
#include "tools/mkdata/paint.h"
#include "tools/mkdata/statics.h"

namespace mkdata {
namespace {

// One step above 0 in each 5-5-5 channel, so it looks black without being transparent. Pack
// returns this same value for black.
constexpr uint16_t kMapArea = 0x0421;

// The size is passed twice, in the pixels and in the extra word, and both must come from the same
// canvas.
void AddCanvas(testkit::IndexedFileWriter& gumps, uint32_t id, const Canvas& c) {
    auto art = testkit::GumpArtFromPixels(c.Width(), c.Height(),
                                          [&c](int x, int y) { return c.At(x, y); });
    gumps.Add(id, testkit::WriteGumpArt(art),
              static_cast<int32_t>(testkit::GumpArtExtra(static_cast<uint32_t>(c.Width()),
                                                         static_cast<uint32_t>(c.Height()))));
}

// A square stone frame around a diamond map area, transparent outside the frame's diamond.
Canvas RadarFrame(int size) {
    Canvas c(size, size);
    const int half = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance counted along the axes gives a diamond. At size 180, half is 90: d below 84
            // is map area, 84 to 89 is stone, and 90 or more stays transparent.
            const int d = std::abs(x - half) + std::abs(y - half);
            if (d < half - 6) {
                c.Set(x, y, kMapArea);
            } else if (d < half) {
                // Runs from 0 at the inner edge to 5/6 on the outermost ring, light stone to dark.
                const float t = static_cast<float>(d - (half - 6)) / 6.0f;
                c.Set(x, y, Pack(Mix({150, 140, 120}, {70, 62, 52}, t)));
            }
        }
    }
    return c;
}

// An arrow 24 x 24 pointing in one of eight directions (0 up, clockwise), its shaft and head.
Canvas Arrow(int direction) {
    Canvas c(24, 24);
    const float angle = static_cast<float>(direction) * 3.14159265f / 4.0f;
    // y grows downward, so the cosine is negated to make 0 point up; direction 2 gives dx 1, dy 0,
    // pointing right.
    const float dx = std::sin(angle), dy = -std::cos(angle);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // 11.5 is the middle of 24 pixels, between 11 and 12, which keeps opposite arrows
            // symmetrical.
            const float px = static_cast<float>(x) - 11.5f, py = static_cast<float>(y) - 11.5f;
            const float along = px * dx + py * dy;
            const float across = std::abs(px * -dy + py * dx);
            // The head narrows from almost 8 pixels each side at along 1 to nothing at 11.
            const bool head = along > 1.0f && along < 11.0f && across < (11.0f - along) * 0.8f;
            const bool shaft = along >= -10.0f && along <= 1.0f && across < 2.2f;
            if (head || shaft) {
                c.Set(x, y, Pack(head ? Rgb{230, 200, 60} : Rgb{200, 170, 50}));
            }
        }
    }
    return c;
}

uint16_t StaticColour(uint32_t graphic) {
    using namespace item;
    switch (graphic) {
        case kTreeTrunk:
        case kPineTrunk:
            return Pack({96, 70, 40});
        case kTreeCanopy:
        case kPineCanopy:
        case kBush:
            return Pack({40, 110, 40});
        case kBoulder:
        case kStoneWallX:
        case kStoneWallY:
        case kStonePost:
        case kStoneFloor:
        case kTower:
        case kTowerTop:
            return Pack({140, 136, 128});
        case kWoodWallX:
        case kWoodWallY:
        case kWoodPost:
        case kWoodFloor:
        case kDoorX:
        case kDoorY:
        case kStairs:
        case kSign:
            return Pack({150, 100, 56});
        case kRoofSouth:
        case kRoofEast:
        case kRoofFlat:
            return Pack({150, 60, 44});
        default:
            return Pack({180, 160, 120});
    }
}

}  // namespace

void AddOverlayGumps(testkit::IndexedFileWriter& gumps) {
    AddCanvas(gumps, 5010, RadarFrame(180));
    AddCanvas(gumps, 5011, RadarFrame(300));
    for (int d = 0; d < 8; ++d) {
        AddCanvas(gumps, 4500 + static_cast<uint32_t>(d), Arrow(d));
    }
}

std::vector<uint8_t> RadarColourBytes() {
    // The loops below fill the first 0x8000 entries; the rest keep this 0.
    std::vector<uint16_t> colours(testkit::kRadarColourEntries, 0);
    for (uint32_t id = 0; id < 0x4000; ++id) {
        // Sampling each id at the same point leaves the ground kind as the one thing that varies
        // the colour.
        colours[id] = GroundColour(GroundOfTile(static_cast<uint16_t>(id)), 7.0f, 7.0f);
    }
    for (uint32_t graphic = 0; graphic < 0x4000; ++graphic) {
        colours[0x4000 + graphic] = StaticColour(graphic);
    }
    return testkit::WriteRadarColours(colours);
}

}  // namespace mkdata
