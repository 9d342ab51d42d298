// The blitters against memory speed: each pixel benchmark reports megapixels per second, and
// BM_Memcpy copies the same bytes per iteration so that the ratio shows how close they come. The
// static blit has three references of the same sprite in the same run: a skip/copy run list
// copied with memcpy per run, SDL's run-length colour-key blit, and hueing through the 32-entry
// table one pixel at a time.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "gfx/draw/art.h"
#include "gfx/draw/hues.h"
#include "gfx/draw/palette.h"
#include "platform/display.h"
#include "testkit/art_writer.h"
#include "testkit/hues_writer.h"

namespace {

constexpr int kTargetW = 800;
constexpr int kTargetH = 600;

std::vector<uint16_t>& Target() {
    static std::vector<uint16_t> target(kTargetW * kTargetH, 0x1234);
    return target;
}

// A 64x128 static with the gaps of real art: a trunk and a crown, transparent around them.
const std::vector<uint8_t>& StaticImage() {
    static const std::vector<uint8_t> image = [] {
        std::vector<uint16_t> pixels(64 * 128, 0);
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 64; ++x) {
                bool crown = (x - 32) * (x - 32) + (y - 40) * (y - 40) < 30 * 30;
                bool trunk = y >= 60 && x >= 26 && x < 38;
                bool hole = crown && (x + y) % 11 == 0;
                if ((crown || trunk) && !hole)
                    pixels[y * 64 + x] = uint16_t(0x4210 + x + y);
            }
        }
        return testkit::WriteStaticArt(testkit::StaticArtFromPixels(64, 128, pixels));
    }();
    return image;
}

int64_t StaticOpaquePixels() {
    int64_t n = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 64; ++x)
            n += GetArtPixelAt(StaticImage(), x, y) != 0;
    }
    return n;
}

void SetUpHues() {
    static bool done = [] {
        std::vector<testkit::HueRecord> records(3000, testkit::RampHue(0x7C00));
        LoadHuesFrom(testkit::WriteHues(records));
        LoadPaletteFrom({});
        return true;
    }();
    (void)done;
}

void SetRate(benchmark::State& state, int64_t pixelsPerIteration) {
    state.counters["Mpx/s"] = benchmark::Counter(
        double(pixelsPerIteration) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(pixelsPerIteration * 2 * state.iterations());
}

// 60 placements of the static over the whole buffer, every one inside the clip.
void BM_BlitStatic(benchmark::State& state) {
    SetUpHues();
    auto op = static_cast<PixelOp>(state.range(0));
    SetCurrentHue(33);
    SetBlitTarget(Target().data(), kTargetW);
    const Rect clip{0, 0, kTargetW, kTargetH};
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) {
            BlitRunLengthArt(op, StaticImage(), clip, (i % 12) * 64, (i / 12) * 110);
        }
        benchmark::ClobberMemory();
    }
    SetRate(state, 60 * StaticOpaquePixels());
}
BENCHMARK(BM_BlitStatic)
    ->ArgName("op")
    ->Arg(int(PixelOp::CopyPixels))
    ->Arg(int(PixelOp::CopyPixelsTransparent))
    ->Arg(int(PixelOp::HuePixels))
    ->Arg(int(PixelOp::BlendPixelsHalf));

// The sprite as a list of runs: target offset from the placement, source pixels, length.
struct ListedRun {
    int32_t offset;
    const uint16_t* pixels;
    int32_t length;
};

const std::vector<ListedRun>& StaticRunList() {
    static const std::vector<ListedRun> runs = [] {
        std::vector<ListedRun> list;
        const std::vector<uint8_t>& image = StaticImage();
        int width = 0, height = 0;
        GetStaticArtSize(image, width, height);
        // The blitter's own walk hands out the runs; a recording operation keeps them.
        static uint16_t probe[128 * kTargetW];
        SetBlitTarget(probe, kTargetW);
        auto record = [&](uint16_t* d, const uint16_t* src, int n) {
            list.push_back({static_cast<int32_t>(d - probe), src, n});
        };
        BlitRunLengthRows(record, image, 0, 0);
        return list;
    }();
    return runs;
}

template <class Row>
void BlitRunList(benchmark::State& state, Row row) {
    const std::vector<ListedRun>& runs = StaticRunList();
    uint16_t* target = Target().data();
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) {
            uint16_t* at = target + (i / 12) * 110 * kTargetW + (i % 12) * 64;
            for (const ListedRun& run : runs)
                row(at + run.offset, run.pixels, run.length);
        }
        benchmark::ClobberMemory();
    }
    SetRate(state, 60 * StaticOpaquePixels());
}

// The plain blit's reference: memcpy per run of the listed sprite.
void BM_BlitStaticRunListMemcpy(benchmark::State& state) {
    BlitRunList(state,
                [](uint16_t* d, const uint16_t* s, int n) { std::memcpy(d, s, size_t(n) * 2); });
}
BENCHMARK(BM_BlitStaticRunListMemcpy);

// The hued blit's reference: the listed sprite's pixels through the hue's 32 colours one by one.
void BM_BlitStaticRunListHueTable(benchmark::State& state) {
    SetUpHues();
    const HueEntry& hue = GetHueEntry(33);
    BlitRunList(state, [&](uint16_t* d, const uint16_t* s, int n) {
        for (int i = 0; i < n; ++i)
            d[i] = hue.colours[(s[i] >> 10) & 31];
    });
}
BENCHMARK(BM_BlitStaticRunListHueTable);

// SDL's run-length colour-key blit of the same sprite (colour key 0) to the same placements.
void BM_BlitStaticSdlRle(benchmark::State& state) {
    std::vector<uint16_t> pixels(64 * 128);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 64; ++x)
            pixels[size_t(y) * 64 + size_t(x)] = GetArtPixelAt(StaticImage(), x, y);
    }
    SDL_Surface* sprite =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 64, 128, 16, 128, SDL_PIXELFORMAT_RGB555);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(
        Target().data(), kTargetW, kTargetH, 16, kTargetW * 2, SDL_PIXELFORMAT_RGB555);
    if (!sprite || !target) {
        state.SkipWithError("no SDL surfaces");
        return;
    }
    SDL_SetColorKey(sprite, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(sprite, 1);
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) {
            SDL_Rect at{(i % 12) * 64, (i / 12) * 110, 64, 128};
            SDL_BlitSurface(sprite, nullptr, target, &at);
        }
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(target);
    SDL_FreeSurface(sprite);
    SetRate(state, 60 * StaticOpaquePixels());
}
BENCHMARK(BM_BlitStaticSdlRle);

// The pixels a land tile really draws: the row table's widths (the lower rows lose their first
// and last stored pixels, the last row is empty).
int64_t LandTilePixels() {
    int64_t n = 0;
    for (int y = 0; y < kLandArtSize; ++y)
        n += GetLandArtRow(y).end - GetLandArtRow(y).start;
    return n;
}

// A screenful of land tiles: 27 rows of 18 or 17 diamonds.
template <class F>
void ForEachLandTile(F&& fn) {
    for (int y = 0; y + 44 <= kTargetH; y += 22) {
        for (int x = (y / 22) % 2 ? 22 : 0; x + 44 <= kTargetW; x += 44)
            fn(x, y);
    }
}

int64_t LandTilesPerScreen() {
    int64_t tiles = 0;
    ForEachLandTile([&](int, int) { ++tiles; });
    return tiles;
}

void BM_DrawLandTile(benchmark::State& state) {
    SetUpHues();
    static const auto land =
        testkit::WriteLandArt([](int row, int i) { return uint16_t(0x2000 + row * 44 + i); });
    bool grey = state.range(0) != 0;
    SetBlitTarget(Target().data(), kTargetW);
    const Rect clip{0, 0, kTargetW, kTargetH};
    for (auto _ : state) {
        ForEachLandTile([&](int x, int y) { DrawLandTileArtPixels(land, x, y, clip, grey); });
        benchmark::ClobberMemory();
    }
    const int64_t tiles = LandTilesPerScreen();
    SetRate(state, int64_t{tiles} * LandTilePixels());
}
BENCHMARK(BM_DrawLandTile)->ArgName("grey")->Arg(0)->Arg(1);

// The memory-speed reference: memcpy of the pixels one iteration of a blit benchmark writes (0:
// the statics, 1: the land tiles).
void BM_Memcpy(benchmark::State& state) {
    const size_t pixels = size_t(state.range(0) == 0 ? 60 * StaticOpaquePixels()
                                                     : LandTilesPerScreen() * LandTilePixels());
    std::vector<uint16_t> src(pixels, 0x4321), dst(pixels);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), pixels * 2);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    SetRate(state, int64_t(pixels));
}
BENCHMARK(BM_Memcpy)->ArgName("land")->Arg(0)->Arg(1);

// Converting a whole 800x600 frame, scrolled so the copy splits at the wrap, to 32 bits.
void BM_ConvertFrame800x600(benchmark::State& state) {
    std::vector<uint32_t> out(kTargetW * kTargetH);
    platform::Frame16 frame{Target().data(), kTargetW, kTargetH, 123 * kTargetW + 45,
                            static_cast<platform::PixelFormat16>(state.range(0))};
    for (auto _ : state) {
        platform::ConvertFrameToXrgb(frame, out.data(), kTargetW);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    SetRate(state, int64_t{kTargetW} * kTargetH);
}
BENCHMARK(BM_ConvertFrame800x600)->ArgName("565")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// memcpy of the frame's 32-bit bytes: what the conversion is measured against.
void BM_MemcpyFrame32(benchmark::State& state) {
    std::vector<uint32_t> src(kTargetW * kTargetH, 1), dst(kTargetW * kTargetH);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), dst.size() * 4);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    SetRate(state, int64_t{kTargetW} * kTargetH);
}
BENCHMARK(BM_MemcpyFrame32)->Unit(benchmark::kMicrosecond);

}  // namespace
