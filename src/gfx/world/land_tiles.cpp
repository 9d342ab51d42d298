/*
 * Draws map cells either as ready-made diamonds or as two textured triangles. For a sloped cell,
 * Setup stores the corner heights, corner lights and the split once; Draw then only looks up the
 * texture, places four vertices and passes them to the rasteriser. Draw takes its column from
 * left, which GetScreenBounds works out in world pixels, and subtracts the scroll itself. Corners
 * are numbered 0 top, 1 right, 2 bottom and 3 left throughout.
 */
#include "gfx/world/land_tiles.h"

#include <cmath>

#include "app/data/data_files.h"
#include "app/data/def_remap.h"
#include "gfx/draw/art.h"
#include "gfx/world/land_raster.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "world/objects/land_tile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/range_color.h"
#include "world/objects/tile_data.h"
#include "world/terrain/land_heights.h"
#include "world/terrain/terrain_view.h"

namespace {

// Compared after the remap, so a graphic that is remapped to 2 is skipped too.
constexpr uint32_t kNeverDrawnLand = 2;

struct Normal {
    int64_t x = 0, y = 0, z = 0;
};

// A dead player greys every tile; otherwise only tiles out of update range turn grey, and only
// with range colouring on.
bool DrawsGrey(const CDrawObject& tile) {
    return (g_Player && g_Player->IsDead()) || (IsRangeColorEnabled() && !tile.IsInUpdateRange());
}

Normal CellNormal(int32_t x, int32_t y, const CornerHeightSource& heights) {
    const std::array<int8_t, 4> h = heights(x, y);
    // x is left minus right and y is top minus bottom, so a left corner 5 higher than the right
    // gives x = 440. z is the same for all cells.
    return {22 * 4 * (h[3] - h[1]), 22 * 4 * (h[0] - h[2]), 968};
}

// Averages four normals, scales the result to length 256 and weighs it by the light vector. Flat
// ground gives 23 * 256 / 1000 = 5. If all four cells have x = 440, the scaled normal is (105, 0,
// 233) and the light (10500 + 5359) / 1000 = 15.
int32_t CornerLight(const Normal& a, const Normal& b, const Normal& c, const Normal& d) {
    Normal n{(a.x + b.x + c.x + d.x) >> 2, (a.y + b.y + c.y + d.y) >> 2,
             (a.z + b.z + c.z + d.z) >> 2};
    const double length = std::sqrt(static_cast<double>(n.x * n.x + n.y * n.y + n.z * n.z));
    if (length > 0) {
        n = {static_cast<int64_t>(static_cast<double>(n.x) * 256 / length),
             static_cast<int64_t>(static_cast<double>(n.y) * 256 / length),
             static_cast<int64_t>(static_cast<double>(n.z) * 256 / length)};
    }
    const int64_t light = (100 * n.x - 30 * n.y + 23 * n.z) / 1000;
    return static_cast<int32_t>(std::clamp<int64_t>(light, 0, 15));
}

}  // namespace

std::array<int32_t, 4> ComputeCornerLights(int32_t x, int32_t y,
                                           const CornerHeightSource& heights) {
    // n[j][i]: the cell (x - 1 + i, y - 1 + j).
    Normal n[3][3];
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            n[j][i] = CellNormal(x - 1 + i, y - 1 + j, heights);
        }
    }
    // Each corner uses the four cells that meet there. The neighbouring cell averages the same
    // four for that corner, so the shading shows no seam between them.
    return {CornerLight(n[0][0], n[0][1], n[1][0], n[1][1]),
            CornerLight(n[0][1], n[0][2], n[1][1], n[1][2]),
            CornerLight(n[1][1], n[1][2], n[2][1], n[2][2]),
            CornerLight(n[1][0], n[1][1], n[2][0], n[2][1])};
}

void ChooseLandTriangles(CStretchedLandTile& tile) {
    const auto& z = tile.corners;
    const bool topBottom = UseTopBottomDiagonal(z);
    tile.firstTriangle =
        topBottom ? std::array<int32_t, 3>{0, 1, 2} : std::array<int32_t, 3>{0, 1, 3};
    tile.secondTriangle =
        topBottom ? std::array<int32_t, 3>{2, 3, 0} : std::array<int32_t, 3>{1, 2, 3};
    // The highest corner of each triangle is found with strict comparisons, so the corner tried
    // first wins a tie. Heights {0, 5, 9, 2} split from top to bottom give corner 2 for both
    // triangles. Draw compares these corners with the under-land limit.
    int32_t first = 0;
    if (z[1] > z[0]) {
        first = 1;
    }
    const int32_t third = topBottom ? 2 : 3;
    if (z[static_cast<size_t>(third)] > z[static_cast<size_t>(first)]) {
        first = third;
    }
    int32_t second = 2;
    if (z[3] > z[2]) {
        second = 3;
    }
    const int32_t last = topBottom ? 0 : 1;
    if (z[static_cast<size_t>(last)] > z[static_cast<size_t>(second)]) {
        second = last;
    }
    tile.firstTopCorner = first;
    tile.secondTopCorner = second;
}

// The span points straight into the looked-up entry; nothing is copied or owned here.
std::span<const uint16_t> GetLandTexture(uint32_t textureId, bool& large) {
    large = false;
    if (textureId == 0 || textureId >= 0x4000) {
        return {};
    }
    uint32_t length = 0;
    int32_t extra = 0;
    const uint8_t* data =
        LookupIndexedEntry(DataFile::TexIdx, DataFile::TexMaps, textureId, &length, &extra);
    large = extra == 1;
    const size_t pixels = large ? 128 * 128 : 64 * 64;
    // The length is in bytes: 8192 for the small size and 32768 for the large. An odd address is
    // refused because the pixels are read as 16-bit values.
    if (!data || length < pixels * 2 || (reinterpret_cast<uintptr_t>(data) & 1)) {
        return {};
    }
    return {reinterpret_cast<const uint16_t*>(data), pixels};
}

void CLandTile::GetScreenBounds() {
    // A unit of z lifts the tile 4 pixels: row key 10 at z 5 gives rows 200 to 244.
    top = rowKey * 22 - 4 * z;
    bottom = top + 44;
    left = diagonalKey * 22 - 22;
    right = left + 44;
}

void CLandTile::Draw(const Rect& clip) {
    CDefRemapTable& art = GetDefRemapSet().art;
    const uint32_t graphic = art.Contains(landGraphic) ? art.Lookup(landGraphic, 0) : landGraphic;
    if (graphic == kNeverDrawnLand) {
        return;
    }
    const int32_t sx = left - GetScrollX(), sy = top - GetScrollY();
    if (DrawsGrey(*this)) {
        DrawLandTileArtGrey(graphic, sx, sy, clip);
    } else {
        DrawLandTileArt(graphic, sx, sy, clip);
    }
}

void CStretchedLandTile::Setup(uint32_t landId, int16_t px, int16_t py, int8_t pz,
                               const std::array<int8_t, 4>& c) {
    landGraphic = static_cast<uint16_t>(landId & 0x7FFF);
    x = px;
    y = py;
    z = pz;
    corners = c;
    // At a difference of 11 the bottom corner is lifted 44 pixels, the full height of a cell, and
    // meets the top corner on screen. Draw leaves such cells out.
    steep = c[2] >= c[0] + 11 ? 1 : 0;
    // The lights come from the map's heights, not from c, and are not refreshed when a
    // neighbouring cell changes later. The split reads the corners, so they must be stored first.
    cornerLight = ComputeCornerLights(px, py, GetCornerHeights);
    ChooseLandTriangles(*this);
}

void CStretchedLandTile::GetScreenBounds() {
    left = diagonalKey * 22 - 22;
    right = left + 44;
    const int32_t r = rowKey * 22;
    const int32_t rows[4] = {r - 4 * corners[0], r + 22 - 4 * corners[1], r + 44 - 4 * corners[2],
                             r + 22 - 4 * corners[3]};
    // Any corner can be the highest or lowest on screen once the heights are applied, so all four
    // are compared.
    top = *std::min_element(rows, rows + 4);
    bottom = *std::max_element(rows, rows + 4);
}

void CStretchedLandTile::Draw(const Rect& clip) {
    CDefRemapTable& remap = GetDefRemapSet().texterr;
    const uint32_t graphic =
        remap.Contains(landGraphic) ? remap.Lookup(landGraphic, 0) : landGraphic;
    if (steep || graphic == kNeverDrawnLand) {
        return;
    }
    bool large = false;
    const std::span<const uint16_t> texels =
        GetLandTexture(GetLandTileData(graphic).textureId, large);
    if (texels.empty()) {
        return;
    }
    // The last texel index on each axis, not the width.
    const int32_t s = large ? 127 : 63;
    const int32_t X = left - GetScrollX();
    const int32_t R = rowKey * 22 - GetScrollY();
    LandVertex v[4] = {
        {X + 22, R - 4 * corners[0] - 1, 0, 0, cornerLight[0]},
        {X + 46, R - 4 * corners[1] + 22, s, 0, cornerLight[1]},
        {X + 23, R - 4 * corners[2] + 45, s, s, cornerLight[2]},
        {X, R - 4 * corners[3] + 22, 0, s, cornerLight[3]},
    };
    const auto raster = DrawsGrey(*this) ? RasteriseLandTexture : RasteriseLandTextureAlt;
    auto triangle = [&](const std::array<int32_t, 3>& t) {
        raster(texels, large, v[t[0]], v[t[1]], v[t[2]], clip);
    };
    // Each triangle is judged on its own, so half a cell can be drawn when only one highest corner
    // is within the limit.
    if (IsUnderLandMode()) {
        const int32_t limit = GetUnderLandLimit();
        if (limit >= corners[static_cast<size_t>(firstTopCorner)]) {
            triangle(firstTriangle);
        }
        if (limit >= corners[static_cast<size_t>(secondTopCorner)]) {
            triangle(secondTriangle);
        }
        return;
    }
    triangle(firstTriangle);
    // The top vertex moves only after the first triangle is drawn. The shift matters only when the
    // split gives corner 0 to the second triangle as well.
    if (corners[0] == corners[1] && corners[1] == corners[2] && corners[3] - corners[0] > 20) {
        v[0].x += 1;
    }
    triangle(secondTriangle);
}
