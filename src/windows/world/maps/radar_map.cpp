// The radar's map: land, statics and world items around the player into the half-size map,
// then spread as a diamond into the map-area pixels of the picture.
#include <algorithm>
#include <cstdlib>

#include "app/data/byte_reader.h"
#include "app/data/def_remap.h"
#include "app/settings/settings.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/hues.h"
#include "gfx/world/item_drawing.h"
#include "gfx/world/lighting.h"
#include "gfx/world/seasons.h"
#include "gump/core/frame_changes.h"
#include "windows/world/maps/radar_gump.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/terrain/land_heights.h"
#include "world/terrain/terrain_view.h"

namespace {

// Static blocks are drawn only on the player's side of this column: a player at or past wrapWidth
// sees blocks from x 5120 on, the others see those below it.
constexpr int32_t kFarSideX = 5120;
// Lies above every value StoredHeight returns, so a cell holding it refuses all later PlotCell
// calls.
constexpr uint8_t kCoveredHeight = 255;
constexpr uint8_t kHighestHeight = 254;
constexpr int32_t kBrightFactor = 1280;

// Shifts a signed height into a byte so heights compare as unsigned: -128 becomes 0, 0 becomes
// 128, and 126 or more becomes 254. The clamp stops at 254 because 255 is kept for canopies.
uint8_t StoredHeight(int32_t z) {
    return static_cast<uint8_t>(std::clamp(z + 128, 0, int32_t{kHighestHeight}));
}

bool IsUnshadedLand(uint32_t id) {
    return (id >= 168 && id <= 171) || id == 310 || id == 311 || (id >= 500 && id <= 503);
}

// Division by 8 rounded down, where plain C++ division rounds towards zero: -1 and -8 give -1, -9
// gives -2. A view starting left of the map thus gets the right block number.
int32_t Floor8(int32_t v) {
    return v >= 0 ? v / 8 : -((7 - v) / 8);
}

// The % operator keeps the sign of v, so a negative remainder is lifted by one size: -1 becomes
// size - 1. The size must not be zero.
int32_t Wrap(int32_t v, int32_t size) {
    v %= size;
    return v < 0 ? v + size : v;
}

// Land heights as the slope test reads them (coordinates folded into the map), with the last
// block kept: a rebuild reads each block once instead of once for every corner of every cell.
class LandHeights {
public:
    explicit LandHeights(const TerrainView& view)
        : width_(view.mapWidth), height_(view.mapHeight), blocksDown_(view.mapHeight / 8) {}
    // The 3 bytes of the cell (u16 id, i8 z), or null when its block is missing.
    const uint8_t* Cell(int32_t x, int32_t y) {
        // An empty map would make Wrap divide by zero.
        if (width_ <= 0 || height_ <= 0) {
            return nullptr;
        }
        x = Wrap(x, width_);
        y = Wrap(y, height_);
        // Blocks are numbered down each column first, so one step in x skips blocksDown_ blocks.
        const int32_t block = x / 8 * blocksDown_ + y / 8;
        // The pointer is kept even when it is null, so a missing block is not asked for again at
        // each of its cells. The starting -1 matches no real block.
        if (block != lastBlock_) {
            lastBlock_ = block;
            bytes_ = GetMapBlock(block);
        }
        // A block is a 4-byte header and 64 cells of 3 bytes, row by row: x % 8 = 3 and y % 8 = 2
        // give cell 19, at byte 61.
        return bytes_ ? bytes_ + 4 + ((y % 8) * 8 + x % 8) * 3 : nullptr;
    }
    int32_t Z(int32_t x, int32_t y) {
        const uint8_t* cell = Cell(x, y);
        return cell ? static_cast<int8_t>(cell[2]) : 0;
    }
    // Reads the cell's corner and its three neighbours to the right and below. The steepness adds
    // the height differences along both diagonals: d = 0, e = 4, f = 1, g = 3 give 4 + 2 = 6.
    int32_t Slope(int32_t x, int32_t y, int32_t& steepness) {
        const int32_t d = Z(x, y), e = Z(x + 1, y + 1), f = Z(x, y + 1), g = Z(x + 1, y);
        steepness = std::abs(e - d) + std::abs(f - g);
        return ClassifyLandSlope(d, e, f, g, 2);
    }

private:
    int32_t width_, height_, blocksDown_;
    int32_t lastBlock_ = -1;
    const uint8_t* bytes_ = nullptr;
};

uint32_t RemapArt(uint32_t graphic) {
    const CDefRemapTable& art = GetDefRemapSet().art;
    return art.Contains(graphic) ? art.Lookup(graphic, 0) : graphic;
}

}  // namespace

// The graphic must be below kRadarColourCount - kRadarItemBase, which both callers check first. A
// hue counts from 1; the top five bits of the 15-bit colour then pick one of the hue's 32 shades,
// which replaces the colour whole.
uint16_t CRadarGump::GraphicColour(uint32_t graphic, uint16_t hue) const {
    uint16_t colour = colours[kRadarItemBase + graphic] & 0x7FFF;
    if (hue != 0) {
        colour = GetHueEntry(hue - 1).colours[(colour >> 10) & 31] & 0x7FFF;
    }
    return FixRadarColour(colour);
}

bool CRadarGump::PlotCell(int32_t u, int32_t v, int32_t z, uint16_t colour) {
    if (u < 0 || v < 0 || u >= halfWidth || v >= halfHeight) {
        return false;
    }
    uint8_t& stored = heights[static_cast<size_t>(v) * halfWidth + u];
    const uint8_t h = StoredHeight(z);
    // Only a lower height loses. On a tie the later call wins, so a static covers land of its own
    // height and a world item covers both.
    if (h < stored) {
        return false;
    }
    stored = h;
    frames[0].Row(v)[u] = colour;
    return true;
}

void CRadarGump::Rebuild() {
    const int32_t px = g_Player ? g_Player->x : 0;
    const int32_t py = g_Player ? g_Player->y : 0;
    const int32_t overall = GetOverallLight();
    const int32_t personal = GetWorldLightLevel();
    const int32_t facet = CurrentFacet;
    if (!forceRebuild && px == lastX && py == lastY && overall == lastLight &&
        personal == lastPersonal && facet == lastFacet) {
        return;
    }
    // Stored before any drawing because DrawLand and DrawStatics read lastX to tell which side of
    // the map the player is on.
    lastX = px;
    lastY = py;
    lastLight = overall;
    lastPersonal = personal;
    lastFacet = facet;
    forceRebuild = false;
    ++rebuilds;
    NoteGumpChange();
    if (halfWidth <= 0 || halfHeight <= 0) {
        return;
    }

    // Puts the player's cell in the middle of the map: with halfWidth 100 and px 1000 the first
    // column is 950 and the player stands in column 50.
    const int32_t x0 = px - halfWidth / 2, y0 = py - halfHeight / 2;
    std::fill(heights.begin(), heights.end(), uint8_t{0});
    frames[0].Clear();
    const int32_t level = RadarLightLevel(overall, personal, g_Player && g_Player->IsDead());
    // Land goes first because it writes each cell without a height test. Statics and items then
    // compete with the heights it left.
    DrawLand(x0, y0, level);
    DrawStatics(x0, y0, level);
    DrawWorldItems(x0, y0, level);
    Compose();
    // Set after Compose, which zeroes the count. A value far beyond kRadarBlinkEvery makes the dot
    // due at once on the fresh picture.
    blinkCount = 100;
    BlinkPlayerDot();
}

void CRadarGump::DrawLand(int32_t x0, int32_t y0, int32_t level) {
    const RadarLighting light(level, g_Use565);
    const TerrainView& view = GetTerrainView();
    // A player left of wrapWidth sees land that folds round at the edges. Beyond it nothing folds,
    // and cells outside the strip from wrapWidth to mapWidth are void.
    const bool wraps = lastX < view.wrapWidth && view.wrapWidth > 0 && view.wrapHeight > 0;
    const uint16_t voidColour = mapArea;
    LandHeights land(view);
    for (int32_t v = 0; v < halfHeight; ++v) {
        uint16_t* row = frames[0].Row(v);
        for (int32_t u = 0; u < halfWidth; ++u) {
            int32_t cx = x0 + u, cy = y0 + v;
            bool real = true;
            if (wraps) {
                cx = Wrap(cx, view.wrapWidth);
                cy = Wrap(cy, view.wrapHeight);
            } else {
                real = cx >= view.wrapWidth && cx < view.mapWidth && cy >= 0 && cy < view.mapHeight;
            }
            uint32_t id = 0;
            int32_t z = 0;
            if (real) {
                if (const uint8_t* cell = land.Cell(cx, cy)) {
                    id = static_cast<uint32_t>(cell[0] | (cell[1] << 8));
                    z = static_cast<int8_t>(cell[2]);
                }
                // The remapped id chooses both the colour and the slope shading below; the height
                // stays that of the map cell.
                id = RemapArt(id);
            }
            // Void cells keep id 0 and height 0, so they still pass through the shading and light
            // steps. The mask keeps a land id within the first 16384 colours.
            uint16_t colour = !real     ? voidColour
                              : id == 2 ? kRadarGrey
                                        : FixRadarColour(colours[id & 0x3FFF]);
            if (!IsUnshadedLand(id)) {
                int32_t steep = 0;
                const int32_t slope = land.Slope(cx, cy, steep);
                colour = ScaleRadarColour(colour, SlopeShadeFactor(slope, steep));
            }
            row[u] = light.Apply(colour);
            heights[static_cast<size_t>(v) * halfWidth + u] = StoredHeight(z);
        }
    }
}

void CRadarGump::DrawStatics(int32_t x0, int32_t y0, int32_t level) {
    const RadarLighting light(level, g_Use565);
    const TerrainView& view = GetTerrainView();
    const int32_t blocksDown = view.mapHeight / 8;
    const int32_t lastBlockX = view.mapWidth / 8 - 1, lastBlockY = blocksDown - 1;
    // Blocks are cut to the map, not folded. With x0 = -20 and halfWidth 64, Floor8 gives -3: the
    // first block is raised to 0, while the last is still counted from -3 and is 5.
    const int32_t bx0 = std::max(Floor8(x0), 0), by0 = std::max(Floor8(y0), 0);
    const int32_t bx1 = std::min(Floor8(x0) + halfWidth / 8, lastBlockX);
    const int32_t by1 = std::min(Floor8(y0) + halfHeight / 8, lastBlockY);
    const bool farSide = lastX >= view.wrapWidth;
    const int32_t season = GetEffectiveSeason();
    // Canopies are left out only in seasons 3 and 4, and then only when g_TreeCanopies is off.
    const bool canopies = !((season == 3 || season == 4) && !g_TreeCanopies);
    for (int32_t bx = bx0; bx <= bx1; ++bx) {
        if ((bx * 8 < kFarSideX) == farSide) {
            continue;
        }
        for (int32_t by = by0; by <= by1; ++by) {
            uint32_t length = 0;
            const uint8_t* data = GetStaticsBlockEntry(bx * blocksDown + by, &length);
            // A null block ends the loop at once, and a cut-off record at the end is not read.
            for (uint32_t at = 0; data && at + kStaticRecordSize <= length;
                 at += kStaticRecordSize) {
                const uint8_t* rec = data + at;
                const uint32_t graphic = RemapArt(static_cast<uint32_t>(rec[0] | (rec[1] << 8)));
                // Tested after the remap, since the new graphic is the one that indexes the colour
                // table.
                if (graphic >= kRadarColourCount - kRadarItemBase || IsListedSpecialId(graphic)) {
                    continue;
                }
                const ItemTileData& tile = GetItemTileData(graphic);
                const int32_t h = tile.height;
                // Statics compete by their top, not their foot: a base of 5 with tile height 20
                // and the raised-back flag gives 26.
                int32_t z = static_cast<int8_t>(rec[4]) + h;
                if (tile.flags & kTileFlagRaisedBack) {
                    ++z;
                }
                if (tile.flags & kTileFlagLowered) {
                    --z;
                }
                const uint16_t hue = static_cast<uint16_t>(rec[5] | (rec[6] << 8));
                int32_t u = bx * 8 + rec[2] - x0, v = by * 8 + rec[3] - y0;
                if ((tile.flags & kTileFlagFoliage) && canopies) {
                    const uint16_t base = GraphicColour(graphic, hue);
                    // Built from the world position, not the view cell, so a tree keeps its shape
                    // while the player walks. The sum can be negative, hence the double modulo: -2
                    // gives 1.
                    const int64_t seed =
                        int64_t{by} * 8 + rec[3] + z + int64_t{bx} * 8 + rec[2] + graphic;
                    const int32_t shape = static_cast<int32_t>((seed % 3 + 3) % 3);
                    for (const CanopyCell& c : CanopyShape(shape)) {
                        const int32_t cu = u + c.dx, cv = v + c.dy;
                        if (cu < 0 || cv < 0 || cu >= halfWidth || cv >= halfHeight) {
                            continue;
                        }
                        // Written without a height test, so a canopy covers whatever is there, and
                        // a later canopy covers an earlier one.
                        heights[static_cast<size_t>(cv) * halfWidth + cu] = kCoveredHeight;
                        // The shade runs across the crown: a cell with dy - dx = 1 gets factor
                        // 1200, one with -1 gets 800.
                        const uint16_t shaded = ScaleRadarColour(base, 1000 + 200 * (c.dy - c.dx));
                        frames[0].Row(cv)[cu] = light.Apply(shaded);
                    }
                    continue;
                }
                // Moves the tile one cell up and left in the map. Foliage drawn as a canopy has
                // already left the loop and keeps its own cell.
                if (tile.flags & kTileFlagRaisedBack) {
                    --u;
                    --v;
                }
                uint16_t colour = GraphicColour(graphic, hue);
                if (IsBrightenedRadarGraphic(graphic)) {
                    colour = ScaleRadarColour(colour, kBrightFactor);
                }
                // Height scales the colour for tiles 1 to 19 high: 10 gives factor 1600. Flat
                // tiles and those of 20 or more keep theirs.
                if (h > 0 && h < 20) {
                    colour = ScaleRadarColour(colour, 1000 + 60 * h);
                }
                PlotCell(u, v, z, light.Apply(colour));
            }
        }
    }
}

// Only items lying in the world are plotted: mobiles and contained items are passed over. An item
// competes by its own z, without the tile height that statics add.
void CRadarGump::DrawWorldItems(int32_t x0, int32_t y0, int32_t level) {
    const RadarLighting light(level, g_Use565);
    for (CItem* o = GetWorldObjectList(); o; o = o->nextDynamic) {
        if (o->IsMobile() || o->container) {
            continue;
        }
        const uint32_t graphic = RemapArt(o->graphic);
        if (graphic >= kRadarColourCount - kRadarItemBase || IsListedSpecialId(graphic)) {
            continue;
        }
        int32_t u = o->x - x0, v = o->y - y0;
        if (GetItemTileData(graphic).flags & kTileFlagRaisedBack) {
            --u;
            --v;
        }
        PlotCell(u, v, o->z, light.Apply(GraphicColour(graphic, o->hue)));
    }
}

void CRadarGump::Compose() {
    blinkCount = 0;
    savedDotColour = 0;
    // Cleared and drawn from the art each time: the last map has overwritten the map-area pixels,
    // and without them the test below would find no place for the new one.
    std::fill(picture.begin(), picture.end(), uint16_t{0});
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(gumpId), 0, 0,
             PixelBuffer{picture.data(), width, height});
    const uint16_t area = mapArea;
    // In the 555 format the top bit carries no colour and is left out of the comparison.
    const uint16_t mask = g_Use565 ? 0xFFFF : 0x7FFF;
    const int32_t rows = std::min<int32_t>(halfHeight, height);
    for (int32_t v = 0; v < rows; ++v) {
        const uint16_t* mapRow = frames[0].Row(v);
        // Each cell fills two pixels, one above the other. With width 200, cell u = 1, v = 0 lands
        // on column 100, rows 1 and 2, and u = 2, v = 1 on rows 3 and 4. One pass alone would
        // leave every second pixel of the diamond unfilled.
        for (int32_t p = 0; p < 2; ++p) {
            for (int32_t u = 1; u < halfWidth; ++u) {
                const int32_t tx = width / 2 - 1 - v + u, ty = v + p + u;
                if (tx < 0 || ty < 0 || tx >= width || ty >= height) {
                    continue;
                }
                uint16_t& pixel = picture[static_cast<size_t>(ty) * width + tx];
                // Only map-area pixels are replaced, so the art's frame stays in front of the map.
                if ((pixel & mask) == area) {
                    pixel = mapRow[u];
                }
            }
        }
    }
}
