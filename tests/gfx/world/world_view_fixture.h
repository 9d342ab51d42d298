// A back buffer of the view's size, an empty grid and dirty list around each test, and a plain
// draw object whose rectangle the test sets.
#pragma once

#include <gtest/gtest.h>

#include "gfx/draw/back_buffer.h"
#include "gfx/world/draw_object.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"

inline bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class WorldViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitBackBuffer();
        SetScreenSize(640, 480);
        ResizeBackBuffer();
        ResetDirtyRects();
        ResetWorldGrid();
    }
    void TearDown() override {
        ClearWorldGrid();
        ResetWorldGrid();
        ResetDirtyRects();
        DestroyBackBuffer();
        InitBackBuffer();
    }
};

// A draw object with a fixed rectangle that records its draws.
class CTestObject : public CDrawObject {
public:
    CTestObject(int16_t px, int16_t py, int16_t pz, Rect r = {0, 0, 44, 44}) : rect(r) {
        x = px;
        y = py;
        z = pz;
    }
    void Draw(const Rect&) override { ++draws; }
    void GetScreenBounds() override {
        left = rect.left;
        top = rect.top;
        right = rect.right;
        bottom = rect.bottom;
    }
    bool ReleaseWithCell() const override { return false; }

    Rect rect;
    int32_t draws = 0;
};
