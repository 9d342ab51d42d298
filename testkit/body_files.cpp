#include "testkit/body_files.h"

#include <vector>

#include "testkit/anim_writer.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/text_table_writer.h"

namespace testkit {

namespace {

constexpr int kStand = 4;
constexpr int kWalk = 0;
constexpr int kWalkFrames = 10;

// A standing figure w pixels wide and h high, one run a row, its colour index by row. The runs
// fill the h rows just above the foot point, so the header's centre y is 0: the rectangle the
// header gives then covers the pixels that are drawn and picked.
std::vector<uint8_t> FigureGroup(int w, int h, uint16_t colour, int frames = 1) {
    AnimationGroupSpec g;
    for (int i = 1; i < 256; ++i)
        g.palette[static_cast<size_t>(i)] = static_cast<uint16_t>(colour + i);
    std::vector<uint8_t> runs;
    for (int y = -h; y < 0; ++y) {
        auto r = FrameRun(
            -w / 2, y,
            std::vector<uint8_t>(static_cast<size_t>(w), static_cast<uint8_t>(1 + (y & 63))));
        runs.insert(runs.end(), r.begin(), r.end());
    }
    auto end = FrameRunsEnd();
    runs.insert(runs.end(), end.begin(), end.end());
    for (int f = 0; f < frames; ++f)
        g.frames.push_back(FrameSpec{static_cast<int16_t>(w / 2), 0, static_cast<uint16_t>(w),
                                     static_cast<uint16_t>(h), runs});
    return AnimationGroupBytes(g);
}

// The tall creature's group: `frames` frames, each the same picture in the palette's colours.
std::vector<uint8_t> TallGroup(uint16_t colour, int frames) {
    AnimationGroupSpec g;
    g.palette[1] = static_cast<uint16_t>(colour + 1);
    g.palette[2] = static_cast<uint16_t>(colour + 2);
    std::vector<uint8_t> runs;
    for (int y = -kSceneTallRowsAbove; y < kSceneTallRowsBelow; ++y) {
        auto r = FrameRun(-kSceneTallWidth / 2, y,
                          std::vector<uint8_t>(static_cast<size_t>(kSceneTallWidth),
                                               static_cast<uint8_t>(y < 0 ? 1 : 2)));
        runs.insert(runs.end(), r.begin(), r.end());
    }
    auto end = FrameRunsEnd();
    runs.insert(runs.end(), end.begin(), end.end());
    for (int f = 0; f < frames; ++f)
        // The header is a column and a row larger than the runs: a mobile's rectangle lies
        // one pixel up and left of its frame, and still takes in every pixel drawn.
        g.frames.push_back(
            FrameSpec{static_cast<int16_t>(kSceneTallWidth / 2 + 1),
                      static_cast<int16_t>(-kSceneTallRowsBelow - 1),
                      static_cast<uint16_t>(kSceneTallWidth + 2),
                      static_cast<uint16_t>(kSceneTallRowsAbove + kSceneTallRowsBelow + 1), runs});
    return AnimationGroupBytes(g);
}

}  // namespace

void WriteBodyFiles(const TempDir& dir) {
    IndexedFileWriter anim;
    for (int d = 0; d < 5; ++d) {
        anim.Add(35000 + kStand * 5 + d, FigureGroup(24, 60, 0x1000));
        // Walking shows the standing picture in every frame of the cycle.
        anim.Add(35000 + kWalk * 5 + d, FigureGroup(24, 60, 0x1000, kWalkFrames));
        for (int i = 0; i < 6; ++i)
            anim.Add(
                35000 + (100 + i) * 175 + kStand * 5 + d,
                FigureGroup(20 - 2 * i, 40 - 4 * i, static_cast<uint16_t>(0x2000 + 0x400 * i)));
        anim.Add(35000 + (921 - 400) * 175 + kStand * 5 + d, FigureGroup(16, 32, 0x2800));
    }
    // Low layout: 110 groups a body, standing is action 1, lying dead action 2 at frame 3.
    for (int d = 0; d < 5; ++d) {
        anim.Add(kSceneTallCreatureBody * 110 + 1 * 5 + d,
                 TallGroup(kSceneTallCreatureAbove - 1, 1));
        anim.Add(kSceneTallCreatureBody * 110 + 2 * 5 + d, TallGroup(kSceneTallCorpseAbove - 1, 4));
    }
    const IndexedFiles animFiles = anim.Build();
    dir.Write("anim.idx", animFiles.index);
    dir.Write("anim.mul", animFiles.data);
    dir.WriteText("mobtypes.txt", MobTypesText({{kSceneHumanBody, "HUMAN", 0},
                                                {kSceneTallCreatureBody, "MONSTER", 0}}));
    std::vector<uint8_t> pool(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int d2 = (x - 32) * (x - 32) + (y - 32) * (y - 32);
            pool[static_cast<size_t>(y * 64 + x)] =
                static_cast<uint8_t>(d2 >= 1024 ? 0 : 31 - d2 / 33);
        }
    const IndexedFiles lights = IndexedFileWriter().Add(0, pool, 64 << 16 | 64).Build();
    dir.Write("lightidx.mul", lights.index);
    dir.Write("light.mul", lights.data);
}

void AddBodyTiledata(TiledataWriter& tiledata) {
    for (int i = 0; i < 6; ++i) {
        ItemTileSpec worn;
        worn.animation = static_cast<uint16_t>(500 + i);
        tiledata.Item(static_cast<uint16_t>(kSceneWornGraphic + i), worn);
    }
    ItemTileSpec cloak;
    cloak.animation = 921;
    tiledata.Item(kSceneCloakGraphic, cloak);
    ItemTileSpec light;
    light.flags = 0x800000;
    tiledata.Item(kSceneLightGraphic, light);
}

}  // namespace testkit
