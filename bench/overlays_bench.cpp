// The world overlays on the demo set: a rebuild of the large and of the small radar over the
// dense start area (land, statics and 200 items), 100 name labels placed and drawn in one
// frame, and a frame of 20 damage numbers.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <optional>

#include "app/data/data_files.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_font.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/core/object_handles.h"
#include "testkit/font_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/unifont_writer.h"
#include "testkit/world_fixture.h"
#include "tools/mkdata/demo_set.h"
#include "windows/world/maps/radar_gump.h"
#include "windows/world/overlays/damage_numbers_gump.h"
#include "windows/world/overlays/name_label_gump.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/terrain/terrain_view.h"

namespace {

// The start area of the demo island.
constexpr int16_t kAreaX = 58, kAreaY = 72;

// The demo set under the world fixture, with 200 items around the player; undone when it goes.
struct DemoWorld {
    // Builds the scene in a fixed order: the files are written before they are opened, and the
    // view and grid are centred before the player is placed.
    DemoWorld() {
        mkdata::WriteDemoDataDirectory(world.dir.Path());
        OpenDataFiles();
        LoadTiledata();
        // The view centred on the area, as a login there leaves it.
        g_Player->DetachFromWorld();
        SetViewCentre(kAreaX, kAreaY, 0, -1);
        RecentreWorldGrid();
        // Packs x into the low 16 bits and y into the high ones: 58 and 72 give 0x0048003A.
        g_Player->PlaceInWorld(
            static_cast<uint32_t>(kAreaX) | (static_cast<uint32_t>(kAreaY) << 16), 0);
        // The items form 8 rows of 25, x from 46 to 70 and y from 60 to 67, one to a cell.
        for (uint32_t i = 0; i < 200; ++i) {
            world.Item(0x40001000 + i, 0x0EEE, kAreaX - 12 + static_cast<int32_t>(i % 25),
                       kAreaY - 12 + static_cast<int32_t>(i / 25));
        }
    }
    // Gumps made by the benchmarks are deleted here, so those functions keep plain pointers and
    // can return early. The loop ends only because deleting a gump takes it off the top-level
    // list. It runs before the tile data and files go, and before the members: world is destroyed
    // first, then ui.
    ~DemoWorld() {
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        FreeTiledata();
        CloseDataFiles();
    }
    testkit::GumpHarness ui;
    testkit::WorldFixture world;
};

void RadarRebuild(benchmark::State& state, int32_t art) {
    DemoWorld demo;
    auto* radar = new CRadarGump(0, 0, art);
    radar->Link(nullptr);
    if (radar->halfWidth == 0) {
        state.SkipWithError("the radar art is missing");
        return;
    }
    for (auto _ : state) {
        // Set again before each call, so that every pass asks for a full rebuild, even though
        // nothing in the world has changed.
        radar->forceRebuild = true;
        radar->Rebuild();
        benchmark::ClobberMemory();
    }
    // A map of one colour shows nothing was drawn.
    const GumpFrame& map = radar->frames[0];
    // The first element is the colour of the top left pixel, and the second is a flag set at the
    // first pixel that differs, which also ends the outer loop.
    std::array<uint16_t, 2> seen{map.PixelAt(0, 0), 0};
    for (int32_t y = 0; y < map.height && !seen[1]; ++y) {
        for (int32_t x = 0; x < map.width; ++x) {
            if (map.PixelAt(x, y) != seen[0]) {
                seen[1] = 1;
                break;
            }
        }
    }
    if (!seen[1]) {
        state.SkipWithError("the radar's map is one colour");
    }
}

void BM_RadarRebuildLarge(benchmark::State& state) {
    RadarRebuild(state, 5011);
}
BENCHMARK(BM_RadarRebuildLarge)->Unit(benchmark::kMicrosecond);

void BM_RadarRebuildSmall(benchmark::State& state) {
    RadarRebuild(state, 5010);
}
BENCHMARK(BM_RadarRebuildSmall)->Unit(benchmark::kMicrosecond);

void BM_HundredNameLabels(benchmark::State& state) {
    DemoWorld demo;
    LoadUnicodeFonts();
    std::vector<CItem*> items;
    // The list also holds mobiles, such as the player, so they are passed over until 100 items are
    // found.
    for (CItem* o = GetWorldObjectList(); o && items.size() < 100; o = o->nextDynamic) {
        if (!o->IsMobile()) {
            // No world frame is drawn here, so the screen boxes are set by hand, ten to a row and
            // offset by the scroll. Item 37 is in column 7, row 3, at left 440 and top 160 before
            // the scroll. Boxes of 40 by 30 at steps of 60 by 40 do not overlap.
            o->left = 20 + static_cast<int32_t>(items.size() % 10) * 60 + GetScrollX();
            o->top = 40 + static_cast<int32_t>(items.size() / 10) * 40 + GetScrollY();
            o->right = o->left + 40;
            o->bottom = o->top + 30;
            items.push_back(o);
        }
    }
    if (items.size() < 100) {
        state.SkipWithError("fewer than 100 items");
        return;
    }
    std::vector<CNameLabelGump*> labels;
    for (CItem* o : items) {
        auto* label = new CNameLabelGump(o);
        label->Link(nullptr);
        labels.push_back(label);
    }
    for (auto _ : state) {
        // Placing the labels is part of the timed frame, along with drawing them.
        for (CNameLabelGump* label : labels) {
            label->PlaceOverObject();
        }
        RenderGumps({0, 0, GetBackBufferWidth(), GetBackBufferHeight()}, true);
        benchmark::ClobberMemory();
    }
    UnloadUnicodeFonts();
}
BENCHMARK(BM_HundredNameLabels)->Unit(benchmark::kMicrosecond);

void BM_TwentyDamageNumbers(benchmark::State& state) {
    DemoWorld demo;
    std::array<std::optional<testkit::FontGlyphs>, 25> slots;
    // Only slot 3 gets glyphs, and the fonts must be loaded before the numbers are made. A change
    // of the font that damage numbers use needs its slot filled here.
    slots[3] = testkit::ReadableFont();
    LoadAsciiFontsFrom(testkit::WriteFonts(slots));
    for (uint16_t i = 0; i < 20; ++i) {
        // The serials are those of the first 20 items, and the amounts run from 10 to 713, so the
        // texts have two or three digits.
        ShowDamageNumber(0x40001000u + i, static_cast<uint16_t>(10 + i * 37));
    }
    // Looks at the first top-level gump only: none at all, or one narrower than 6 pixels, means
    // there is no readable number to time.
    if (!GetTopLevelGumps() || GetTopLevelGumps()->width < 6) {
        state.SkipWithError("no damage numbers");
        return;
    }
    for (auto _ : state) {
        RenderGumps({0, 0, GetBackBufferWidth(), GetBackBufferHeight()}, true);
        benchmark::ClobberMemory();
    }
    FreeAsciiFonts();
}
BENCHMARK(BM_TwentyDamageNumbers)->Unit(benchmark::kMicrosecond);

}  // namespace
