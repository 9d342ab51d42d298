// The software cursor: its record table, the record chosen for a type and a direction, the busy
// count, hotspots marked in the art, and drawing it into a frame of the circular back buffer.
#include <gtest/gtest.h>

#include <vector>

#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "gfx/draw/art.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_frame.h"
#include "platform/input_state.h"
#include "testkit/art_writer.h"
#include "testkit/gump_harness.h"
#include "world/objects/player_mobile.h"

namespace {

constexpr uint16_t kMarker = kHotspotMarker;
constexpr uint16_t kInk = 0x5555;
constexpr uint16_t kFrame = 0x1111;

// A cursor image w x h: row 0 and column 0 are the marker frame (markers at hx and hy), the rest
// ink.
testkit::StaticArt CursorArt(uint16_t w, uint16_t h, int hx, int hy) {
    testkit::StaticArt art{w, h, {}};
    for (int y = 0; y < h; ++y) {
        testkit::ArtRun run;
        for (int x = 0; x < w; ++x) {
            bool marker = (y == 0 && x == hx) || (x == 0 && y == hy);
            run.pixels.push_back(marker ? kMarker : (y == 0 || x == 0) ? kFrame : kInk);
        }
        art.rows.push_back({run});
    }
    return art;
}

std::vector<uint8_t> Bytes(const testkit::StaticArt& art) {
    return testkit::WriteStaticArt(art);
}

TEST(CursorHotspot, MarkersInTheFirstRowAndColumnGiveTheHotspot) {
    int32_t x = -1, y = -1;
    FindArtHotspot(Bytes(CursorArt(9, 8, 4, 6)), x, y);
    EXPECT_EQ(x * 100 + y, 406);
    // No marker: 0, 0.
    FindArtHotspot(Bytes(CursorArt(5, 5, -1, -1)), x, y);
    EXPECT_EQ(x * 100 + y, 0);
    // Row 0 is counted in stored pixels: a gap between its runs does not count.
    testkit::StaticArt gapped{12, 3, {}};
    gapped.rows.push_back({{0, {kFrame, kFrame}}, {3, {kMarker}}});
    gapped.rows.push_back({{0, {kMarker, kInk}}});
    gapped.rows.push_back({{0, {kFrame}}});
    FindArtHotspot(Bytes(gapped), x, y);
    EXPECT_EQ(x * 100 + y, 201);
    // A first row whose runs stop short of the width, and a run beyond it, read nothing more.
    testkit::StaticArt shortRow{6, 2, {}};
    shortRow.rows.push_back({{0, {kFrame, kFrame}}, {6, {kMarker, kMarker}}});
    shortRow.rows.push_back({{0, {kFrame}}});
    FindArtHotspot(Bytes(shortRow), x, y);
    EXPECT_EQ(x * 100 + y, 0);
    // A damaged record reads as no marker.
    std::vector<uint8_t> damaged = Bytes(CursorArt(9, 8, 4, 6));
    damaged.resize(14);
    FindArtHotspot(damaged, x, y);
    EXPECT_EQ(x * 100 + y, 0);
}

class CursorTest : public ::testing::Test {
protected:
    void Open() {
        harness.AddStaticArt(0x605C, CursorArt(9, 8, 4, 6));  // normal pointer, war
        harness.AddStaticArt(0x6073, CursorArt(9, 8, 4, 6));  // normal pointer, peace
        harness.AddStaticArt(0x606B, CursorArt(7, 7, 1, 1));  // arrow 1, peace
        harness.OpenData();
        FindCursorHotspots();
        SetCursorType(kCursorNormal);
    }
    testkit::GumpHarness harness;
};

TEST_F(CursorTest, TheRecordTableHoldsWarAndPeaceSets) {
    struct Case {
        int32_t record, first, last;
    };
    for (Case c : {Case{0, 0x6053, 0x6053}, Case{8, 0x6053, 0x6053}, Case{15, 0x605A, 0x605A},
                   Case{16, 0x605B, 0x605B}, Case{17, 0x605C, 0x605D}, Case{20, 0x6060, 0x6060},
                   Case{22, 0x6062, 0x6062}, Case{23, 0x606A, 0x606A}, Case{31, 0x606A, 0x606A},
                   Case{40, 0x6073, 0x6074}, Case{45, 0x6079, 0x6079}}) {
        EXPECT_EQ(GetCursorRecord(c.record).firstArt, c.first) << c.record;
        EXPECT_EQ(GetCursorRecord(c.record).lastArt, c.last) << c.record;
    }
    EXPECT_EQ(GetCursorRecord(46).firstArt, -1);
}

TEST_F(CursorTest, TheRecordFollowsTypeDirectionEllipseAndWarMode) {
    harness.SetInWorld(true);
    struct Case {
        int32_t type, x, y;
        bool war;
        int32_t record;
    };
    const Case cases[] = {
        {kCursorDirection, 700, 100, false, 17 + 23},  // outside the game area
        {kCursorDirection, 700, 100, true, 17},
        {kCursorDirection, 320, 100, false, 8 + 23},  // up, inside the walk ellipse
        {kCursorDirection, 320, 40, false, 0 + 23},   // up, outside it: the same image
        {kCursorDirection, 500, 240, true, 2 + 8},
        {kCursorTargeting, 320, 240, false, 19 + 23},
    };
    CPlayerMobile* player = harness.MakePlayer();
    for (const Case& c : cases) {
        player->warMode = c.war ? 1 : 0;
        SetCursorType(c.type);
        harness.MoveMouse(c.x, c.y);
        EXPECT_EQ(GetCurrentCursorRecord(), c.record) << c.type << " " << c.x << "," << c.y;
    }
    EXPECT_EQ(GetCursorRecord(8 + 23).firstArt, GetCursorRecord(23).firstArt);
}

TEST_F(CursorTest, BusyAndLoginScreensOverrideTheRequest) {
    SetCursorType(kCursorTargeting);
    EXPECT_EQ(GetCursorType(), kCursorNormal);  // not in the world
    harness.SetInWorld(true);
    SetCursorType(kCursorTargeting);
    EXPECT_EQ(GetCursorType(), kCursorTargeting);
    PushBusyCursor();
    SetCursorType(kCursorDirection);
    EXPECT_EQ(GetCursorType(), kCursorBusy);
    PopBusyCursor();
    PopBusyCursor();
    EXPECT_EQ(GetBusyCursorCount(), 0);
    SetCursorType(kCursorDirection);
    EXPECT_EQ(GetCursorType(), kCursorDirection);
    // Asking for the busy cursor takes a count of its own.
    SetCursorType(kCursorBusy);
    EXPECT_EQ(GetBusyCursorCount(), 1);
    BeginTargeting();
    EXPECT_TRUE(IsTargeting());
    EXPECT_EQ(GetCursorType(), kCursorBusy);
    PopBusyCursor();
    EndTargeting();
    EXPECT_FALSE(IsTargeting());
    EXPECT_EQ(GetCursorType(), kCursorNormal);
}

TEST_F(CursorTest, TheMousePositionIsWhereTheHotspotIs) {
    Open();
    EXPECT_EQ(GetCursorRecord(40).hotspotX * 100 + GetCursorRecord(40).hotspotY, 406);
    EXPECT_EQ(GetCursorRecord(40).maxWidth, 9);
    harness.MoveMouse(100, 100);
    harness.MoveMouse(100, 100);
    int32_t x, y, w, h;
    GetMousePosition(x, y);
    EXPECT_EQ(x * 1000 + y, 100100);
    GetCursorSize(w, h);
    EXPECT_EQ(w * 100 + h, 908);
}

// Moving over the world turns the pointer into a direction arrow with a hotspot of its own; the
// point read back is still the one the mouse is at, so a press and the hover after it agree
// (they once differed by the two hotspots' distance, which made a double click a lift).
TEST_F(CursorTest, AChangeOfImageLeavesThePointWhereItWas) {
    Open();
    harness.SetInWorld(true);
    harness.MakePlayer();
    SetCursorType(kCursorDirection);
    for (auto [x, y] : {std::pair{420, 140}, std::pair{100, 400}, std::pair{320, 100}}) {
        const int32_t before = GetCurrentCursorRecord();
        harness.MoveMouse(x, y);
        int32_t px, py;
        GetMousePosition(px, py);
        EXPECT_EQ(px * 1000 + py, x * 1000 + y)
            << "record " << before << " to " << GetCurrentCursorRecord();
    }
}

TEST_F(CursorTest, TheCursorIsDrawnIntoTheFrameWithoutItsMarkersAndTakenOffAfter) {
    Open();
    auto world = [](int32_t x, int32_t y) { return uint16_t((x + y * 3) & 0x7FFF); };
    // The frame's start sits in the middle of a row: the cursor crosses the wrap point.
    SetGameAreaOffset(213, 100);
    harness.FillWorld(world);
    EnableSoftwareCursor(true);
    harness.MoveMouse(50, 50);
    harness.MoveMouse(50, 50);
    harness.Frame();
    // The image's top-left is the point less the hotspot (4, 6): ink from (47, 45).
    EXPECT_EQ(harness.ShownPixel(47, 45), kInk);
    EXPECT_EQ(harness.ShownPixel(52, 51), kInk);
    EXPECT_EQ(harness.ShownPixel(46, 44), world(46, 44));  // the marker row and column
    EXPECT_EQ(harness.ShownPixel(53, 45), world(53, 45));  // the last column
    for (int32_t y = 40; y < 60; ++y) {
        for (int32_t x = 40; x < 60; ++x) {
            ASSERT_EQ(harness.WorldPixel(x, y), world(x, y)) << x << "," << y;
        }
    }
    // Partly off the buffer: the rest is drawn and nothing outside is touched.
    harness.MoveMouse(2, 2);
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(0, 0), kInk);
    EXPECT_EQ(harness.WorldPixel(0, 0), world(0, 0));
    EnableSoftwareCursor(false);
}

TEST_F(CursorTest, WarImagesTakeTheCombatTintAndPeaceImagesTheirRampOnOtherFacets) {
    g_CombatHueColor = 0x7C00;  // pure red
    Open();
    EnableSoftwareCursor(true);
    harness.SetInWorld(true);
    CPlayerMobile* player = harness.MakePlayer();
    player->warMode = 1;
    SetCursorType(kCursorNormal);
    harness.MoveMouse(100, 100);
    harness.MoveMouse(100, 100);
    harness.Frame();
    // Ink 0x5555 has red level 21: the tint's red 31 * 21 / 32 = 20, green and blue 0.
    EXPECT_EQ(harness.ShownPixel(97, 95), 20 << 10);
    player->warMode = 0;
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(97, 95), kInk);  // peace on facet 0 keeps the image
    EnableSoftwareCursor(false);
}

}  // namespace
