// The reticle, the target markers and the target status window, rendered into their frames and
// the back buffer.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gfx/draw/back_buffer.h"
#include "gfx/draw/hues.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "testkit/world_fixture.h"
#include "view_fixture.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/view/target_gump.h"
#include "world/view/target_lists.h"
#include "world/view/target_markers.h"
#include "world/view/target_reticle.h"
#include "world/view/target_status_gump.h"
#include "world/view/world_view_gump.h"

namespace view_test {
namespace {

using testkit::WorldFixture;

// The pieces told apart below are solid blocks of different colours, so a single pixel shows which
// one was drawn.
constexpr uint16_t kUpper0 = 0x0011, kUpper1 = 0x0012, kUpper2 = 0x0013;
constexpr uint16_t kLowerMobile0 = 0x0021;
constexpr uint16_t kBackground = 0x4A52;  // grey, hued by notoriety
constexpr uint16_t kBarBack = 0x0031, kNormalBar = 0x0032, kPoisonBar = 0x0033, kYellowBar = 0x0034;

// Art number, width, height and colour. The widths matter to the tests: the upper halves are 50,
// 70 and 90 wide for size classes 0, 1 and 2, and the 150 of 2052 is what the status window rounds
// up to 152.
const SolidArt kArts[] = {
    {30061, 90, 20, kUpper2},    {30062, 70, 20, kUpper1},     {30063, 50, 20, kUpper0},
    {30064, 4, 4, 0x0041},       {30065, 4, 4, 0x0042},        {30066, 4, 4, 0x0043},
    {30058, 90, 20, 0x0023},     {30059, 70, 20, 0x0022},      {30060, 60, 20, kLowerMobile0},
    {30075, 60, 20, 0x0024},     {30078, 90, 20, kGrey},       {4200, 40, 10, kGrey},
    {4201, 40, 10, kGrey},       {2052, 150, 60, kBackground}, {2053, 120, 11, kBarBack},
    {2054, 120, 11, kNormalBar}, {2056, 120, 11, kPoisonBar},  {2057, 120, 11, kYellowBar},
};

// Supplies the art above and flat hues, with which a hued pixel reads kHueColourBase plus the hue
// number; the checks for 89, 63, 902 and 972 rest on that.
class TargetDisplayTest : public ViewTest {
protected:
    TargetDisplayTest() {
        OpenArts(kArts);
        LoadFlatHues();
    }
    CMobile* MobileAt(uint32_t serial, int32_t dx, int32_t dy = 0) {
        return world.Mobile(serial, 400, WorldFixture::kCentreX + dx, WorldFixture::kCentreY + dy);
    }
    // The columns of a frame row whose pixel is the colour.
    static std::vector<int32_t> Columns(const GumpFrame& f, int32_t row, uint16_t colour) {
        // Walks the row from left to right, so front and back of the result are the first and last
        // lit columns; a colour that is not there gives an empty vector.
        std::vector<int32_t> out;
        for (int32_t x = 0; x < f.width; ++x) {
            if (f.PixelAt(x, row) == colour) {
                out.push_back(x);
            }
        }
        return out;
    }
};

TEST_F(TargetDisplayTest, TheUpperHalfIsSizedByTheDrawnWidth) {
    EXPECT_EQ(ReticleSizeClass(65), 0);
    EXPECT_EQ(ReticleSizeClass(66), 1);
    EXPECT_EQ(ReticleSizeClass(100), 1);
    EXPECT_EQ(ReticleSizeClass(101), 2);

    CMobile* m = MobileAt(1, 1);
    m->left = 0;
    // 66 pixels drawn is the narrowest case of class 1, whose art is 70 wide: column 60 is inside
    // it and column 80 is beyond it.
    m->right = 66;
    m->top = 0;
    m->bottom = 50;
    ShowTargetReticle(1);
    CTargetReticle* r = GetTargetReticle();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->upper->sizeClass, 1);
    EXPECT_EQ(r->upper->heightOffset, 80) << "50 drawn plus 30 for a mobile";
    EXPECT_EQ(r->upper->frames[0].PixelAt(60, 10), kUpper1);
    EXPECT_EQ(r->upper->frames[0].PixelAt(80, 10), 0);
    EXPECT_EQ(r->upper->frames[0].PixelAt(1, 1), 0x0041) << "the default notoriety overlay";
    EXPECT_EQ(SentWithId(0x34).size(), 1u) << "the status is asked for";
}

TEST_F(TargetDisplayTest, TheReticleBarShowsTheHealthRatio) {
    struct Case {
        int32_t current, maximum;
        int32_t lastLit;  // -1: none
    };
    // The full bar runs from column 31 to 59, 29 columns, and the lit part is rounded down: 5 of
    // 10 gives 14 and ends at 44, 1 of 3 gives 9 and ends at 39. A maximum of 0 and a current
    // value over the maximum both count as full.
    const Case cases[] = {{5, 10, 44}, {10, 10, 59}, {0, 0, 59},
                          {10, 5, 59}, {0, 10, -1},  {1, 3, 39}};
    CMobile* m = MobileAt(1, 1);
    m->left = 0;
    m->right = 40;
    ShowTargetReticle(1);
    for (const Case& c : cases) {
        GetTargetReticle()->SetHealth(c.current, c.maximum);
        const auto lit = Columns(GetTargetReticle()->lower->frames[0], 5, kHueColourBase + 89);
        if (c.lastLit < 0) {
            EXPECT_TRUE(lit.empty()) << c.current << "/" << c.maximum;
        } else {
            ASSERT_FALSE(lit.empty()) << c.current << "/" << c.maximum;
            EXPECT_EQ(lit.front(), 31);
            EXPECT_EQ(lit.back(), c.lastLit) << c.current << "/" << c.maximum;
        }
    }
    // Bit 0x04 changes the bar's hue from 89 to 63. SetHealth is called again because it redraws
    // the lower half.
    m->statusFlags |= 0x04;
    GetTargetReticle()->SetHealth(10, 10);
    EXPECT_EQ(GetTargetReticle()->lower->frames[0].PixelAt(40, 5), kHueColourBase + 63);
}

TEST_F(TargetDisplayTest, AReticleClosesWithItsObject) {
    MobileAt(1, 1);
    ShowTargetReticle(1);
    ASSERT_NE(GetTargetReticle(), nullptr);
    FindObjectBySerial(1)->Destroy();
    // After the object is destroyed, one update pass is enough for the reticle and its two halves
    // to be gone.
    UpdateGumps();
    EXPECT_EQ(GetTargetReticle(), nullptr);
    EXPECT_EQ(FindWindow("reticle gump"), nullptr) << "both halves go";
}

// A status bar of the mobile as the status windows keep it.
class FakeStatusBar : public CGump {
public:
    explicit FakeStatusBar(uint32_t serial) {
        ownerSerial = serial;
        debugName = "status gump";
    }
    bool IsStatusGump() const override { return true; }
};

TEST_F(TargetDisplayTest, ANewMarkerTakesOverTheFirstSlotWithoutAMarker) {
    for (uint32_t s = 1; s <= 10; ++s) {
        MobileAt(s, static_cast<int32_t>(s % 3));
        (new FakeStatusBar(s))->Link(nullptr);
        // The marker takes a slot when it is made, and the slot stays filled after the delete.
        // This leaves slots 10 to 19 with the serials 1 to 10 and no marker.
        delete new CTargetGump(FindObjectBySerial(s));
    }
    for (int32_t slot = 10; slot < 20; ++slot) {
        EXPECT_EQ(GetStatusBarSlot(slot), static_cast<uint32_t>(slot - 9));
    }
    sent.clear();
    OpenCombatantGump(MobileAt(11, 2));
    EXPECT_EQ(GetStatusBarSlot(10), 11u);
    EXPECT_EQ(GetStatusBarSlot(11), 2u);
    const auto closed = SentWithId(0xBF);
    ASSERT_EQ(closed.size(), 1u);
    // Slot 10 held serial 1, so that is the serial in the closing packet.
    EXPECT_EQ(closed[0], (Bytes{0xBF, 0, 9, 0, 0x0C, 0, 0, 0, 1}));
    int32_t bars = 0;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        bars += g->IsStatusGump() && g->ownerSerial == 1 ? 1 : 0;
    }
    EXPECT_EQ(bars, 0) << "the old mobile's bars close";
    EXPECT_EQ(SentWithId(0x34).back(), (Bytes{0x34, 0xED, 0xED, 0xED, 0xED, 4, 0, 0, 0, 11}));
}

TEST_F(TargetDisplayTest, AMarkerIsHiddenWhileTheReticleMarksItsMobile) {
    // Paints the world with 0, so a pixel of 0 means that no window has drawn there.
    ui.FillWorld([](int32_t, int32_t) { return uint16_t{0}; });
    MobileAt(1, 1);
    MobileAt(2, 2);
    OpenCombatantGump(FindObjectBySerial(1));
    CTargetGump* marker = FindTargetGumpForObject(1);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->kind, 2);
    // Puts the pixel at 305, 305 inside the marker; the reticle halves are sent to the corner,
    // where they cannot cover it.
    marker->MoveTo(300, 300, false);
    ShowTargetReticle(1);
    for (CReticleGump* h : {GetTargetReticle()->upper, GetTargetReticle()->lower}) {
        h->MoveTo(0, 0, false);
    }
    ui.Frame();
    EXPECT_EQ(ui.ShownPixel(305, 305), 0) << "hidden";
    ShowTargetReticle(2);
    for (CReticleGump* h : {GetTargetReticle()->upper, GetTargetReticle()->lower}) {
        h->MoveTo(0, 0, false);
    }
    ui.Frame();
    EXPECT_NE(ui.ShownPixel(305, 305), 0) << "shown once the reticle moved on";
}

TEST_F(TargetDisplayTest, MarkersAndTheReticleFollowTheirMobileInsideTheView) {
    CreateWorldViewGump();
    CMobile* m = MobileAt(1, 1);
    // The mobile's drawn edges are in scrolled coordinates: adding the scroll position places it
    // at 300, 200 in the view.
    m->left = GetScrollX() + 300;
    m->right = m->left + 40;
    m->top = GetScrollY() + 200;
    m->bottom = m->top + 60;
    OpenCombatantGump(m);
    CTargetGump* marker = FindTargetGumpForObject(1);
    ASSERT_NE(marker, nullptr);
    UpdateGumps();
    int32_t ax, ay;
    m->GetScreenAnchor(ax, ay);
    // Centred on the anchor point, 10 pixels below it, and converted from scrolled to view
    // coordinates.
    const int32_t wantX = ax - marker->width / 2 - GetScrollX();
    const int32_t wantY = ay - GetScrollY() + 10;
    // A negative position would be held at 0 by the clamping checked further down, and the
    // comparison would fail.
    ASSERT_GE(wantX, 0);
    ASSERT_GE(wantY, 0);
    EXPECT_EQ(marker->x, wantX);
    EXPECT_EQ(marker->y, wantY);
    m->left += 30;
    m->right += 30;
    UpdateGumps();
    EXPECT_EQ(marker->x, wantX + 30) << "the marker moves with its mobile";

    // Far up and left of the view: the top-left corner is kept inside it.
    m->left = m->right = GetScrollX() - 500;
    m->top = m->bottom = GetScrollY() - 500;
    ShowTargetReticle(1);
    UpdateGumps();
    EXPECT_EQ(GetTargetReticle()->upper->x, 0);
    EXPECT_EQ(GetTargetReticle()->upper->y, 0);
    EXPECT_EQ(marker->x, 0);
    FindObjectBySerial(1)->Destroy();
    UpdateGumps();
    EXPECT_EQ(FindTargetGumpForObject(1), nullptr) << "the marker goes with its mobile";
}

// One bar choice: a mobile or an item, its flags and health, and the bar expected for it.
// poisonState and yellowState go into flagMap[1] and flagMap[2], beside the bits 0x04 and 0x08 of
// statusFlags.
struct BarCase {
    const char* name;
    bool mobile;
    uint8_t statusFlags;
    uint8_t poisonState, yellowState;
    int32_t current, maximum;
    uint16_t bar;     // 0: none
    int32_t lastLit;  // last bar column
};

TEST_F(TargetDisplayTest, TheStatusWindowChoosesAndClipsItsBar) {
    // The lit ends agree with 32 + 109 * current / maximum, rounded down: 50 of 100 gives 32 + 54
    // = 86, 1 of 4 gives 32 + 27 = 59, and a full bar ends at 141. Without a maximum the mobile's
    // bar is full. The plain item has no bar, the one with 0x08 has the yellow one.
    const BarCase cases[] = {
        {"half", true, 0, 0, 0, 50, 100, kNormalBar, 86},
        {"no maximum", true, 0, 0, 0, 7, 0, kNormalBar, 141},
        {"poison beats yellow", true, 0, 1, 1, 10, 10, kPoisonBar, 141},
        {"yellow", true, 0, 0, 1, 10, 10, kYellowBar, 141},
        {"poison flag", true, 0x04, 0, 0, 10, 10, kPoisonBar, 141},
        {"item", false, 0, 0, 0, 10, 10, 0, 0},
        {"item with 0x08", false, 0x08, 0, 0, 1, 4, kYellowBar, 59},
    };
    uint32_t serial = 1;
    for (const BarCase& c : cases) {
        CItem* o = c.mobile ? static_cast<CItem*>(MobileAt(serial, 1))
                            : world.Item(0x40000000 | serial, testkit::kTileApple,
                                         WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
        o->statusFlags = c.statusFlags;
        o->flagMap[1] = c.poisonState;
        o->flagMap[2] = c.yellowState;
        ShowTargetStatusGump(o->serial);
        CTargetStatusGump* w = GetTargetStatusGump();
        // The health is set in the window directly, so nothing needs to arrive from the server;
        // Refresh then redraws the frames from it.
        w->hitPoints = c.current;
        w->maxHitPoints = c.maximum;
        w->Refresh();
        const GumpFrame& bar = w->frames[1];
        if (c.bar == 0) {
            EXPECT_EQ(bar.PixelAt(40, 40), 0) << c.name;
        } else {
            const auto lit = Columns(bar, 40, c.bar);
            ASSERT_FALSE(lit.empty()) << c.name;
            EXPECT_EQ(lit.front(), 34) << c.name;
            EXPECT_EQ(lit.back(), c.lastLit) << c.name;
            EXPECT_EQ(bar.PixelAt(c.lastLit + 1, 40), kBarBack) << c.name;
            EXPECT_EQ(bar.PixelAt(40, 48), kBarBack) << c.name << ": the last bar row is left out";
        }
        ++serial;
    }
}

TEST_F(TargetDisplayTest, TheStatusWindowIsHuedByNotorietyAndGreyWhenItsObjectIsGone) {
    CMobile* m = MobileAt(1, 1);
    m->notoriety = 1;
    ShowTargetStatusGump(1);
    CTargetStatusGump* w = GetTargetStatusGump();
    EXPECT_EQ(w->x, 0);
    EXPECT_EQ(w->y, 30);
    EXPECT_EQ(w->width, 152) << "the art's width rounded up to a multiple of 8";
    EXPECT_EQ(w->frames[0].PixelAt(2, 2), kHueColourBase + GetNotorietyHue(1));
    // Refresh reads the notoriety and the serial anew, so both changes below are followed by it.
    m->notoriety = 3;
    w->Refresh();
    EXPECT_EQ(w->frames[0].PixelAt(2, 2), kBackground) << "notoriety 3 is not hued";
    // Serial 0 stands for a target that is gone: background and bar get the fixed hues 902 and
    // 972, although notoriety 3 had just left the background unhued.
    w->serial = 0;
    w->Refresh();
    EXPECT_EQ(w->frames[0].PixelAt(2, 2), kHueColourBase + 902);
    EXPECT_EQ(w->frames[1].PixelAt(40, 40), kHueColourBase + 972);
}

TEST_F(TargetDisplayTest, TheStatusWindowTellsClicksFromDragsAndUsesOnADoubleClick) {
    TargetLists::SetCurrent(MobileAt(1, 1));
    CTargetStatusGump* w = GetTargetStatusGump();
    ASSERT_NE(w, nullptr);
    sent.clear();
    // A press, a move of 4 pixels across and 4 up, and the release are the first click; the second
    // follows 100 ms later, and OnHover in between does not end the wait for it. Together they use
    // the mobile with packet 0x06.
    w->OnLButtonDown(20, 20);
    w->HandleCapturedMouseMove(24, 16);  // four pixels: still a click
    w->OnLButtonUp(24, 16);
    world.Advance(100);
    w->OnHover();
    w->OnLButtonDown(20, 20);
    w->OnLButtonUp(20, 20);
    EXPECT_EQ(SentWithId(0x06), (std::vector<Bytes>{{0x06, 0, 0, 0, 1}}));
    EXPECT_EQ(w->x, 0);

    w->OnLButtonDown(20, 20);
    w->HandleCapturedMouseMove(25, 20);  // five: a drag
    w->OnLButtonUp(25, 20);
    // The window follows the drag: 25 - 20 moves it from 0 to 5, and the new place is saved.
    EXPECT_EQ(w->x, 5);
    int32_t sx, sy;
    GetSavedTargetStatusPosition(sx, sy);
    EXPECT_EQ(sx, 5);
    EXPECT_EQ(sy, 30);

    world.Advance(10);
    w->OnLButtonDown(10, 10);
    w->OnLButtonUp(10, 10);
    world.Advance(501);
    w->OnHover();  // the double-click time ran out
    w->OnLButtonDown(10, 10);
    w->OnLButtonUp(10, 10);
    EXPECT_EQ(SentWithId(0x06).size(), 1u) << "two slow clicks are no double click";

    // The right button closes the window, so w must not be used after it; the saved place outlives
    // it.
    w->OnRButtonUp(10, 10);
    EXPECT_EQ(GetTargetStatusGump(), nullptr);
    ShowTargetStatusGump(1);
    EXPECT_EQ(GetTargetStatusGump()->x, 5) << "it opens where it was left";
}

}  // namespace
}  // namespace view_test
