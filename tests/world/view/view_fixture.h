// What the world-view tests share: the gump framework in memory over the world fixture (the
// player at the centre, objects made through the object manager), gump arts written into the
// world's data set, the world's requests captured, and every window, target and list cleared
// when a test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "testkit/gump_harness.h"
#include "testkit/world_fixture.h"

class CItem;
class CGump;

namespace view_test {

using Bytes = std::vector<uint8_t>;

inline constexpr uint16_t kHueColourBase = 0x0400;
// A grey art colour (equal fields), so that hues apply.
inline constexpr uint16_t kGrey = 0x4210;

struct SolidArt {
    uint32_t id;
    int32_t width;
    int32_t height;
    uint16_t colour;
};

class ViewTest : public ::testing::Test {
protected:
    ViewTest();
    ~ViewTest() override;

    // Writes the arts into the data set and opens the data files (once per test).
    void OpenArts(std::span<const SolidArt> arts);
    // Writes the standing human body (400) and its worn animations, so that mobiles are drawn and
    // picked by their frames.
    void OpenBodies();
    // Hues 1..1000 where hue n paints every shade as kHueColourBase + n.
    void LoadFlatHues();
    // Every request of a packet id, in order.
    std::vector<Bytes> SentWithId(uint8_t id) const;
    // The first top-level window with that debug name, or null.
    static CGump* FindWindow(const char* debugName);
    // Deletes every top-level window.
    static void CloseAllWindows();

    // Constructed in this order: the world's file manager and clock win over the harness's.
    testkit::GumpHarness ui;
    testkit::WorldFixture world;
    std::vector<Bytes> sent;

private:
    bool dataOpen_ = false;
};

}  // namespace view_test
