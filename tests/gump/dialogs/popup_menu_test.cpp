// The popup menu at the cursor, driven by the mouse routing and drawn in real frames: the row
// under the pointer lit, greyed items that cannot be chosen, a choice, a dismissal by either
// button, the place at the cursor kept on the screen, a menu taller than the screen, and the
// menu in front of the menubar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/popup_menu.h"
#include "tests/gump/controls/control_fixture.h"
#include "windows/character/bars/menu_bar_gump.h"

namespace {

using controltest::ControlTest;

constexpr uint16_t kItemHue = 902;
constexpr uint16_t kLitHue = 33;
constexpr uint16_t kGreyedHue = 995;
constexpr uint16_t kBarColour = 0x7C00;

class PopupMenuTest : public ControlTest {
protected:
    void SetUp() override {
        for (uint32_t art = 3000; art <= 3008; ++art) {
            harness.AddSolidGumpArt(art, 4, 4, 0x0300);
        }
        for (uint32_t art = 5054; art <= 5062; ++art) {
            harness.AddSolidGumpArt(art, 4, 4, kBarColour);
        }
        OpenData();
    }
    void TearDown() override {
        delete GetPopupMenu();
        ControlTest::TearDown();
    }
    // Opens the menu with the pointer at (x, y), as a right click there would.
    CPopupMenuGump* Open(const std::vector<PopupMenuItem>& items, int32_t px, int32_t py) {
        harness.MoveMouse(px, py);
        TrackPopupMenu(items, [this](int32_t index) { chosen.push_back(index); });
        return GetPopupMenu();
    }
    // A screen point on an item's row.
    static void RowPoint(const CPopupMenuGump* menu, int32_t item, int32_t& px, int32_t& py) {
        px = menu->x + 10;
        py = menu->y + menu->RowTop(item) + kListRowHeight / 2;
    }
    // Pixels of a hue on an item's row in the frame shown.
    int CountOnRow(const CPopupMenuGump* menu, int32_t item, uint16_t hue) {
        int n = 0;
        const int32_t top = menu->y + menu->RowTop(item);
        for (int32_t y = top; y < top + kListRowHeight; ++y) {
            for (int32_t x = menu->x; x < menu->x + menu->width; ++x) {
                n += harness.ShownPixel(x, y) == hue;
            }
        }
        return n;
    }

    std::vector<int32_t> chosen;
};

const std::vector<PopupMenuItem> kItems = {
    {"Heading", true}, {"First", false}, {"", true}, {"Second", false}};

TEST_F(PopupMenuTest, TheRowUnderThePointerLightsAndAPressChoosesIt) {
    CPopupMenuGump* menu = Open(kItems, 100, 80);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->x, 100);
    EXPECT_EQ(menu->y, 80);
    EXPECT_EQ(GetTopLevelGumps(), menu);
    EXPECT_EQ(GetCapturedGump(), menu);
    EXPECT_EQ(menu->height, 2 * kPopupMenuInset + 4 * kListRowHeight);

    int32_t px = 0, py = 0;
    RowPoint(menu, 3, px, py);
    harness.MoveMouse(px, py);
    harness.Tick();
    harness.Frame();
    EXPECT_GT(CountOnRow(menu, 3, kLitHue), 0) << "the row under the pointer";
    EXPECT_EQ(CountOnRow(menu, 3, kItemHue), 0);
    EXPECT_GT(CountOnRow(menu, 1, kItemHue), 0);
    EXPECT_GT(CountOnRow(menu, 0, kGreyedHue), 0);

    // A greyed row never lights, and a press on it leaves the menu open.
    RowPoint(menu, 0, px, py);
    harness.MoveMouse(px, py);
    harness.Tick();
    harness.Frame();
    EXPECT_EQ(CountOnRow(menu, 0, kLitHue), 0);
    harness.Click(px, py);
    EXPECT_EQ(GetPopupMenu(), menu);
    EXPECT_EQ(GetCapturedGump(), menu);
    EXPECT_TRUE(chosen.empty());

    RowPoint(menu, 1, px, py);
    harness.Click(px, py);
    EXPECT_EQ(chosen, std::vector<int32_t>{1});
    EXPECT_EQ(GetPopupMenu(), nullptr);
    EXPECT_EQ(GetCapturedGump(), nullptr);
    EXPECT_EQ(GetTopLevelGumps(), nullptr);
}

TEST_F(PopupMenuTest, APressAwayFromTheItemsDismissesIt) {
    struct Case {
        const char* name;
        bool right;
    };
    for (const Case& c : {Case{"left", false}, Case{"right", true}}) {
        SCOPED_TRACE(c.name);
        chosen.clear();
        CPopupMenuGump* menu = Open(kItems, 50, 40);
        ASSERT_NE(menu, nullptr);
        // The right button's release after the press that opened the menu keeps it open.
        harness.RightUp(52, 42);
        EXPECT_EQ(GetPopupMenu(), menu);
        if (c.right) {
            harness.RightDown(300, 300);
            harness.RightUp(300, 300);
        } else {
            harness.Click(300, 300);
        }
        EXPECT_EQ(chosen, std::vector<int32_t>{-1});
        EXPECT_EQ(GetPopupMenu(), nullptr);
        EXPECT_EQ(GetCapturedGump(), nullptr);
    }
    // A second menu closes the first without a choice.
    Open(kItems, 50, 40);
    chosen.clear();
    CPopupMenuGump* second = Open(kItems, 60, 40);
    EXPECT_EQ(GetPopupMenu(), second);
    EXPECT_EQ(GetTopLevelGumps()->nextSibling, nullptr);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(PopupMenuTest, AtTheScreensEdgeItOpensOnTheCursorsOtherSide) {
    const int32_t w = GetBackBufferWidth(), h = GetBackBufferHeight();
    CPopupMenuGump* menu = Open(kItems, w - 3, h - 3);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->x + menu->width, w - 3);
    EXPECT_EQ(menu->y + menu->height, h - 3);
    int32_t px = 0, py = 0;
    RowPoint(menu, 3, px, py);
    harness.Click(px, py);
    EXPECT_EQ(chosen, std::vector<int32_t>{3});
}

TEST_F(PopupMenuTest, AMenuTallerThanTheScreenScrolls) {
    std::vector<PopupMenuItem> many;
    for (int i = 0; i < 60; ++i) {
        many.push_back({"Item " + std::to_string(i), false});
    }
    CPopupMenuGump* menu = Open(many, 10, 0);
    ASSERT_NE(menu, nullptr);
    const int32_t rows = (GetBackBufferHeight() - 2 * kPopupMenuInset) / kListRowHeight;
    EXPECT_EQ(menu->rows, rows);
    EXPECT_LE(menu->height, GetBackBufferHeight());

    int32_t px = 0, py = 0;
    RowPoint(menu, 0, px, py);
    harness.Wheel(px, py, -3 * 120);
    EXPECT_EQ(menu->firstShown, 3);
    EXPECT_EQ(GetCapturedGump(), menu) << "the wheel leaves the menu holding the mouse";
    harness.Wheel(px, py, -100 * 120);
    EXPECT_EQ(menu->firstShown, 60 - rows);
    harness.Frame();
    EXPECT_GT(CountOnRow(menu, 59, kItemHue), 0) << "the last item is shown";
    RowPoint(menu, 59, px, py);
    harness.Click(px, py);
    EXPECT_EQ(chosen, std::vector<int32_t>{59});
}

// The bar is raised every frame; a menu pushed to the screen's top still shows its first rows
// over it, since a click there picks them.
TEST_F(PopupMenuTest, AMenuAtTheScreensTopStandsInFrontOfTheMenuBar) {
    g_DisableMenubar = 0;
    harness.SetInWorld(true);
    harness.Frame();
    ASSERT_NE(GetMenuBarGump(), nullptr);
    EXPECT_EQ(harness.ShownPixel(21, 18), kBarColour);
    CPopupMenuGump* menu = Open(kItems, 20, 0);
    ASSERT_NE(menu, nullptr);
    ASSERT_LT(menu->y + menu->RowTop(1), kMenuBarHeight);
    harness.Frame();
    harness.Frame();
    EXPECT_EQ(GetTopLevelGumps(), menu);
    EXPECT_EQ(harness.ShownPixel(menu->x + 1, menu->y + menu->RowTop(1)), 0x0300);
    EXPECT_GT(CountOnRow(menu, 1, kItemHue), 0);
    int32_t px = 0, py = 0;
    RowPoint(menu, 1, px, py);
    harness.Click(px, py);
    EXPECT_EQ(chosen, std::vector<int32_t>{1});
    delete GetMenuBarGump();
    g_DisableMenubar = 1;
    harness.SetInWorld(false);
}

}  // namespace
