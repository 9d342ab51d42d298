// The gump framework in memory with the hue pickers' arts, a hue table whose row r has every
// colour 0x2000 + r (so a swatch names its row), and the requests sent captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/draw/hues.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "testkit/gump_harness.h"
#include "testkit/hues_writer.h"
#include "world/objects/world_packets.h"

class HueTest : public ::testing::Test {
protected:
    static constexpr uint16_t kFrameColour = 0x0421;
    static uint16_t RowColour(int32_t row) { return static_cast<uint16_t>(0x2000 + row); }

    void SetUp() override {
        harness.AddSolidGumpArt(2310, 290, 170, kFrameColour);
        for (uint32_t id : {2117u, 2118u}) {
            harness.AddSolidGumpArt(id, 12, 16, 0x0300);
        }
        for (uint32_t id : {2311u, 2312u, 2313u}) {
            harness.AddSolidGumpArt(id, 30, 20, 0x0200);
        }
        harness.AddSolidGumpArt(3604, 16, 16, 0x0100);
        harness.AddSolidGumpArt(120, 20, 80, 0x7C00);
        harness.OpenData();
        std::vector<testkit::HueRecord> hues(3000);
        for (size_t r = 0; r < hues.size(); ++r) {
            hues[r].colours.fill(RowColour(static_cast<int32_t>(r)));
        }
        LoadHuesFrom(testkit::WriteHues(hues));
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
    }
    void TearDown() override {
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        SetWorldPacketSender(nullptr);
        ResetHues();
    }

    testkit::GumpHarness harness;
    std::vector<std::vector<uint8_t>> sent;
};
