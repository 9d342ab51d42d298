// Both lighting passes against a plain model of them: per 64 x 48 block from the rectangle's
// corner, every pixel's darkness starts at the pass's level, each light's sprite value (clamped
// to 0..31) is subtracted from it by the light's colour code, and the pixel's fields go through
// the attenuation table; a block no light touches at level 0 is left as it is. Random pixels,
// sprites with bytes of the whole signed range, lights of every colour code partly off the
// view, random rectangles and a base before the buffer, in 5-5-5 and 5-6-5.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/rect.h"
#include "gfx/world/lighting.h"
#include "testkit/data_dir.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/scoped_value.h"
#include "testkit/temp_user_dirs.h"
#include "testkit/tiledata_writer.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_lists.h"
#include "world_view_fixture.h"

namespace {

constexpr int32_t kSprites = 4;

// One graphic of each colour code, and one whose coloured light is sprite 2 whatever its own.
constexpr uint32_t kGraphics[] = {1, 4012, 4017, 5703, 6587, 3555, 7886, 8148, 3630, 3680, 14620};

int32_t Clamp31(int32_t v) {
    return std::clamp(v, 0, 31);
}

class LightPassEquality : public WorldViewTest {
protected:
    void SetUp() override {
        WorldViewTest::SetUp();
        testkit::WriteRequiredDataFiles(dir);
        testkit::IndexedFileWriter lights;
        for (int32_t id = 0; id < kSprites; ++id) {
            const int32_t w = Pick(1, 120), h = Pick(1, 100);
            std::vector<uint8_t> bytes(static_cast<size_t>(w * h));
            for (uint8_t& b : bytes) {
                // Most bytes in the light range, some beyond it either way.
                b = static_cast<uint8_t>(Pick(0, 3) == 0 ? Pick(0, 255) : Pick(0, 31));
            }
            lights.Add(static_cast<uint32_t>(id), bytes, h << 16 | w);
        }
        const testkit::IndexedFiles files = lights.Build();
        dir.Write("lightidx.mul", files.index);
        dir.Write("light.mul", files.data);
        dir.Write("tiledata.mul", testkit::TiledataWriter().Build());
        LoadTiledata();
        OpenLightFiles();
        SetScroll(0, 0);
    }
    void TearDown() override {
        for (CStaticItem& s : sources)
            GetWorldLists().light.Remove(&s);
        CloseLightFiles();
        FreeTiledata();
        SetOverallLight(0);
        SetWorldLightLevel(0);
        WorldViewTest::TearDown();
    }

    int32_t Pick(int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    }

    // The old per-pixel form of a pass over one rectangle of the buffer.
    void Model(std::vector<uint16_t>& pixels, const Rect& rect, int32_t base, bool coloured) {
        const int32_t level = coloured ? ColouredLightLevel() : PlainLightLevel();
        const LightTable& t = GetLightAttenuationTable();
        const int32_t pitch = GetBackBufferWidth();
        std::vector<LightPlacement> placed;
        std::vector<int32_t> codes;
        for (CStaticItem* l = GetWorldLists().light.head; l; l = l->lightNext) {
            LightPlacement p;
            if (PlaceLight(l, coloured ? LightPass::Coloured : LightPass::Plain, p)) {
                placed.push_back(p);
                codes.push_back(coloured ? LightColourCode(l->graphic) : 666);
            }
        }
        for (int32_t top = rect.top; top < rect.bottom; top += 48) {
            for (int32_t left = rect.left; left < rect.right; left += 64) {
                const Rect b{left, top, std::min(left + 64, rect.right),
                             std::min(top + 48, rect.bottom)};
                bool lit = false;
                for (const LightPlacement& p : placed) {
                    lit |= p.left < b.right && p.left + p.width > b.left && p.top < b.bottom &&
                           p.top + p.height > b.top;
                }
                if (level == 0 && !lit)
                    continue;
                for (int32_t y = b.top; y < b.bottom; ++y) {
                    for (int32_t x = b.left; x < b.right; ++x) {
                        uint8_t d[3] = {static_cast<uint8_t>(level), static_cast<uint8_t>(level),
                                        static_cast<uint8_t>(level)};
                        for (size_t i = 0; i < placed.size(); ++i) {
                            const LightPlacement& p = placed[i];
                            if (x < p.left || x >= p.left + p.width || y < p.top ||
                                y >= p.top + p.height)
                                continue;
                            const int32_t v = Clamp31(
                                p.sprite[static_cast<size_t>((y - p.top) * p.width + x - p.left)]);
                            if (coloured)
                                SubtractColouredLight(codes[i], v, d);
                            else
                                d[0] = static_cast<uint8_t>(Clamp31(d[0] - v));
                        }
                        if (!coloured)
                            d[1] = d[2] = d[0];
                        uint16_t& c = pixels[static_cast<size_t>(base + y * pitch + x)];
                        if (g_Use565) {
                            c = static_cast<uint16_t>(t[d[0]][(c >> 11) & 31] << 11 |
                                                      t[d[1]][(c >> 6) & 31] << 6 |
                                                      t[d[2]][c & 31]);
                        } else {
                            c = static_cast<uint16_t>(t[d[0]][(c >> 10) & 31] << 10 |
                                                      t[d[1]][(c >> 5) & 31] << 5 |
                                                      t[d[2]][c & 31]);
                        }
                    }
                }
            }
        }
    }

    std::mt19937 random{44};
    testkit::TempUserDirs userDirs;
    testkit::FileManagerDataDir dir;
    CPlayerMobile player;  // objects are hidden while there is no player
    testkit::ScopedValue<CPlayerMobile*> current{g_Player, &player};
    testkit::ScopedValue<uint8_t> use565{g_Use565, uint8_t{0}};
    testkit::ScopedValue<uint8_t> darkNights{g_DarkNights, uint8_t{0}};
    std::array<CStaticItem, 12> sources;
};

TEST_F(LightPassEquality, BothPassesMatchThePerPixelModel) {
    const int32_t pitch = GetBackBufferWidth(), rows = GetBackBufferHeight();
    for (int trial = 0; trial < 300; ++trial) {
        g_Use565 = static_cast<uint8_t>(trial % 2);
        g_DarkNights = static_cast<uint8_t>(trial % 5 == 0);
        // One trial in six at level 0, where unlit blocks stay as they are.
        SetOverallLight(trial % 6 == 0 ? 0 : Pick(0, 31));
        SetWorldLightLevel(trial % 6 == 0 ? 0 : Pick(0, 8));
        const size_t count = static_cast<size_t>(Pick(0, static_cast<int32_t>(sources.size())));
        for (size_t i = 0; i < sources.size(); ++i) {
            CStaticItem& s = sources[i];
            GetWorldLists().light.Remove(&s);
            if (i >= count)
                continue;
            s.graphic = kGraphics[static_cast<size_t>(Pick(0, std::size(kGraphics) - 1))];
            s.direction = static_cast<uint8_t>(Pick(0, kSprites));  // sprite 4 is missing
            s.diagonalKey = Pick(-4, 32);
            s.rowKey = Pick(-4, 26);
            s.z = static_cast<int16_t>(Pick(-20, 20));
            s.x = static_cast<int16_t>(i * 3);
            s.y = 0;
            s.inGrid = 1;
            GetWorldLists().light.PushFront(&s);
        }
        uint16_t* buffer = GetBackBufferStart();
        for (int32_t i = 0; i < pitch * rows; ++i)
            buffer[i] = static_cast<uint16_t>(random());
        // Rectangles from single pixels to the whole view; from row 10 on some are addressed
        // from a base ten rows before the buffer, as after the view's wrap point.
        const bool wrapped = trial % 3 == 0;
        const int32_t left = Pick(0, pitch - 1), top = Pick(wrapped ? 10 : 0, rows - 1);
        const Rect rect = trial % 10 == 1 && !wrapped
                              ? Rect{0, 0, pitch, rows}
                              : Rect{left, top, Pick(left + 1, pitch), Pick(top + 1, rows)};
        const int32_t base = wrapped ? -10 * pitch : 0;
        std::vector<uint16_t> expected(buffer, buffer + pitch * rows);
        const bool coloured = trial % 4 < 2;
        Model(expected, rect, base, coloured);
        coloured ? RenderLighting(rect, base) : RenderLightingPlain(rect, base);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), buffer))
            << "trial " << trial << (coloured ? " coloured" : " plain");
    }
}

}  // namespace
