#include "testkit/body_files.h"

#include <vector>

#include "testkit/anim_writer.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/text_table_writer.h"

namespace testkit {

namespace {

constexpr int kStand = 4;

// A standing figure w pixels wide and h high, one run a row, its colour index by row. The runs
// fill the h rows just above the foot point, so the header's centre y is 0: the rectangle the
// header gives then covers the pixels that are drawn and picked.
std::vector<uint8_t> FigureGroup(int w, int h, uint16_t colour) {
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
    g.frames.push_back(FrameSpec{static_cast<int16_t>(w / 2), 0, static_cast<uint16_t>(w),
                                 static_cast<uint16_t>(h), runs});
    return AnimationGroupBytes(g);
}

}  // namespace

void WriteBodyFiles(const TempDir& dir) {
    IndexedFileWriter anim;
    for (int d = 0; d < 5; ++d) {
        anim.Add(35000 + kStand * 5 + d, FigureGroup(24, 60, 0x1000));
        for (int i = 0; i < 6; ++i)
            anim.Add(
                35000 + (100 + i) * 175 + kStand * 5 + d,
                FigureGroup(20 - 2 * i, 40 - 4 * i, static_cast<uint16_t>(0x2000 + 0x400 * i)));
    }
    const IndexedFiles animFiles = anim.Build();
    dir.Write("anim.idx", animFiles.index);
    dir.Write("anim.mul", animFiles.data);
    dir.WriteText("mobtypes.txt", MobTypesText({{kSceneHumanBody, "HUMAN", 0}}));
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
    ItemTileSpec light;
    light.flags = 0x800000;
    tiledata.Item(kSceneLightGraphic, light);
}

}  // namespace testkit
