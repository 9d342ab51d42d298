// What the drag tests share: the gump framework in memory over a small facet (the player at
// (40, 40) on grass, land corners, a table, walls), the world view, items of a tile-data set
// with stackable, container, wearable and scroll graphics (each with a 44 x 44 picture), a
// sound device holding the refusal sound, and the world's requests captured.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "testkit/gump_harness.h"
#include "testkit/scoped_value.h"
#include "testkit/terrain_scene.h"

class CDrawObject;
class CGump;
class CItem;
class CMobile;
class CDragGump;

namespace drag_test {

using Bytes = std::vector<uint8_t>;

// Item graphics of the fixture.
inline constexpr uint16_t kBottle = 100;   // stackable
inline constexpr uint16_t kApple = 102;    // plain
inline constexpr uint16_t kBox = 200;      // container
inline constexpr uint16_t kShirt = 1517;   // wearable, layer 5
inline constexpr uint16_t kCloak = 1518;   // wearable, layer 20, animation 926 (layer 23)
inline constexpr uint16_t kScroll = 3827;  // a spell scroll
inline constexpr uint16_t kNoArt = 110;    // no picture of its own
inline constexpr uint16_t kBlood = 4650;   // blood, a red 8 x 8 picture
inline constexpr uint16_t kFlesh = 7389;   // flesh, 30 x 30
inline constexpr uint16_t kHuge = 111;     // one row of 4000 pixels, 3 rows high
inline constexpr uint16_t kCoin = 3821;    // coin piles of 20, 21 and 22 pixels wide
inline constexpr uint16_t kPictureColour = 0x4210;

class DragTest : public ::testing::Test {
protected:
    static constexpr int16_t kPlayerX = 40;
    static constexpr int16_t kPlayerY = 40;

    DragTest();
    ~DragTest() override;

    // Lifts a world item through PickUpObject, making the drag gump.
    CDragGump* Lift(CItem* item, uint16_t amount = 0);
    // A world item (amount and hue as given) on a tile of the facet.
    CItem* Item(uint32_t serial, uint16_t graphic, int32_t x, int32_t y, int32_t z = 0,
                uint16_t amount = 1, uint16_t hue = 0);
    // Screen point at the centre of a world object's picture, and at the centre of a tile's land.
    void ScreenPointOn(const CDrawObject* object, int32_t& sx, int32_t& sy) const;
    void ScreenPointOnTile(int32_t x, int32_t y, int32_t& sx, int32_t& sy) const;
    // Makes a window of the size at (x, y) whose every pixel catches the mouse, and links it.
    static void Place(CGump* window, int32_t x, int32_t y, int32_t width, int32_t height);
    // Releases the left button at a screen point through the input routing.
    void ReleaseAt(int32_t sx, int32_t sy);
    // Every request sent with that packet id; every request sent.
    std::vector<Bytes> SentWithId(uint8_t id) const;
    // Whether the refusal sound has started since the last call (the sound module restarts).
    bool TakeRefusal();

    testkit::GumpHarness ui;
    testkit::TerrainScene scene;
    std::vector<Bytes> sent;

private:
    testkit::ScopedValue<uint8_t> sound_;
    testkit::ScopedValue<int32_t> soundVolume_;
};

// The big-endian bytes of a serial.
Bytes SerialBytes(uint32_t serial);

}  // namespace drag_test
