// What the paperdoll tests share: the gump framework in memory over a small facet with the
// player on it, the paperdoll's arts as flat pictures (each equipment picture paints only its
// own band of the figure, so a pixel tells which layer shows there), worn graphics with their
// tile layers and animations, the yes/no box, and the world's requests captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "testkit/gump_harness.h"
#include "testkit/terrain_scene.h"

class CItem;
class CMobile;
class CPaperdollGump;

namespace paperdoll_test {

using Bytes = std::vector<uint8_t>;

// Worn graphics: shirt (layer 5), helm (6), hooded robe (22), plain robe (22), backpack (21),
// ring (8, a side slot).
inline constexpr uint16_t kShirt = 1517;
inline constexpr uint16_t kHelm = 5130;
inline constexpr uint16_t kHoodedRobe = 8270;
inline constexpr uint16_t kRobe = 7939;
inline constexpr uint16_t kBackpack = 3701;
inline constexpr uint16_t kRing = 4234;

// Colours of the pictures.
inline constexpr uint16_t kBackground = 0x1084;
inline constexpr uint16_t kOtherBackground = 0x0C63;
inline constexpr uint16_t kBody = 0x2108;
inline constexpr uint16_t kShirtColour = 0x03E0;
inline constexpr uint16_t kHelmColour = 0x001F;
inline constexpr uint16_t kRobeColour = 0x7C00;
inline constexpr uint16_t kRingColour = 0x7FE0;
inline constexpr uint16_t kSlotColour = 0x4A52;
// The profile window's parchment, its minimized picture and its dividers.
inline constexpr int32_t kProfileWidth = 270;
inline constexpr uint16_t kProfilePaper = 0x2529;
inline constexpr uint16_t kProfileMinimized = 0x1CE7;
inline constexpr uint16_t kDividerColour = 0x6318;

// Picture points of the figure (window coordinates): the shirt band, the helm band, the robe band.
inline constexpr int32_t kShirtX = 8 + 50, kShirtY = 19 + 60;
inline constexpr int32_t kHelmX = 8 + 50, kHelmY = 19 + 10;
inline constexpr int32_t kRobeX = 8 + 50, kRobeY = 19 + 120;

class PaperdollTest : public ::testing::Test {
protected:
    static constexpr int16_t kPlayerX = 40;
    static constexpr int16_t kPlayerY = 40;

    PaperdollTest();
    ~PaperdollTest() override;

    // A worn item made as the equipment packet makes it.
    CItem* Wear(CMobile* mobile, uint32_t serial, uint16_t graphic, int32_t layer);
    // Opens a paperdoll through its packet and draws a frame.
    CPaperdollGump* Open(uint32_t serial, uint8_t flags = 0);
    // Screen pixel at a window point.
    uint16_t PixelAt(const CPaperdollGump* doll, int32_t x, int32_t y) const;
    // Clicks at a window point: once and settled, or twice.
    void SingleClick(const CPaperdollGump* doll, int32_t x, int32_t y);
    void DoubleClick(const CPaperdollGump* doll, int32_t x, int32_t y);
    std::vector<Bytes> SentWithId(uint8_t id) const;

    testkit::GumpHarness ui;
    testkit::TerrainScene scene;
    std::vector<Bytes> sent;
};

Bytes SerialBytes(uint32_t serial);

}  // namespace paperdoll_test
