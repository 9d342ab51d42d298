// The radar over a tiny facet: the colour steps (white fix-up, shading with its cap, the light
// level), rebuild counters, land and each kind of static in the map, canopies and the season
// rule, the diamond composed into the art's map-area pixels around a hole, the blinking dot,
// the size swap by double click, dragging limits and a short colour file.
#include <gtest/gtest.h>

#include <set>

#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/lighting.h"
#include "gfx/world/seasons.h"
#include "gump/core/gump_factory.h"
#include "overlay_fixture.h"
#include "platform/input_state.h"
#include "testkit/map_writer.h"
#include "testkit/radarcol_writer.h"
#include "testkit/scoped_value.h"
#include "windows/world/maps/radar_colours.h"
#include "windows/world/maps/radar_gump.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/terrain/terrain_view.h"

namespace overlay_test {
namespace {

using Bytes = std::vector<uint8_t>;

// The small test radar is 16 x 16 (an 8 x 8 map), the large one 210 x 210.
constexpr int32_t kSmall = 16;
constexpr int32_t kLarge = 210;
// The frame's own colour: one pixel of the small art is a hole in its map area.
constexpr uint16_t kFrame = 0x1234;
constexpr int32_t kHoleX = 8, kHoleY = 9;
// The player stands in block (1, 1) of facet 0: the map covers tiles 8..15 both ways.
constexpr int16_t kPlayerX = 12, kPlayerY = 12;
constexpr int32_t kBlocksDown = 4096 / 8;

constexpr uint16_t kLandA = 3, kLandB = 4;
constexpr uint16_t kPlain = 100, kRaised = 101, kLowered = 103, kTree = 302;

uint16_t Lit(uint16_t colour) {
    return LightRadarColour(colour, 0, false);
}

class Radar : public OverlayTest {
protected:
    Radar() : canopies(g_TreeCanopies, 1) {
        OpenRadarData(RadarColours(kRadarColourCount));
        g_Player->x = kPlayerX;
        g_Player->y = kPlayerY;
        SetOverallLight(0);
    }
    ~Radar() override {
        SetSeason(1);
        SetOverallLight(0);
    }
    static Bytes RadarColours(size_t count) {
        std::vector<uint16_t> out;
        for (size_t i = 0; i < count; ++i) {
            uint16_t c = 0;
            if (i == kLandA)
                c = 0x0010;
            if (i == kLandB)
                c = 0x7FFF;  // white
            if (i == kRadarItemBase + kPlain)
                c = 0x0200;
            if (i == kRadarItemBase + kRaised)
                c = 0x4000;
            if (i == kRadarItemBase + kLowered)
                c = 0x0001;
            if (i == kRadarItemBase + kTree)
                c = 0x0100;
            out.push_back(c);
        }
        return testkit::WriteRadarColours(out);
    }
    void OpenRadarData(const Bytes& colours) {
        // Land kLandA everywhere but kLandB at tile (9, 8); flat.
        Bytes map;
        for (int32_t b = 0; b <= kBlocksDown + 1; ++b) {
            std::array<testkit::LandCell, 64> cells{};
            for (auto& c : cells)
                c.tile = kLandA;
            if (b == kBlocksDown + 1)
                cells[0 * 8 + 1].tile = kLandB;
            const Bytes bytes = testkit::MapBlockBytes(0, cells);
            map.insert(map.end(), bytes.begin(), bytes.end());
        }
        testkit::StaticsWriter statics;
        // In block (1, 1): a plain static at (10, 10) (2 high), a raised one at (13, 13) (1
        // high), a lowered one at (14, 10) (5 high), a tree at (10, 14) whose canopy reaches
        // none of them.
        statics.Add(kBlocksDown + 1, {kPlain, 2, 2, 0, 0});
        statics.Add(kBlocksDown + 1, {kRaised, 5, 5, 0, 0});
        statics.Add(kBlocksDown + 1, {kLowered, 6, 2, 0, 0});
        statics.Add(kBlocksDown + 1, {kTree, 2, 6, 0, 0});
        testkit::IndexedFiles st = statics.Build(kBlocksDown + 2);
        std::vector<PatternArt> arts = {
            {5010, kSmall, kSmall,
             [](int x, int y) {
                 return uint16_t{x == kHoleX && y == kHoleY ? kFrame : kRadarMapArea555};
             }},
            {5011, kLarge, kLarge, [](int, int) { return kRadarMapArea555; }},
        };
        OpenPatternArts(arts, [&] {
            world.dir.Write("radarcol.mul", colours);
            world.dir.Write("map0.mul", map);
            world.dir.Write("staidx0.mul", st.index);
            world.dir.Write("statics0.mul", st.data);
        });
        GetMutableItemTileData(kRaised).flags |= kTileFlagRaisedBack;
        GetMutableItemTileData(kLowered).flags |= kTileFlagLowered;
    }
    static CRadarGump* OpenSmall() {
        return static_cast<CRadarGump*>(OpenGump(nullptr, 5010, nullptr, false, false));
    }
    static uint16_t MapPixel(const CRadarGump* r, int32_t tx, int32_t ty) {
        return r->frames[0].PixelAt(tx - (kPlayerX - r->halfWidth / 2),
                                    ty - (kPlayerY - r->halfHeight / 2));
    }

    testkit::ScopedValue<uint8_t> canopies;
};

TEST(RadarColours, FixUpShadingAndLight) {
    EXPECT_EQ(FixRadarColour(0x7FFF), kRadarGrey);
    EXPECT_EQ(FixRadarColour(0xFFFF), kRadarGrey);
    EXPECT_EQ(FixRadarColour(0x8421), 0x0421);
    EXPECT_EQ(kRadarGrey, (30 << 10) | (30 << 5) | 30);

    struct Case {
        uint16_t colour;
        int32_t factor;
        uint16_t want;
    } cases[] = {
        {(20 << 10) | (10 << 5) | 5, 1400, (28 << 10) | (14 << 5) | 7},
        {(20 << 10) | (10 << 5) | 5, 600, (12 << 10) | (6 << 5) | 3},
        // Capped so that the brightest channel stops at 31.
        {(25 << 10) | (10 << 5) | 0, 1600, (31 << 10) | (12 << 5) | 0},
        {(31 << 10) | 31, 1280, (31 << 10) | 31},
        {0, 1600, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleRadarColour(c.colour, c.factor), c.want) << c.colour << " " << c.factor;
    }
    EXPECT_EQ(SlopeShadeFactor(1, 5), 900);
    EXPECT_EQ(SlopeShadeFactor(4, 30), 600);
    EXPECT_EQ(SlopeShadeFactor(5, 30), 1400);
    EXPECT_EQ(SlopeShadeFactor(0, 30), 1000);

    EXPECT_EQ(RadarLightLevel(10, 3, false), 7);
    EXPECT_EQ(RadarLightLevel(2, 5, false), 0);
    EXPECT_EQ(RadarLightLevel(20, 0, true), 0) << "the dead see the map undarkened";
    // Level 0 keeps the colour and marks it opaque; darker levels darken every channel.
    EXPECT_EQ(LightRadarColour(0x4210, 0, false), 0xC210);
    EXPECT_EQ(LightRadarColour(0x4210, 16, false), 0x8000 | (8 << 10) | (8 << 5) | 8);
    EXPECT_EQ(LightRadarColour(0x0421, 0, true), 0x0841);

    for (int32_t shape = 0; shape < 3; ++shape) {
        std::set<std::pair<int, int>> cells;
        for (const CanopyCell& c : CanopyShape(shape)) {
            cells.insert({c.dx, c.dy});
            EXPECT_LE(std::abs(c.dx), 2);
            EXPECT_LE(std::abs(c.dy), 2);
        }
        EXPECT_EQ(cells.size(), 17u);
        EXPECT_EQ(CanopyShape(shape)[0].dx * 10 + CanopyShape(shape)[0].dy, 0);
    }
}

TEST_F(Radar, StandingStillRebuildsNothingALightChangeRebuildsOnce) {
    CRadarGump* radar = OpenSmall();
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->rebuilds, 1);
    for (int i = 0; i < 40; ++i) {
        Tick(32);
    }
    EXPECT_EQ(radar->rebuilds, 1);
    SetOverallLight(9);
    Tick(32);
    Tick(600);
    Tick(600);
    EXPECT_EQ(radar->rebuilds, 2);
    // Moving rebuilds at the next due time, not before.
    g_Player->x = kPlayerX + 1;
    Tick(32);
    EXPECT_EQ(radar->rebuilds, 2);
    Tick(500);
    EXPECT_EQ(radar->rebuilds, 3);
    g_Player->x = kPlayerX;
    radar->forceRebuild = true;
    radar->Rebuild();
    EXPECT_EQ(radar->rebuilds, 4);
}

TEST_F(Radar, LandAndEachKindOfStaticShowInTheMap) {
    SetSeason(1);
    CRadarGump* radar = OpenSmall();
    ASSERT_EQ(radar->halfWidth * 100 + radar->halfHeight, 808);
    // Land: its table colour; a white entry light grey.
    EXPECT_EQ(MapPixel(radar, 8, 12), Lit(0x0010));
    EXPECT_EQ(MapPixel(radar, 9, 8), Lit(kRadarGrey));
    // Statics over the land, brightened by their height (1000 + 60 per unit): their own cell;
    // the raised one a cell up and left.
    EXPECT_EQ(MapPixel(radar, 10, 10), Lit(ScaleRadarColour(0x0200, 1120)));
    EXPECT_EQ(MapPixel(radar, 12, 12), Lit(ScaleRadarColour(0x4000, 1060)));
    EXPECT_EQ(MapPixel(radar, 13, 13), Lit(0x0010));
    EXPECT_EQ(MapPixel(radar, 14, 10), Lit(ScaleRadarColour(0x0001, 1300)));
    // The tree: a canopy of 17 cells shaded by their offset.
    EXPECT_EQ(MapPixel(radar, 10, 14), Lit(0x0100));
    EXPECT_EQ(MapPixel(radar, 11, 14), Lit(ScaleRadarColour(0x0100, 800)));
    int32_t treeCells = 0;
    for (int32_t ty = 8; ty < 16; ++ty) {
        for (int32_t tx = 8; tx < 16; ++tx) {
            const uint16_t p = MapPixel(radar, tx, ty);
            treeCells += ((p & 0x7FFF) != 0x0010 && (p & 0x7FFF) != kRadarGrey &&
                          (p & 0x7FFF) != 0x0200 && (p & 0x7FFF) != 0x4000)
                             ? 1
                             : 0;
        }
    }
    EXPECT_GE(treeCells, 10) << "most of the canopy lies inside the map";
}

TEST_F(Radar, InWinterTreesArePixelsUnlessCanopiesAreOn) {
    struct Case {
        int32_t season;
        uint8_t canopiesOn;
        bool canopy;
    } cases[] = {{3, 0, false}, {4, 0, false}, {3, 1, true}, {1, 0, true}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.season << " " << int(c.canopiesOn));
        SetSeason(c.season);
        g_TreeCanopies = c.canopiesOn;
        CRadarGump* radar = OpenSmall();
        // The cell right of the trunk is the tree's only as a canopy.
        EXPECT_EQ(MapPixel(radar, 10, 14), Lit(0x0100));
        EXPECT_EQ(MapPixel(radar, 11, 14) == Lit(0x0010), !c.canopy);
        CloseAllWindows();
    }
}

TEST_F(Radar, TheMapFillsTheArtsMapAreaAsADiamondAroundAHoleAndTheDotBlinks) {
    CRadarGump* radar = OpenSmall();
    const std::vector<uint16_t>& picture = radar->GetPicture();
    auto at = [&](int32_t x, int32_t y) { return picture[static_cast<size_t>(y) * kSmall + x]; };
    // Map pixel (u, v) at (w/2 - 1 - v + u, v + p + u) for p 0 and 1.
    const int32_t u = 3, v = 2;
    const uint16_t cell = radar->frames[0].PixelAt(u, v);
    EXPECT_EQ(at(kSmall / 2 - 1 - v + u, v + u), cell);
    EXPECT_EQ(at(kSmall / 2 - 1 - v + u, v + 1 + u), cell);
    EXPECT_EQ(at(kHoleX, kHoleY), kFrame) << "pixels of the frame keep their colour";
    // Map-area pixels the diamond does not reach keep the map-area colour.
    EXPECT_EQ(at(0, 0), kRadarMapArea555);
    EXPECT_EQ(at(kSmall - 1, kSmall - 1), kRadarMapArea555);

    // The dot is white at once and toggles every fifth update.
    const size_t dot = static_cast<size_t>(kSmall / 2) * kSmall + kSmall / 2;
    EXPECT_EQ(picture[dot], 0x7FFF);
    std::vector<int32_t> toggles;
    uint16_t last = picture[dot];
    for (int32_t update = 1; update <= 15; ++update) {
        Tick(32);
        if (picture[dot] != last) {
            toggles.push_back(update);
            last = picture[dot];
        }
    }
    EXPECT_EQ(toggles, (std::vector<int32_t>{5, 10, 15}));
    // Drawn as the picture.
    ui.Frame();
    EXPECT_EQ(ui.ShownPixel(radar->x + kHoleX, radar->y + kHoleY), kFrame);
}

TEST_F(Radar, ADoubleClickSwapsTheSizeInPlaceAndADragKeeps160Pixels) {
    CRadarGump* radar = OpenSmall();
    radar->x = 200;
    radar->y = 150;
    const int32_t px = 200 + 2, py = 150 + 2;
    ui.LeftDown(px, py);
    ui.LeftUp(px, py);
    ui.LeftDown(px, py);
    ui.LeftUp(px, py);
    CRadarGump* large = GetRadarGump();
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->gumpId, 5011);
    EXPECT_EQ(large->halfWidth, kLarge / 2);
    EXPECT_EQ(Windows(&CGump::IsRadarGump).size(), 1u);
    const int32_t lx = large->x, ly = large->y;
    // And back: a radar wider than 100 in half becomes the small one at the same place.
    ui.LeftDown(lx + 2, ly + 2);
    ui.LeftUp(lx + 2, ly + 2);
    ui.LeftDown(lx + 2, ly + 2);
    ui.LeftUp(lx + 2, ly + 2);
    CRadarGump* small = GetRadarGump();
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->gumpId, 5010);
    EXPECT_EQ(small->x * 1000 + small->y, lx * 1000 + ly);

    // A drag far off to the top-left keeps 160 pixels on the screen (the small one is only 16
    // wide, so its right edge stops at 160); far to the bottom-right likewise.
    const uint32_t wait = platform::GetDoubleClickTime() + 1;
    Tick(wait);
    ui.LeftDown(small->x + 2, small->y + 2);
    ui.MoveMouse(-3000, -3000);
    Tick(32);
    EXPECT_EQ(small->x + small->width, kRadarKeepOnScreen);
    EXPECT_EQ(small->y + small->height, kRadarKeepOnScreen);
    ui.MoveMouse(5000, 5000);
    Tick(32);
    EXPECT_EQ(small->x, GetBackBufferWidth() - kRadarKeepOnScreen);
    EXPECT_EQ(small->y, GetBackBufferHeight() - kRadarKeepOnScreen);
    ui.LeftUp(5000, 5000);
    EXPECT_EQ(GetRadarGump(), small) << "a drag is no double click";
    // A right click closes it.
    ui.RightDown(small->x + 2, small->y + 2);
    ui.RightUp(small->x + 2, small->y + 2);
    EXPECT_EQ(GetRadarGump(), nullptr);
}

TEST_F(Radar, BothSizesOverTheTinyFacetAgainstTheirPictures) {
    SetSeason(1);
    CRadarGump* radar = OpenSmall();
    radar->x = 100;
    radar->y = 100;
    ui.Frame();
    EXPECT_TRUE(ShownMatches(radar->x, radar->y, kSmall, kSmall, "radar_small"));
    ui.LeftDown(radar->x + 2, radar->y + 2);
    ui.LeftUp(radar->x + 2, radar->y + 2);
    ui.LeftDown(radar->x + 2, radar->y + 2);
    ui.LeftUp(radar->x + 2, radar->y + 2);
    CRadarGump* large = GetRadarGump();
    ASSERT_NE(large, nullptr);
    ASSERT_EQ(large->gumpId, 5011);
    ui.Frame();
    EXPECT_TRUE(ShownMatches(large->x, large->y, kLarge, kLarge, "radar_large"));
}

TEST_F(Radar, AShortColourFileDrawsWhatItHolds) {
    CloseDataFiles();
    Bytes colours = RadarColours(kRadarColourCount);
    colours.resize(2 * (kRadarItemBase + kRaised));
    OpenRadarData(colours);
    CRadarGump* radar = OpenSmall();
    EXPECT_EQ(MapPixel(radar, 8, 12), Lit(0x0010));
    EXPECT_EQ(MapPixel(radar, 10, 10), Lit(ScaleRadarColour(0x0200, 1120)));
    EXPECT_EQ(MapPixel(radar, 12, 12), Lit(0)) << "past the file's end the colours are 0";
}

}  // namespace
}  // namespace overlay_test
