// A small world with two mobiles for the effect tests, and the tick that steps every effect.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "gfx/effects/missile_gump.h"
#include "gump/core/gump_system.h"
#include "testkit/world_fixture.h"
#include "world/objects/mobile.h"

class EffectTest : public ::testing::Test {
protected:
    void TearDown() override {
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
    }
    static std::vector<CMissileGump*> Effects() {
        std::vector<CMissileGump*> out;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsEffectGump()) {
                out.push_back(static_cast<CMissileGump*>(g));
            }
        }
        return out;
    }
    static bool Alive(const CMissileGump* e) {
        for (CMissileGump* g : Effects()) {
            if (g == e) {
                return true;
            }
        }
        return false;
    }
    // One game tick of every effect that exists at its start.
    static void Tick() {
        for (CMissileGump* e : Effects()) {
            if (Alive(e)) {
                e->Update();
            }
        }
    }
    // A mobile whose screen rectangle is centred on (cx, cy) in world pixels.
    CMobile* MobileAt(uint32_t serial, int16_t tx, int16_t ty, int32_t cx, int32_t cy) {
        CMobile* m = world.Mobile(serial, 400, tx, ty);
        Place(m, tx, ty, cx, cy);
        return m;
    }
    static void Place(CMobile* m, int16_t tx, int16_t ty, int32_t cx, int32_t cy) {
        m->x = tx;
        m->y = ty;
        m->left = cx - 10;
        m->right = cx + 10;
        m->top = cy - 20;
        m->bottom = cy + 20;
    }

    testkit::WorldFixture world;
};
