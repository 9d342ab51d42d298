// The house design tool window: a full page of its cells (sixteen component pictures, each
// decoded, cut to its opaque pixels and centred) drawn with the rest of the window image, as
// every page change, pick and placed piece redraws it.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "gump/core/gump_frame.h"
#include "scene_checks.h"
#include "testkit/art_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/house_component_writer.h"
#include "windows/world/house/house_design_gump.h"
#include "windows/world/house/house_designer.h"

namespace {

constexpr int32_t kFirstFloor = 3000;

// A 44 x 90 picture of a floor piece in its own colours, its outline clear.
testkit::StaticArt FloorPicture(int32_t k) {
    constexpr int32_t w = 44, h = 90;
    std::vector<uint16_t> pixels(static_cast<size_t>(w * h), 0);
    for (int32_t y = 2; y < h - 2; ++y) {
        for (int32_t x = 2 + y % 4; x < w - 2; ++x) {
            pixels[static_cast<size_t>(y * w + x)] = static_cast<uint16_t>(0x0421 * (k + 1) + y);
        }
    }
    return testkit::StaticArtFromPixels(w, h, pixels);
}

void BM_DrawFullToolWindowPage(benchmark::State& state) {
    testkit::GumpHarness harness;
    harness.AddSolidGumpArt(3604, 64, 64, 0x0C63);
    harness.AddSolidGumpArt(22000, 121, 155, 0x2108);
    harness.AddSolidGumpArt(22001, 16, 19, 0x318C);
    harness.AddSolidGumpArt(22009, 122, 155, 0x1CE7);
    std::array<int32_t, 16> floors{};
    for (int32_t k = 0; k < 16; ++k) {
        floors[static_cast<size_t>(k)] = kFirstFloor + k;
        harness.AddStaticArt(static_cast<uint32_t>(0x4000 + kFirstFloor + k), FloorPicture(k));
    }
    testkit::HouseComponentFiles files;
    files.floors.push_back(testkit::SixteenRow(0, floors));
    files.WriteTo(harness.DataDir());
    harness.OpenData();
    CHouseDesigner::LoadComponentTables();
    auto* window = new CHouseDesignGump(50, 50);
    window->SetCategory(kDesignFloors);
    const GumpFrame& frame = window->frames[0];
    if (bench::RequireColours(state, frame.pixels, 16 * 50, "tool window floors page")) {
        for (auto _ : state) {
            window->Refresh();
            benchmark::DoNotOptimize(window->frames[0].pixels.data());
        }
    }
    delete window;
    CHouseDesigner::FreeComponentTables();
}
BENCHMARK(BM_DrawFullToolWindowPage)->Unit(benchmark::kMicrosecond);

}  // namespace
