// The grid item of an effect in the real world view: its rectangle and its pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/data/data_files.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/effects/effect_draw_item.h"
#include "gfx/effects/effects.h"
#include "gfx/effects/missile_gump.h"
#include "gfx/effects/moving_effects.h"
#include "gfx/effects/weather.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_system.h"
#include "testkit/gump_art_writer.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/world_scene.h"
#include "world/objects/mobile.h"

namespace {

class EffectDrawing : public ::testing::Test {
protected:
    void TearDown() override {
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
    }
    testkit::WorldScene scene{640, 480};
};

constexpr int16_t kC = testkit::WorldScene::kCentreX;

}  // namespace

TEST_F(EffectDrawing, TheSpriteStandsOnTheEffectsPointAndIsDrawnThere) {
    // Static art 10 of the scene: 30 wide, 20 tall; a fixed direction keeps it unturned.
    CMissileGump* e = CreateMovingEffectLocToLoc(testkit::kSceneStaticArt[0], {kC, kC, 0},
                                                 {kC + 5, kC - 5, 0}, 0, 1, 0);
    CEffectDrawItem* item = e->drawItem;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetTileFlags(), 0x4u);
    EXPECT_EQ(item->left - GetScrollX(), e->x - 15);
    EXPECT_EQ(item->right - item->left, 30);
    EXPECT_EQ(item->bottom - GetScrollY(), e->y);
    EXPECT_EQ(item->bottom - item->top, 20);
    const std::vector<uint16_t> before = scene.FullRedraw();
    const int32_t px = e->x, py = e->y - 10;
    ASSERT_TRUE(px >= 0 && px < 640 && py >= 0 && py < 480);
    // The art's pixels are 0x0400 + y * 3 + x with the low bit set.
    EXPECT_EQ(before[static_cast<size_t>(py * 640 + px)], (0x0400 + 10 * 3 + 15) | 1);
    // Turned, the rectangle grows to the turned bounds.
    e->angle = 32;
    item->GetScreenBounds();
    EXPECT_GT(item->right - item->left, 30);
    EXPECT_GT(item->bottom - item->top, 20);
}

TEST_F(EffectDrawing, MissingArtHasNoRectangleAndDrawsNothing) {
    CMissileGump* e = CreateMovingEffectLocToLoc(0x3FFF, {kC, kC, 0}, {kC + 5, kC, 0}, 0, 0, 0);
    e->drawItem->GetScreenBounds();
    EXPECT_EQ(e->drawItem->right - e->drawItem->left, 0);
    EXPECT_EQ(e->drawItem->bottom - e->drawItem->top, 0);
    delete e;
    const std::vector<uint16_t> plain = scene.FullRedraw();
    CreateMovingEffectLocToLoc(0x3FFF, {kC, kC, 0}, {kC + 5, kC, 0}, 0, 0, 0);
    EXPECT_EQ(scene.FullRedraw(), plain);
}

namespace {

constexpr uint16_t kBolt = 0x03E0;
constexpr int32_t kBoltWidth = 32, kBoltHeight = 64;

// The lightning gumps (20000..20009) as solid 32 x 64 bolts.
void WriteLightningArt(testkit::WorldScene& scene) {
    testkit::IndexedFileWriter gumps;
    const testkit::GumpArt bolt =
        testkit::GumpArtFromPixels(kBoltWidth, kBoltHeight, [](int, int) { return kBolt; });
    for (uint32_t id = 20000; id <= 20009; ++id)
        gumps.Add(id, testkit::WriteGumpArt(bolt),
                  static_cast<int32_t>(testkit::GumpArtExtra(kBoltWidth, kBoltHeight)));
    const testkit::IndexedFiles files = gumps.Build();
    scene.dir.Write("gumpidx.mul", files.index);
    scene.dir.Write("gumpart.mul", files.data);
    CloseDataFiles();
    OpenDataFiles();
}

size_t CountBolt(const std::vector<uint16_t>& view) {
    size_t n = 0;
    for (uint16_t p : view)
        n += (p & 0x7FFF) == kBolt ? 1 : 0;
    return n;
}

// The newest effect gump.
CMissileGump* NewestEffect() {
    CMissileGump* found = nullptr;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling)
        if (g->IsEffectGump())
            found = static_cast<CMissileGump*>(g);
    return found;
}

}  // namespace

// Lightning is gump art drawn into the circular view: after a sideways scroll has moved the
// circle's start S, a bolt standing in the columns at or past W - S (those that wrap to the next
// buffer row) is drawn whole, for the server's lightning on a mobile and for the storm's.
TEST_F(EffectDrawing, LightningIsDrawnWholeAfterTheViewScrolled) {
    WriteLightningArt(scene);
    CMobile struck(0x500, 400, 0);
    struck.x = kC;
    struck.y = kC;
    struct Case {
        const char* name;
        std::function<void()> strike;
    } cases[] = {
        {"server",
         [&] {
             EffectRequest r;
             r.type = kLightningEffect;
             r.source = &struck;
             CreateEffectFromPacket(r);
         }},
        {"storm", [] { StrikeLightning(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.strike();
        CMissileGump* e = NewestEffect();
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->drawItem, nullptr);
        const CEffectDrawItem& item = *e->drawItem;
        ASSERT_EQ(item.right - item.left, kBoltWidth);
        // Placed at column `at`, then scrolled 100 pixels left: S is 100, so that the columns
        // from 540 wrap; the bolt then stands past the wrap column (570..601) or across it
        // (530..561).
        for (int32_t at : {670, 630}) {
            SCOPED_TRACE(at);
            SetScroll(item.left - at, item.top - 150);
            scene.FullRedraw();
            ASSERT_EQ(GetCircularStart(), 0);
            scene.Scroll(-100, 0);
            RenderDirtyRegions();
            ASSERT_EQ(GetCircularStart(), 100);
            const std::vector<uint16_t> view = scene.ViewPixels();
            EXPECT_EQ(CountBolt(view), static_cast<size_t>(kBoltWidth * kBoltHeight));
            const std::vector<uint16_t> whole = scene.FullRedraw();
            EXPECT_TRUE(std::equal(view.begin(), view.end(), whole.begin(), whole.end()))
                << "the dirty frames equal a whole redraw";
        }
        delete e;
    }
}
