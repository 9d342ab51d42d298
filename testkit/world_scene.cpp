/*
 * Writes a small data set to a directory, opens it through the real loaders and fills the global
 * world grid with land and statics, so that the renderer can run on a known scene and its pixels
 * be read back. The constructor's order matters: files are written before they are opened, and
 * sizes and centre are set before the calls that use them. The scene owns its statics, while the
 * grid refers to them by plain pointer. Since grid, scroll and back buffer are global, two scenes
 * must not be alive at once.
 */
#include "testkit/world_scene.h"

#include <random>

#include "app/data/data_files.h"
#include "gfx/draw/art.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/grid_insertion.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "testkit/art_writer.h"
#include "testkit/body_files.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/tiledata_writer.h"
#include "world/objects/land_tile.h"
#include "world/objects/tile_data.h"
#include "world/terrain/terrain_view.h"

namespace testkit {

namespace {

// Indexed like kSceneStaticArt. Entries 0-1 are the short statics and 2-3 the tall ones, a split
// BuildFacet relies on, and both the art and the screen bounds take their height from here.
constexpr int32_t kStaticHeights[4] = {20, 44, 90, 150};

// Art whose colour changes with its id and row, so that misplaced rows show.
StaticArt MakeStaticArt(int32_t index) {
    const int32_t w = 30, h = kStaticHeights[index];
    std::vector<uint16_t> pixels(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            // A gap in each row, so that the runs and what lies behind show.
            const bool gap = x >= 12 && x < 15;
            // The | 1 binds tighter than the conditional, so it applies to the drawn pixels alone
            // and keeps them from being zero, the value of the gap.
            pixels[static_cast<size_t>(y * w + x)] =
                gap ? 0 : static_cast<uint16_t>(0x0400 * (index + 1) + y * 3 + x) | 1;
        }
    }
    return StaticArtFromPixels(w, h, pixels);
}

std::vector<uint8_t> Texture(int32_t size, uint16_t tint) {
    std::vector<uint8_t> bytes;
    for (int32_t v = 0; v < size; ++v) {
        for (int32_t u = 0; u < size; ++u) {
            // The low ten bits hold the texel's column and row modulo 32 and the tint lies above
            // them. With tint 0x4000, u 33 and v 2 the pixel is 0x4041, stored low byte first.
            const auto p = static_cast<uint16_t>((tint | (u & 31) | ((v & 31) << 5)) & 0x7FFF);
            bytes.push_back(static_cast<uint8_t>(p & 0xFF));
            bytes.push_back(static_cast<uint8_t>(p >> 8));
        }
    }
    return bytes;
}

int8_t HeightAt(int32_t x, int32_t y) {
    // Hills every eight tiles, flat between them.
    const int32_t hx = x & 7, hy = y & 7;
    // Depends on the coordinates alone, so neighbouring tiles agree on the corners they share.
    // Hill heights run from 8 to 20; tile (101, 100) has hx 5 and hy 4 and gets 18.
    return static_cast<int8_t>(hx >= 2 && hx <= 5 && hy >= 2 && hy <= 5 ? (hx + hy) * 2 : 0);
}

}  // namespace

CSceneStatic::CSceneStatic(int16_t px, int16_t py, int16_t pz, int32_t index) : artIndex(index) {
    x = px;
    y = py;
    z = pz;
    width = 30;
    height = kStaticHeights[index];
}

void CSceneStatic::GetScreenBounds() {
    // The cell's diamond is 44 pixels wide, so 7 on either side centres the 30-pixel art.
    left = diagonalKey * 22 - 22 + 7;
    right = left + width;
    // One unit of z lifts the foot by 4 pixels. The bounds are in world pixels; Draw takes the
    // scroll off, so they must be up to date before it runs.
    bottom = rowKey * 22 - 4 * z + 44;
    top = bottom - height;
}

void CSceneStatic::Draw(const Rect& clip) {
    BlitRunLengthArt(PixelOp::CopyPixels, GetArtPixels(kStaticArtBase + kSceneStaticArt[artIndex]),
                     clip, left - GetScrollX(), top - GetScrollY());
}

WorldScene::WorldScene(int32_t viewWidth, int32_t viewHeight) {
    WriteRequiredDataFiles(dir);
    IndexedFileWriter art;
    art.Add(kSceneGrass, WriteLandArt([](int row, int index) {
                return static_cast<uint16_t>(0x0200 | ((row + index) & 31));
            }));
    for (int32_t i = 0; i < 4; ++i) {
        art.Add(kStaticArtBase + kSceneStaticArt[i], WriteStaticArt(MakeStaticArt(i)));
    }
    const IndexedFiles artFiles = art.Build();
    dir.Write("artidx.mul", artFiles.index);
    dir.Write("art.mul", artFiles.data);
    const IndexedFiles textures =
        IndexedFileWriter().Add(1, Texture(64, 0x4000), 0).Add(2, Texture(128, 0x6000), 1).Build();
    dir.Write("texidx.mul", textures.index);
    dir.Write("texmaps.mul", textures.data);
    TiledataWriter tiledata;
    tiledata.Land(kSceneGrass, {.flags = 0, .texture = 1, .name = "grass"})
        .Land(kSceneRock, {.flags = 0, .texture = 1, .name = "rock"})
        .Land(kSceneSand, {.flags = 0, .texture = 2, .name = "sand"})
        .Item(kSceneRoofGraphic, {.flags = 0x10000000, .height = 2, .name = "roof"})
        .Item(kSceneFoliageGraphic, {.flags = 0x20000, .height = 20, .name = "leaves"});
    // People and lights for the scenes that place them.
    WriteBodyFiles(dir);
    AddBodyTiledata(tiledata);
    dir.Write("tiledata.mul", tiledata.Build());
    // The loaders read what was written above, so the data set has to be complete by here.
    OpenDataFiles();
    LoadTiledata();
    InitBackBuffer();
    // ResizeBackBuffer is given no size, so the screen size is set first; likewise the view centre
    // before RecentreWorldGrid.
    SetScreenSize(viewWidth, viewHeight);
    ResizeBackBuffer();
    ResetDirtyRects();
    ResetWorldGrid();
    SetViewCentre(kCentreX, kCentreY, 0, -1);
    RecentreWorldGrid();
    // The centre tile at the centre of the view.
    SetScroll((kCentreX - kCentreY + GetColumnBias()) * 22 - viewWidth / 2,
              (kCentreX + kCentreY) * 22 + 20 - viewHeight / 2);
}

WorldScene::~WorldScene() {
    // The statics refuse to be released with their cell, so the scene has to destroy them itself.
    statics_.clear();
    ClearWorldGrid();
    ResetWorldGrid();
    ResetDirtyRects();
    SetViewCentre(0, 0, 0, -1);
    DestroyBackBuffer();
    InitBackBuffer();
    FreeTiledata();
    // The directory is a member and outlives this body, so the files are closed before it goes.
    CloseDataFiles();
}

void WorldScene::BuildFacet(uint32_t seed, int32_t perCell, int32_t tallPercent) {
    // The generator's sequence is fixed by the C++ standard and is reduced with plain remainders,
    // not library distributions, so a seed gives the same facet on any platform.
    std::mt19937 random(seed);
    const int32_t x0 = GetGridCornerX(), y0 = GetGridCornerY();
    for (int32_t y = y0; y < y0 + kGridSize; ++y) {
        for (int32_t x = x0; x < x0 + kGridSize; ++x) {
            // Corners go round the tile from its own (x, y). Tile (97, 97) gets {0, 0, 8, 0}: only
            // its far corner touches a hill, yet that is enough to make it stretched.
            const std::array<int8_t, 4> c = {HeightAt(x, y), HeightAt(x + 1, y),
                                             HeightAt(x + 1, y + 1), HeightAt(x, y + 1)};
            CDrawObject* land;
            if (c[0] == c[1] && c[1] == c[2] && c[2] == c[3]) {
                land = CreateLandTile(kSceneGrass, static_cast<int16_t>(x), static_cast<int16_t>(y),
                                      c[0]);
            } else {
                // Odd and even tiles alternate in a chequerboard, so both texture sizes meet on
                // the slopes.
                land = CreateStretchedLandTile(((x + y) & 1) ? kSceneRock : kSceneSand,
                                               static_cast<int16_t>(x), static_cast<int16_t>(y),
                                               c[0], c);
            }
            land->InsertIntoGrid();
            for (int32_t i = 0; i < perCell; ++i) {
                // Two numbers are drawn per static, first tall or short and then which of the two;
                // adding or reordering draws changes the facet of every seed.
                const bool tall = static_cast<int32_t>(random() % 100) < tallPercent;
                const int32_t index = tall ? 2 + static_cast<int32_t>(random() % 2)
                                           : static_cast<int32_t>(random() % 2);
                // Statics in a cell stack 5 units apart from its first corner: on height 8 the
                // third stands at 18.
                AddStatic(static_cast<int16_t>(x), static_cast<int16_t>(y),
                          static_cast<int16_t>(c[0] + i * 5), index);
            }
        }
    }
}

CSceneStatic* WorldScene::AddStatic(int16_t x, int16_t y, int16_t z, int32_t artIndex) {
    // Held through unique_ptr so that the objects stay put when the vector grows; the grid and the
    // caller keep plain pointers, valid until the scene goes.
    statics_.push_back(std::make_unique<CSceneStatic>(x, y, z, artIndex));
    statics_.back()->InsertIntoGrid();
    return statics_.back().get();
}

void WorldScene::Move(CDrawObject* object, int16_t x, int16_t y, int16_t z) {
    // Taken out while the coordinates still match the cell it is filed under, then filed again by
    // the new ones.
    object->RemoveFromGrid();
    object->x = x;
    object->y = y;
    object->z = z;
    object->InsertIntoGrid();
}

void WorldScene::Scroll(int32_t dx, int32_t dy) {
    // Positive values move the picture right and down: with dx 10 the scroll falls by 10, so a
    // static lands 10 pixels further right.
    SetScroll(GetScrollX() - dx, GetScrollY() - dy);
    ScrollView(dx, dy);
}

std::vector<uint16_t> WorldScene::ViewPixels() const {
    const int32_t w = GetBackBufferWidth(), total = w * GetBackBufferHeight();
    const uint16_t* buffer = GetBackBufferStart();
    std::vector<uint16_t> view;
    view.reserve(static_cast<size_t>(GetScreenWidth() * GetScreenHeight()));
    for (int32_t y = 0; y < GetScreenHeight(); ++y) {
        for (int32_t x = 0; x < GetScreenWidth(); ++x) {
            // Rows step by the buffer's width, not the screen's, and wrap at its end: in a 640x480
            // buffer of 307200 pixels, start 307000 and x 300 on row 0 read pixel 100.
            view.push_back(buffer[(GetCircularStart() + y * w + x) % total]);
        }
    }
    return view;
}

std::vector<uint16_t> WorldScene::FullRedraw() {
    // This draws over the back buffer, so a test comparing it with incremental drawing must take
    // ViewPixels first.
    ForceInvalidateWholeView();
    RenderDirtyRegions();
    return ViewPixels();
}

}  // namespace testkit
