// Name labels: the ellipsis rule, labels made while Ctrl and Shift are held (a mobile's name
// asked of the server once, its answer drawn on a plate in its notoriety hue), placement over
// the object and deletion once it is gone, and clicks, double clicks and drags through the
// mouse routing under the world's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_frame.h"
#include "gump/core/object_handles.h"
#include "net/login/in_world.h"
#include "net/login/login_flow.h"
#include "overlay_fixture.h"
#include "platform/input_state.h"
#include "testkit/cursor_picker_packet_writer.h"
#include "testkit/scoped_value.h"
#include "testkit/unifont_writer.h"
#include "testkit/world_packet_writer.h"
#include "windows/world/overlays/name_label_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/view/local_target.h"

namespace overlay_test {
namespace {

using testkit::WorldFixture;
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kOrc = 0x00000200;
constexpr uint32_t kOgre = 0x00000201;
constexpr uint32_t kApple = 0x40000010;

class NameLabels : public OverlayTest {
protected:
    NameLabels() : handles(g_ObjectHandles, 1) {
        std::vector<PatternArt> plate;
        for (uint32_t id = 9400; id <= 9408; ++id) {
            plate.push_back({id, 4, 4, [](int, int) { return uint16_t{0x4210}; }});
        }
        OpenPatternArts(plate);
        const auto font = testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont());
        for (const char* name : {"unifont.mul", "unifont1.mul", "unifont2.mul"}) {
            world.dir.Write(name, font);
        }
        LoadUnicodeFonts();
        LoadFlatHues();
        SetLoginFlags(0x08);
        ui.SetInWorld(true);
        orc = world.Mobile(kOrc, 400, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
        orc->notoriety = 6;
        PlaceAt(orc, 300, 200);
        ogre = world.Mobile(kOgre, 400, WorldFixture::kCentreX + 2, WorldFixture::kCentreY);
        PlaceAt(ogre, 100, 300);
        apple = world.Item(kApple, testkit::kTileApple, WorldFixture::kCentreX + 1,
                           WorldFixture::kCentreY + 1);
        PlaceAt(apple, 450, 100);
    }
    ~NameLabels() override {
        ShowLabels(false);
        EndTargeting();
        SetLoginFlags(0);
        ui.SetInWorld(false);
        UnloadUnicodeFonts();
    }
    static void PlaceAt(CItem* o, int32_t left, int32_t top) {
        o->left = left + GetScrollX();
        o->right = o->left + 40;
        o->top = top + GetScrollY();
        o->bottom = o->top + 40;
    }
    // Ctrl and Shift as the player holds them; the gump update follows.
    void ShowLabels(bool on) {
        ui.HoldKey(platform::kVkControl, on);
        ui.HoldKey(platform::kVkShift, on);
        Tick(32);
    }
    static CNameLabelGump* LabelOf(uint32_t serial) {
        CGump* g = FindObjectHandle(serial);
        return g && g->IsNameLabelGump() ? static_cast<CNameLabelGump*>(g) : nullptr;
    }
    // The centre of a label on the screen.
    static void Centre(const CGump* g, int32_t& x, int32_t& y) {
        x = g->x + g->width / 2;
        y = g->y + g->height / 2;
    }
    // The name requests among what was sent since the mark: 0x98, its length 7 and a serial.
    std::vector<Bytes> NameRequests(size_t mark) const {
        std::vector<Bytes> out;
        const Bytes q = SentSince(mark);
        for (size_t i = 0; i + 7 <= q.size(); ++i) {
            if (q[i] == 0x98 && q[i + 1] == 0 && q[i + 2] == 7) {
                out.emplace_back(q.begin() + static_cast<std::ptrdiff_t>(i),
                                 q.begin() + static_cast<std::ptrdiff_t>(i + 7));
            }
        }
        return out;
    }

    testkit::ScopedValue<uint8_t> handles;
    CMobile* orc = nullptr;
    CMobile* ogre = nullptr;
    CItem* apple = nullptr;
};

TEST(NameLabelEllipsis, ANameIsCutToFitButNeverBelowFiveCharacters) {
    // Ten pixels a character: 137 pixels hold 13.
    auto tenEach = [](std::u16string_view s) { return static_cast<int32_t>(s.size()) * 10; };
    struct Case {
        std::u16string name, shown;
    } cases[] = {
        {u"Short", u"Short"},
        {u"Exactly13Char", u"Exactly13Char"},
        {u"Fourteen chars", u"Fourteen c..."},
        {u"A much longer name than fits", u"A much lon..."},
        {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitNameToRoom(c.name, kNameLabelTextRoom, tenEach), c.shown);
    }
    // In a font too wide for anything, cutting stops at four characters.
    auto huge = [](std::u16string_view) { return 1000; };
    EXPECT_EQ(FitNameToRoom(u"Abcdefgh", 137, huge), u"A...");
    EXPECT_EQ(FitNameToRoom(u"Abcd", 137, huge), u"Abcd");
}

TEST_F(NameLabels, CtrlAndShiftShowLabelsAndEachMobileAsksItsNameOnce) {
    const size_t mark = SentMark();
    ShowLabels(true);
    ASSERT_NE(LabelOf(kOrc), nullptr);
    ASSERT_NE(LabelOf(kOgre), nullptr);
    ASSERT_NE(LabelOf(kApple), nullptr);
    const std::vector<Bytes> asked = NameRequests(mark);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(
        std::count(asked.begin(), asked.end(), Bytes{0x98, 0x00, 0x07, 0x00, 0x00, 0x02, 0x00}), 1);
    EXPECT_EQ(
        std::count(asked.begin(), asked.end(), Bytes{0x98, 0x00, 0x07, 0x00, 0x00, 0x02, 0x01}), 1);
    // Held on, nothing more is asked; the label sits over its object's middle.
    Tick(32);
    Tick(32);
    EXPECT_EQ(NameRequests(mark).size(), 2u);
    CNameLabelGump* label = LabelOf(kOrc);
    EXPECT_EQ(label->x, 320 - 71);
    EXPECT_EQ(label->y, 200 - 20);
    EXPECT_EQ(label->width * 100 + label->height, 14220);
    // Let go: the labels go.
    ShowLabels(false);
    EXPECT_TRUE(Windows(&CGump::IsNameLabelGump).empty());
    EXPECT_EQ(orc->nameLabel, nullptr);
}

TEST_F(NameLabels, AMobilesNameArrivesOnAPlateInItsNotorietyHue) {
    ShowLabels(true);
    CNameLabelGump* label = LabelOf(kOrc);
    ui.Frame();
    const GumpFrame& f = label->frames.at(0);
    // The plate alone: every pixel in the notoriety hue's flat colour.
    const uint16_t plate = f.PixelAt(70, 10);
    EXPECT_NE(plate, 0x4210) << "hued";
    auto countOther = [&f, plate] {
        int32_t n = 0;
        for (int32_t y = 0; y < f.height; ++y) {
            for (int32_t x = 0; x < f.width; ++x) {
                n += f.PixelAt(x, y) != plate ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_EQ(countOther(), 0) << "no text before the answer";
    Feed(testkit::WriteNamePacket(kOrc, "Grashnak the Unusually Long Named"));
    EXPECT_GT(countOther(), 0);
    // The text is cut: its last drawn column stays inside the plate's room.
    int32_t rightmost = 0;
    for (int32_t y = 0; y < f.height; ++y) {
        for (int32_t x = 0; x < f.width; ++x) {
            if (f.PixelAt(x, y) != plate) {
                rightmost = std::max(rightmost, x);
            }
        }
    }
    EXPECT_LT(rightmost, kNameLabelWidth - 2);
    ui.Frame();
    EXPECT_EQ(ui.ShownPixel(label->x + 1, label->y + 1), plate);
    EXPECT_TRUE(ShownMatches(label->x, label->y, label->width, label->height,
                             "name_label_notoriety_ellipsis"));
}

TEST_F(NameLabels, ALabelFollowsItsObjectUnlessPointedAtAndGoesWithIt) {
    ShowLabels(true);
    CNameLabelGump* label = LabelOf(kOrc);
    PlaceAt(orc, 310, 210);
    RefreshAttachedGumps();
    EXPECT_EQ(label->x * 1000 + label->y, (330 - 71) * 1000 + 190);
    // Under the mouse it stays.
    int32_t mx = 0, my = 0;
    Centre(label, mx, my);
    ui.MoveMouse(mx, my);
    Tick(32);
    PlaceAt(orc, 350, 250);
    RefreshAttachedGumps();
    EXPECT_EQ(label->x * 1000 + label->y, (330 - 71) * 1000 + 190);
    // Out of the view: gone at the next placement.
    ui.MoveMouse(5, 470);
    Tick(32);
    PlaceAt(orc, 5000, 250);
    RefreshAttachedGumps();
    EXPECT_EQ(LabelOf(kOrc), nullptr);
    // An object that leaves the world takes its label at the next drawn frame.
    ASSERT_NE(LabelOf(kOgre), nullptr);
    Feed(testkit::DeleteObjectPacket(kOgre));
    ogre = nullptr;
    ui.Frame();
    EXPECT_EQ(LabelOf(kOgre), nullptr);
    EXPECT_EQ(Windows(&CGump::IsNameLabelGump).size(), 1u);
}

TEST_F(NameLabels, ClicksTargetOrAskTheMenuDoubleClicksUseDragsPullTheStatusBar) {
    ShowLabels(true);
    int32_t x = 0, y = 0;
    Centre(LabelOf(kApple), x, y);
    const uint32_t wait = platform::GetDoubleClickTime() + 1;

    // A single click settles after the double-click time: the context menu request.
    sent.clear();
    ui.LeftDown(x, y);
    ui.LeftUp(x, y);
    EXPECT_TRUE(SentWithId(0xBF).empty()) << "not before the time";
    Tick(wait);
    ASSERT_EQ(SentWithId(0xBF).size(), 1u);
    EXPECT_EQ(SentWithId(0xBF)[0], (Bytes{0xBF, 0x00, 0x09, 0x00, 0x13, 0x40, 0x00, 0x00, 0x10}));

    // A double click uses the object.
    sent.clear();
    ui.LeftDown(x, y);
    ui.LeftUp(x, y);
    ui.LeftDown(x, y);
    ui.LeftUp(x, y);
    Tick(wait);
    EXPECT_EQ(SentWithId(0x06), (std::vector<Bytes>{{0x06, 0x40, 0x00, 0x00, 0x10}}));
    EXPECT_TRUE(SentWithId(0xBF).empty());

    // With a target cursor up, one click targets at once.
    static CDrawObject* picked = nullptr;
    picked = nullptr;
    SetLocalTargetHandler(1, [](CDrawObject* o) {
        picked = o;
        EndTargeting();
    });
    BeginTargeting();
    ui.LeftDown(x, y);
    ui.LeftUp(x, y);
    EXPECT_EQ(picked, apple);
    SetLocalTargetHandler(0, nullptr);

    // A drag of a mobile's label: 4 pixels across is not yet one, 5 down is.
    Centre(LabelOf(kOrc), x, y);
    ui.LeftDown(x, y);
    ui.MoveMouse(x + 4, y);
    Tick(32);
    EXPECT_TRUE(Windows(&CGump::IsStatusGump).empty());
    ui.MoveMouse(x, y + 5);
    Tick(32);
    std::vector<CGump*> bars = Windows(&CGump::IsStatusGump);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->owner, orc);
    ui.LeftUp(x, y + 5);
    // A right click deletes the label.
    CNameLabelGump* ogreLabel = LabelOf(kOgre);
    Centre(ogreLabel, x, y);
    ui.RightDown(x, y);
    ui.RightUp(x, y);
    EXPECT_EQ(LabelOf(kOgre), nullptr);
}

}  // namespace
}  // namespace overlay_test
