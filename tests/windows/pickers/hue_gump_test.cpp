// The hue picker window: opened by the server's 0x95 and answered when closed, picks on its
// grid under the shade slider and arrows, its marker, swatches and preview in a real frame, and
// the client's own form that the options window opens.
#include <array>
#include <vector>

#include "app/settings/settings.h"
#include "gfx/draw/colour.h"
#include "gump/controls/thumb_gump.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/art_writer.h"
#include "testkit/cursor_picker_packet_writer.h"
#include "testkit/reference_image.h"
#include "testkit/scoped_value.h"
#include "tests/windows/pickers/hue_fixture.h"
#include "windows/character/pickers/hue_gump.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t kTub = 0x40000001;
constexpr uint16_t kTubGraphic = 0x0FAB;
constexpr uint16_t kPreviewColour = 0x2108;  // red field 8: hued by colour 8 of the hue

class HuePickerTest : public HueTest {
protected:
    void SetUp() override {
        const std::vector<uint16_t> solid(20 * 30, kPreviewColour);
        harness.AddStaticArt(0x4000u + kTubGraphic, testkit::StaticArtFromPixels(20, 30, solid));
        HueTest::SetUp();
    }

    CHueGump* Open(uint32_t serial = kTub, uint16_t reply = 7, uint16_t graphic = kTubGraphic) {
        const Bytes packet = testkit::WriteHuePickerPacket(serial, reply, graphic);
        FindPacketHandler(packet[0])(packet);
        return Picker();
    }
    static CHueGump* Picker() {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsHueGump()) {
                return static_cast<CHueGump*>(g);
            }
        }
        return nullptr;
    }
    static int32_t Count() {
        int32_t n = 0;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            n += g->IsHueGump() ? 1 : 0;
        }
        return n;
    }
    // A left click at a point of the window.
    void ClickAt(CGump* g, int32_t lx, int32_t ly) {
        int32_t sx, sy;
        g->GetScreenPosition(sx, sy);
        harness.Click(sx + lx, sy + ly);
    }
    void PressArrow(CHueGump* g, bool more, int times) {
        for (int i = 0; i < times; ++i) {
            ClickAt(g, more ? 190 : 30, 150);
        }
    }
    static bool InStep(const CHueGump* g) { return (g->selectedHue - 2) % 5 == g->shade; }
};

TEST_F(HuePickerTest, TheServersPickerAnswersWithTheChosenHueWhenClosed) {
    CHueGump* picker = Open();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->selectedHue, 3);
    EXPECT_EQ(picker->shade, 1);
    EXPECT_EQ(picker->x, (640 - 290) / 2) << "centred";
    EXPECT_EQ(picker->y, (480 - 170) / 2);

    picker->x = 3000;
    Open(kTub, 9, 1);
    EXPECT_EQ(Count(), 1) << "no second window for the same serial";
    EXPECT_LT(picker->x, 3000) << "the open one is kept on the screen";
    picker->MoveTo(100, 100, true);

    int32_t sx, sy;
    picker->GetScreenPosition(sx, sy);
    harness.RightDown(sx + 100, sy + 60);
    harness.RightUp(sx + 100, sy + 60);
    EXPECT_EQ(Picker(), picker) << "a right click does not close the server's picker";

    ClickAt(picker, 34 + 3 * 8 + 2, 34 + 2 * 8 + 5);  // row 2, column 3, shade 1
    EXPECT_EQ(picker->selectedHue, 200 + 15 + 1 + 2);
    EXPECT_TRUE(sent.empty());
    ClickAt(picker, 208 + 5, 138 + 5);  // the close button
    EXPECT_EQ(Picker(), nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0x95, 0x40, 0x00, 0x00, 0x01, 0x00, 0x07, 0x00, 218}));
}

TEST_F(HuePickerTest, GridShadeSliderAndArrowsStayInStep) {
    CHueGump* picker = Open();
    PressArrow(picker, true, 3);
    EXPECT_EQ(picker->shade, 4);
    EXPECT_EQ(picker->selectedHue, 6);
    PressArrow(picker, true, 1);
    EXPECT_EQ(picker->shade, 4) << "more at the last shade changes nothing";
    EXPECT_EQ(picker->thumb->x, 186 - 12);
    ClickAt(picker, 193, 113);  // the last cell
    EXPECT_EQ(picker->selectedHue, 1001);
    EXPECT_TRUE(InStep(picker));
    PressArrow(picker, false, 6);
    EXPECT_EQ(picker->shade, 0);
    EXPECT_EQ(picker->selectedHue, 997) << "less at the first shade changes nothing";
    EXPECT_EQ(picker->thumb->x, 38);

    // The slider, dragged half way: shade 2.
    int32_t tx, ty;
    picker->thumb->GetScreenPosition(tx, ty);
    harness.LeftDown(tx + 2, ty + 2);
    harness.MoveMouse(tx + 2 + 68, ty + 2);
    harness.Tick();
    harness.LeftUp(tx + 2 + 68, ty + 2);
    EXPECT_EQ(picker->shade, 2);
    EXPECT_EQ(picker->selectedHue, 999);
    EXPECT_TRUE(InStep(picker));
    ClickAt(picker, 34, 34);
    EXPECT_EQ(picker->selectedHue, 4);
    EXPECT_TRUE(InStep(picker));
}

// A press outside the grid drags the window; a press on the grid keeps picking while held and
// never moves it.
TEST_F(HuePickerTest, APressOnTheGridPicksWhileHeldAndElsewhereItMovesTheWindow) {
    CHueGump* picker = Open();
    int32_t sx, sy;
    picker->GetScreenPosition(sx, sy);
    harness.LeftDown(sx + 10, sy + 10);
    harness.MoveMouse(sx + 30, sy + 15);
    harness.Tick();
    harness.LeftUp(sx + 30, sy + 15);
    EXPECT_EQ(picker->x, sx + 20);
    EXPECT_EQ(picker->y, sy + 5);

    picker->GetScreenPosition(sx, sy);
    harness.LeftDown(sx + 40, sy + 40);
    EXPECT_TRUE(HueGridPicking);
    harness.MoveMouse(sx + 40 + 16, sy + 40 + 8);
    harness.Tick();
    EXPECT_EQ(picker->selectedHue, 100 + 10 + 1 + 2);
    harness.MoveMouse(sx + 250, sy + 150);  // off the grid: nothing changes
    harness.Tick();
    harness.LeftUp(sx + 250, sy + 150);
    EXPECT_EQ(picker->selectedHue, 113);
    EXPECT_EQ(picker->x, sx);
    EXPECT_FALSE(HueGridPicking);
}

// In a real frame: each cell shows colour 16 of its row for the shade, the marker crosses the
// chosen cell, the preview shows the graphic in the chosen hue.
TEST_F(HuePickerTest, TheFrameShowsSwatchesMarkerAndPreview) {
    CHueGump* picker = Open();
    ClickAt(picker, 34 + 7 * 8, 34 + 4 * 8);  // row 4, column 7 at shade 1: hue 438
    harness.Frame();
    const int32_t left = picker->x, top = picker->y;
    auto shown = [&](int32_t lx, int32_t ly) { return harness.ShownPixel(left + lx, top + ly); };
    EXPECT_EQ(shown(34, 34), RowColour(2)) << "row 0, column 0 at shade 1";
    EXPECT_EQ(shown(34 + 19 * 8 + 7, 34 + 9 * 8 + 7), RowColour(2 + 900 + 95));
    EXPECT_EQ(shown(34 + 5 * 8, 34 + 1 * 8), RowColour(2 + 100 + 25));
    const int32_t mx = 34 + 3 + 7 * 8, my = 34 + 3 + 4 * 8;
    for (auto [dx, dy] :
         std::array<std::pair<int32_t, int32_t>, 5>{{{0, 1}, {1, 1}, {2, 1}, {1, 0}, {1, 2}}}) {
        EXPECT_EQ(shown(mx + dx, my + dy), 0x7FFF) << dx << "," << dy;
    }
    EXPECT_EQ(shown(mx, my), RowColour(437)) << "the cell shows the row of hue 438";
    // The item preview, centred right of the grid (less 10), in hue 438 (table row 437).
    const int32_t px = 193 + (290 - 193 - 20) / 2 - 10, py = 170 / 2 - 15;
    EXPECT_EQ(shown(px + 5, py + 5), RowColour(437));
    EXPECT_EQ(shown(px - 1, py + 5), HueTest::kFrameColour);
    const testkit::PixelRegion window{
        harness.display.picture.data(), harness.display.last.width, left, top, 290, 170, false};
    EXPECT_TRUE(testkit::MatchesReference(window, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                          "hue_gump_server"));
}

TEST_F(HuePickerTest, SwatchesAreConvertedForAFiveSixFiveDisplay) {
    testkit::ScopedValue<uint8_t> format(g_Use565, 1);
    CHueGump* picker = Open();
    const GumpFrame& frame = picker->frames[0];
    EXPECT_EQ(frame.PixelAt(34 + 8, 34), Convert555To565(RowColour(2 + 5)));
    const int32_t px = 193 + (290 - 193 - 20) / 2, py = 170 / 2 - 15;
    EXPECT_EQ(frame.PixelAt(px + 1, py + 1), Convert555To565(RowColour(2)))
        << "the preview is converted too, without the 5-5-5 shift";
}

// A graphic without art shows art 0x4000; without that, nothing, and the window still works.
TEST_F(HuePickerTest, APreviewWithoutArtFallsBackOrShowsNothing) {
    CHueGump* picker = Open(kTub, 7, 0x1234);
    ASSERT_NE(picker, nullptr);
    const int32_t px = 193 + (290 - 193 - 20) / 2 - 10, py = 170 / 2 - 15;
    EXPECT_EQ(picker->frames[0].PixelAt(px + 5, py + 5), kFrameColour);
    ClickAt(picker, 40, 40);
    EXPECT_EQ(picker->selectedHue, 3);
}

// The client's own form reports to the options window: -1 for a right click.
TEST_F(HuePickerTest, TheClientsFormIsCancelledByARightClick) {
    auto* own = new CHueGump(100, 100, 120, 0, "", 1);
    own->Link(nullptr);
    EXPECT_EQ(own->selectedHue, 2) << "a hue below 2 is taken as 2";
    EXPECT_EQ(own->shade, 0);
    auto* wide = new CHueGump(100, 100, 120, 0, "", 1153);
    EXPECT_EQ(wide->shade, (1153 - 2) % 5);
    delete wide;
    harness.RightDown(150, 150);
    harness.RightUp(150, 150);
    EXPECT_EQ(Picker(), nullptr);
    EXPECT_FALSE(HuePickCancelled) << "cleared once the window is gone";
    EXPECT_TRUE(sent.empty());
}

}  // namespace
