// The render pass draws the rectangles of a frame in one walk of the grid: over busy worlds
// (sloped land, statics, dressed people, tall creatures and corpses drawn through their slices,
// an effect on a mobile, lights, under-land mode), under scrolls that wrap the circular buffer,
// small marks and moves, every frame equals the frame the pass draws walking the grid once a
// rectangle.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "app/data/body_tables.h"
#include "app/settings/settings.h"
#include "gfx/effects/effects.h"
#include "gfx/world/frame_walk.h"
#include "gfx/world/lighting.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "testkit/body_files.h"
#include "testkit/world_scene.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_lists.h"

namespace {

// Plays the same seeded world twice, once with a grid walk pinned per dirty rectangle and once
// with the shared walk, and compares the view after each step. Frames sets the pin, builds a
// BusyWorld, steps it and records the pixels; the test then checks that the run was varied enough
// before it compares the two. World, lists, grid and settings are global, so two worlds must not
// be alive together: each run builds its own and tears it down before the next starts. The
// comparison holds only while both runs draw the same random sequence.
constexpr int16_t kCx = testkit::WorldScene::kCentreX;
constexpr int16_t kCy = testkit::WorldScene::kCentreY;

// Everything a world frame draws, built the same way from a seed and undone at the end.
class BusyWorld {
public:
    explicit BusyWorld(uint32_t seed) : random_(seed) {
        scene_.BuildFacet(seed, 2, 30);
        GetBodyInfoTable().Load();
        OpenLightFiles();
        CreatePlayerMobile();
        // The player stays out of mobiles_, so Step never moves it and the destructor removes it
        // separately.
        g_Player->graphic = testkit::kSceneHumanBody;
        g_Player->x = kCx;
        g_Player->y = kCy;
        g_Player->standing = 1;
        g_Player->detached = 0;
        g_Player->InsertIntoGrid();
        for (uint32_t i = 0; i < 16; ++i) {
            CMobile* m = Mobile(0x1000 + i, testkit::kSceneHumanBody);
            for (uint32_t k = 0; k < 6; ++k) {
                // Eight serials are set aside per wearer and six used, so none collide: the last
                // is 0x40001000 + 15 * 8 + 5 = 0x4000107D, below the lights' range.
                CItem* worn = CreateItem(0x40001000 + i * 8 + k, testkit::kSceneWornGraphic + k, 0);
                const int32_t layer = testkit::kSceneWornLayers[k];
                worn->container = m;
                worn->layer = static_cast<uint8_t>(layer);
                m->layers[static_cast<size_t>(layer)] = worn;
            }
            m->InsertIntoGrid();
        }
        for (uint32_t i = 0; i < 5; ++i) {
            Mobile(0x2000 + i, testkit::kSceneTallCreatureBody)->InsertIntoGrid();
        }
        for (uint32_t i = 0; i < 4; ++i) {
            auto* corpse = new CCorpse(0x40003000 + i, kCorpseGraphic);
            // A corpse carries the body it is drawn with in its amount.
            corpse->amount = testkit::kSceneTallCreatureBody;
            corpse->direction = static_cast<uint8_t>(Pick(0, 7));
            corpse->x = static_cast<int16_t>(kCx + Pick(-8, 8));
            corpse->y = static_cast<int16_t>(kCy + Pick(-8, 8));
            corpse->InsertIntoGrid();
            corpses_.push_back(corpse);
        }
        EffectRequest effect;
        effect.type = kObjectEffect;
        effect.source = mobiles_.back();
        effect.graphic = testkit::kSceneStaticArt[0];
        effect.parameters = {10, 200, 0, 0, 0, 0};
        CreateEffectFromPacket(effect);
        for (uint32_t i = 0; i < 8; ++i) {
            CItem* light = CreateItem(0x40002000 + i, testkit::kSceneLightGraphic, 0);
            light->direction = 0;
            const auto lx = static_cast<uint32_t>(kCx + Pick(-9, 9));
            const auto ly = static_cast<uint32_t>(kCy + Pick(-9, 9));
            // The position is packed with x in the low 16 bits and y above it, so x must not be
            // negative or its sign bits would overwrite y.
            light->PlaceInWorld(lx | ly << 16, 0);
            // The list is threaded through the item's own link, so a light that placing has
            // already listed must not be pushed a second time.
            if (!GetWorldLists().light.Contains(light)) {
                GetWorldLists().light.PushFront(light);
            }
        }
        // The seed picks the modes: of 1 to 8, the even ones are dark, 4 and 8 also use coloured
        // light, and 3 and 6 turn on under-land mode, so 6 is both dark and under land.
        const bool lit = seed % 2 == 0;
        SetOverallLight(lit ? 20 : 0);
        g_ColoredLighting = seed % 4 == 0 ? 1 : 0;
        SetUnderLandMode(seed % 3 == 0, 10);
    }
    ~BusyWorld() {
        SetUnderLandMode(false, 0);
        // The loop ends only because deleting a gump takes it off the top-level list.
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        for (CCorpse* c : corpses_) {
            c->RemoveFromGrid();
            delete c;
        }
        for (CMobile* m : mobiles_) {
            // The worn items came from CreateItem and are left to the object list loop below, so
            // the mobile lets go of them before it is deleted.
            for (CItem*& worn : m->layers) {
                worn = nullptr;
            }
            m->RemoveFromGrid();
            delete m;
        }
        g_Player->RemoveFromGrid();
        DestroyPlayerMobile();
        while (CItem* o = GetWorldObjectList()) {
            o->Destroy();
        }
        ClearWorldLists();
        ClearWorldGrid();
        CloseLightFiles();
        GetBodyInfoTable().Clear();
        SetOverallLight(0);
        g_ColoredLighting = saved_;
    }
    BusyWorld(const BusyWorld&) = delete;
    BusyWorld& operator=(const BusyWorld&) = delete;

    // Both bounds are inclusive. Every random choice comes from this one generator, so a draw that
    // depended on the walk mode, or on the count Step returns, would make the two runs drift
    // apart.
    int32_t Pick(int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random_);
    }

    // One change of the world as frames bring them, then the pass. Returns how many dirty
    // rectangles it drew.
    size_t Step() {
        switch (Pick(0, 3)) {
            case 0:
                scene_.Scroll(Pick(-60, 60), Pick(-60, 60));
                break;
            case 1:
                for (int32_t n = Pick(1, 30); n > 0; --n) {
                    // The ranges reach past the 640 x 480 view, so some marks are cut by its edge
                    // and some miss it entirely, such as one starting at x 645.
                    const int32_t x = Pick(-20, 650), y = Pick(-20, 490);
                    InvalidateScreenRect({x, y, x + Pick(1, 80), y + Pick(1, 80)});
                }
                break;
            case 2: {
                // Covers the 16 people and the 5 tall creatures, indices 0 to 20; the bound must
                // follow if the constructor's counts change.
                CMobile* m = mobiles_[static_cast<size_t>(Pick(0, 20))];
                scene_.Move(m, static_cast<int16_t>(m->x + Pick(-1, 1)),
                            static_cast<int16_t>(m->y + Pick(-1, 1)), 0);
                break;
            }
            default:
                scene_.Scroll(22 * Pick(-1, 1), 22 * Pick(-1, 1));
                InvalidateDrawObject(corpses_[static_cast<size_t>(Pick(0, 3))]);
                break;
        }
        // Counted before the pass, while the marks are still pending.
        const size_t rects = GetDirtyRects().size();
        RenderDirtyRegions();
        return rects;
    }
    std::vector<uint16_t> View() const { return scene_.ViewPixels(); }
    std::vector<uint16_t> FullRedraw() { return scene_.FullRedraw(); }

private:
    CMobile* Mobile(uint32_t serial, uint16_t body) {
        auto* m = new CMobile(serial, body, 0);
        m->x = static_cast<int16_t>(kCx + Pick(-8, 8));
        m->y = static_cast<int16_t>(kCy + Pick(-8, 8));
        m->direction = static_cast<uint8_t>(Pick(0, 7));
        m->standing = 1;
        m->detached = 0;
        mobiles_.push_back(m);
        return m;
    }

    testkit::WorldScene scene_{640, 480};
    std::mt19937 random_;
    std::vector<CMobile*> mobiles_;
    std::vector<CCorpse*> corpses_;
    // Initialised before the constructor body runs, so it holds the setting from before the seed
    // changes it.
    int32_t saved_ = g_ColoredLighting;
};

struct WalkRun {
    std::vector<std::vector<uint16_t>> frames;
    size_t passesOfSeveral = 0;
    size_t colours = 0;
    bool wrapped = false;
};

WalkRun Frames(uint32_t seed, bool walkPerRect) {
    // Pinned before the world exists, so the first full redraw uses the chosen walk too.
    PinOneWalkPerDirtyRectForTesting(walkPerRect);
    WalkRun run;
    {
        BusyWorld world(seed);
        const std::vector<uint16_t> first = world.FullRedraw();
        run.colours = std::set<uint16_t>(first.begin(), first.end()).size();
        for (int step = 0; step < 24; ++step) {
            run.passesOfSeveral += world.Step() > 1 ? 1 : 0;
            // Sticky: one step that leaves the circular start off zero is enough.
            run.wrapped = run.wrapped || GetCircularStart() != 0;
            run.frames.push_back(world.View());
        }
    }
    PinOneWalkPerDirtyRectForTesting(false);
    return run;
}

TEST(OneWalkEquality, EveryFrameMatchesTheWalkPerRectangle) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        const WalkRun plain = Frames(seed, true);
        const WalkRun together = Frames(seed, false);
        // The worlds draw their art, and the passes draw several rectangles over the wrap.
        ASSERT_GT(plain.colours, 64u);
        // At least 11 of the 24 steps must have had two or more rectangles; with one, the two
        // walks would have little to differ in.
        ASSERT_GT(plain.passesOfSeveral, 10u);
        ASSERT_TRUE(plain.wrapped);
        ASSERT_EQ(plain.frames.size(), together.frames.size());
        for (size_t f = 0; f < plain.frames.size(); ++f) {
            ASSERT_EQ(plain.frames[f], together.frames[f]) << "frame " << f;
        }
    }
}

}  // namespace
