// Puts the program-wide drawing state (hues, pixel-operation state) back to its start-up values
// around each test, so tests never depend on their order.
#pragma once

#include <gtest/gtest.h>

#include "gfx/draw/hues.h"
#include "gfx/draw/pixel_ops.h"

class GfxStateTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

private:
    static void Reset() {
        ResetHues();
        ResetPixelOpState();
    }
};
