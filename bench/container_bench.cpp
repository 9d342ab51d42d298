// A container window of 100 overlapping items in 5-6-5 mode with one item hovered, its whole
// picture redrawn (the art, the items into the scratch picture, the conversion and the copy).
// Fails when the window or its items did not come up.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <tuple>
#include <vector>

#include "app/data/data_files.h"
#include "app/settings/settings.h"
#include "gump/core/gump_factory.h"
#include "scene_checks.h"
#include "testkit/art_writer.h"
#include "testkit/gump_art_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/world_fixture.h"
#include "windows/character/items/container_gump.h"
#include "world/objects/item.h"

namespace {

constexpr uint32_t kBox = 0x40000100;
constexpr int32_t kGump = 9;

void BM_ContainerRedraw100Items565(benchmark::State& state) {
    testkit::GumpHarness ui;
    testkit::WorldFixture world;
    testkit::IndexedFileWriter gumps, art;
    gumps.Add(kGump,
              testkit::WriteGumpArt(testkit::GumpArtFromPixels(
                  180, 220, [](int x, int y) { return static_cast<uint16_t>(0x2108 + (x ^ y)); })),
              static_cast<int32_t>(testkit::GumpArtExtra(180, 220)));
    std::vector<uint16_t> pixels(20 * 16);
    for (size_t i = 0; i < pixels.size(); ++i) {
        // Values run from 0x4210 to 0x434F, never 0, so the item picture has no transparent pixel.
        pixels[i] = static_cast<uint16_t>(0x4210 + i);
    }
    // Static art is indexed 0x4000 above the tile number, so this picture is the one drawn for
    // kTileApple items.
    art.Add(0x4000u + testkit::kTileApple,
            testkit::WriteStaticArt(testkit::StaticArtFromPixels(20, 16, pixels)));
    // Everything must be on disk before OpenDataFiles; the two art pairs follow the required set.
    testkit::WriteRequiredDataFiles(world.dir);
    for (auto [files, index, data] : {std::tuple{gumps.Build(), "gumpidx.mul", "gumpart.mul"},
                                      std::tuple{art.Build(), "artidx.mul", "art.mul"}}) {
        world.dir.Write(index, files.index);
        world.dir.Write(data, files.data);
    }
    OpenDataFiles();
    // g_Use565 is global: it is set before the window is opened and drawn, and put back at the end
    // for the benchmarks that run later.
    const uint8_t saved565 = g_Use565;
    g_Use565 = 1;
    CItem* box = world.Item(kBox, testkit::kTileBox, testkit::WorldFixture::kCentreX,
                            testkit::WorldFixture::kCentreY);
    auto* window = static_cast<CContainerGump*>(OpenGump(box, kGump, nullptr, true, false));
    for (uint32_t i = 0; i < 100; ++i) {
        // Ten items to a row, 9 pixels apart, rows 10 apart: i = 37 lands at x 22 + 7 * 9 = 85, y
        // 86 + 3 * 10 = 116. With 20 x 16 pictures, neighbours overlap by 11 columns or 6 rows.
        world.Contained(kBox + 1 + i, testkit::kTileApple, kBox,
                        22 + static_cast<int32_t>(i % 10) * 9,
                        86 + static_cast<int32_t>(i / 10) * 10);
    }
    int32_t items = 0;
    for (CStaticItem* s = static_cast<CContainerItem*>(box)->firstContent; s; s = s->worldNext) {
        ++items;
    }
    if (!window || items != 100) {
        state.SkipWithError("the window or its 100 items did not come up");
    } else {
        // The point lies inside the item grid, and itemUnderPointer is checked after the first
        // draw, so a picture without a hovered item is not timed.
        window->OnMouseMove(60, 120);
        const Rect whole{0, 0, window->width - 1, window->height - 1};
        window->DrawContents(whole);
        const GumpFrame& frame = window->frames[0];
        if (window->itemUnderPointer &&
            bench::RequireColours(state, std::span(frame.pixels), 200, "container window")) {
            for (auto _ : state) {
                window->DrawContents(whole);
                benchmark::DoNotOptimize(window->frames[0].pixels.data());
            }
        } else if (!window->itemUnderPointer) {
            state.SkipWithError("no item under the pointer");
        }
    }
    // The failed paths end here too; deleting a null window does nothing. The window goes while
    // the data files and both fixtures still exist.
    delete window;
    g_Use565 = saved565;
    CloseDataFiles();
}
BENCHMARK(BM_ContainerRedraw100Items565)->Unit(benchmark::kMicrosecond);

}  // namespace
