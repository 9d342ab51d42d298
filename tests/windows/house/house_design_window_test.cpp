// The house design tool window, opened and closed by the server's designer actions and driven
// by the mouse and the key handler: the cell under a click, page wrap over 17 overview lines,
// the controls shown per category, the pick tool's result, the tool buttons and toggles, the
// floor display cycle, closing by a right click and Escape only dropping the tool, help topic
// 143, tooltips, cell pictures cut and centred, and the pages against reference pictures.
#include <gtest/gtest.h>

#include "app/shell/main_loop.h"
#include "chat/help/context_help_gump.h"
#include "chat/help/help_index.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/text_button_gump.h"
#include "gump/controls/toggle_control.h"
#include "gump/html/html_gump.h"
#include "tests/windows/house/house_design_window_fixture.h"

namespace housetest {
namespace {

// Drives the window by clicks, key presses and direct calls, then checks both the window's page
// state and the designer's global tool mode and selected graphic. Each test starts with Open,
// reaches a page by pressing the left-column button that carries a given art, and clicks cells at
// window-relative points. Cells begin at (132, 36), are 47 pixels wide and, on a two-row page, 60
// high. As the tool state belongs to CHouseDesigner and not to the window, the tests also check
// what remains of it after the window has closed.
class HouseDesignWindow : public HouseDesignWindowTest {
protected:
    // The help window and index live outside the design window, so they are cleared here before
    // the base class ends the design. Deleting is harmless in tests that never opened help, as
    // deleting a null pointer does nothing.
    void TearDown() override {
        delete GetContextHelpGump();
        HelpIndex::Shutdown();
        HouseDesignWindowTest::TearDown();
    }
    // A category button of the left column, by its art.
    CGump* ButtonWithArt(const CHouseDesignGump* w, int32_t art) {
        // Returns the first direct child with this art. A button that changes its art with its
        // state is found only by the art it has at that moment.
        for (CGump* c = w->firstChild; c; c = c->nextSibling) {
            if (c->artId == art) {
                return c;
            }
        }
        ADD_FAILURE() << "no child with art " << art;
        return nullptr;
    }
    // The art must belong to a present child, because ClickChild reads the position and size from
    // it.
    void Press(CHouseDesignGump* w, int32_t art) { ClickChild(w, ButtonWithArt(w, art)); }
    // The wall set of overview cell 0 opened by a click.
    void OpenFirstWallSet(CHouseDesignGump* w) {
        Press(w, 22100);
        // Point (140, 40) is column 0: (140 - 132) / 47 = 0. The walls button is pressed first so
        // that the click meets the overview whichever page was open.
        ClickAt(w, 140, 40);
        // A failed ASSERT in a helper leaves only the helper, not the calling test, which goes on
        // with whatever page is open.
        ASSERT_EQ(w->Category(), kDesignWallSet);
    }
};

// Checks that the tool mode follows the design session: 6 while the window is open with nothing
// chosen, and -1 once the design has ended.
TEST_F(HouseDesignWindow, TheServerOpensItWithTheIdleToolAndEndsIt) {
    CHouseDesignGump* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetX(), 50);
    EXPECT_EQ(w->GetY(), 50);
    EXPECT_EQ(w->width, 640);
    EXPECT_EQ(w->height, 172);
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 6);
    EXPECT_EQ(w->Category(), kDesignWallsOverview);
    EXPECT_EQ(CHouseDesigner::GetSelectedGraphic(), -1);

    // A second start replaces the window, which leaves the idle tool in place.
    CHouseDesignGump* again = Open();
    ASSERT_NE(again, nullptr);
    int32_t windows = 0;
    // Counting over the top-level list catches a leftover first window, which GetHouseDesignGump
    // alone would not reveal.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        windows += g->IsHouseDesignGump() ? 1 : 0;
    }
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 6);

    Server(5);
    EXPECT_EQ(GetHouseDesignGump(), nullptr);
    EXPECT_EQ(CHouseDesigner::GetToolMode(), -1);
}

TEST_F(HouseDesignWindow, ACellIsHitByItsColumnAndOnATwoRowPageByItsRow) {
    CHouseDesignGump* w = Open();
    ASSERT_NE(w, nullptr);
    OpenFirstWallSet(w);
    EXPECT_EQ(w->Set(), 0);
    EXPECT_FALSE(w->TwoRows());
    // Each case gives a window-relative point and the graphic expected there, with -1 for a point
    // that must hit nothing.
    struct Case {
        int32_t x, y, graphic;
    };
    // One row: x 178 is still column 0, 179 column 1; y 96 stays in the only row.
    for (const Case& c : {Case{178, 96, WallGraphic(0, 0)}, Case{179, 96, WallGraphic(0, 1)},
                          Case{507, 155, WallGraphic(0, 7)}}) {
        // The selection is cleared before each click, so a hit has to set it again and a miss
        // shows as -1 instead of the previous case's graphic.
        CHouseDesigner::SetSelectedGraphic(-1);
        ClickAt(w, c.x, c.y);
        EXPECT_EQ(CHouseDesigner::GetSelectedGraphic(), c.graphic) << c.x << "," << c.y;
        EXPECT_EQ(CHouseDesigner::GetToolMode(), 2);
    }
    Press(w, 22106);
    ASSERT_EQ(w->Category(), kDesignFloors);
    EXPECT_TRUE(w->TwoRows());
    // The cells span x 132 to 507 (8 x 47 = 376 pixels) and y 36 to 155. At x 179 the column is 1,
    // so y 95 gives cell 1 and y 96 gives cell 8 + 1 = 9, graphic 3019. The last four points each
    // lie just outside one of the edges.
    for (const Case& c :
         {Case{179, 95, kWideGraphic}, Case{179, 96, 3019}, Case{132, 36, kTallGraphic},
          Case{131, 60, -1}, Case{508, 60, -1}, Case{200, 35, -1}, Case{200, 156, -1}}) {
        CHouseDesigner::SetSelectedGraphic(-1);
        ClickAt(w, c.x, c.y);
        EXPECT_EQ(CHouseDesigner::GetSelectedGraphic(), c.graphic) << c.x << "," << c.y;
    }
    // The last four clicks missed, so this also shows that a miss leaves the floor tool in place.
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 0);
}

// A page holds 16 overview cells, so 17 sets leave a single cell, set 16, on the second page.
TEST_F(HouseDesignWindow, SeventeenOverviewLinesMakeTwoPagesAndTheNextPageWraps) {
    CHouseDesignGump* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PageCount(), 2);
    ASSERT_TRUE(w->NextPageButton()->visible);
    ASSERT_TRUE(w->PrevPageButton()->visible);
    EXPECT_EQ(w->PageCells()[0], WallGraphic(0, 4));
    EXPECT_EQ(w->PageCells()[15], WallGraphic(15, 4));

    ClickChild(w, w->NextPageButton());
    EXPECT_EQ(w->Page(), 1);
    EXPECT_EQ(w->PageCells()[0], WallGraphic(16, 4));
    EXPECT_EQ(w->PageCells()[1], 0);
    // A set on the second page is the column plus 16.
    ClickAt(w, 140, 40);
    EXPECT_EQ(w->Category(), kDesignWallSet);
    EXPECT_EQ(w->Set(), 16);
    // With two pages, two presses of the next button end on the page they began with. Page 0 below
    // therefore also shows that the walls button brought the overview back to its first page.
    Press(w, 22100);
    ClickChild(w, w->NextPageButton());
    ClickChild(w, w->NextPageButton());
    EXPECT_EQ(w->Page(), 0);
    ClickChild(w, w->PrevPageButton());
    EXPECT_EQ(w->Page(), 1);
    // An empty cell opens nothing.
    ClickAt(w, 190, 40);
    EXPECT_EQ(w->Category(), kDesignWallsOverview);
}

TEST_F(HouseDesignWindow, EachPageShowsItsOwnControls) {
    CHouseDesignGump* w = Open();
    ASSERT_NE(w, nullptr);
    // One row of expectations: the category number and which groups of controls are visible. The
    // same check runs after each navigation step, so controls left over from the previous page are
    // caught too.
    struct Shown {
        const char* page;
        int32_t category;
        bool alternate, back, roof, pages, stairs, text;
    };
    auto check = [&](const Shown& s) {
        // Adds the page's name to each failure message, as all the pages fail at the same source
        // lines.
        SCOPED_TRACE(s.page);
        EXPECT_EQ(w->Category(), s.category);
        EXPECT_EQ(w->AlternateToggle()->visible != 0, s.alternate);
        EXPECT_EQ(w->BackButton()->visible != 0, s.back);
        EXPECT_EQ(w->RoofUpButton()->visible != 0, s.roof);
        EXPECT_EQ(w->NextPageButton()->visible != 0, s.pages);
        EXPECT_EQ(w->StairsLabel(0)->visible != 0, s.stairs);
        EXPECT_EQ(w->StairsLabel(1)->visible != 0, s.stairs);
        for (int32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(w->TextButton(i)->visible != 0, s.text) << i;
        }
        // Roof mode is global designer state and has to be on for the roof set alone, so leaving
        // that page by the back button must turn it off.
        EXPECT_EQ(CHouseDesigner::IsRoofMode(), s.category == kDesignRoofSet);
    };
    check({"walls overview", 0, false, false, false, true, false, false});
    ClickAt(w, 140, 40);
    // Page buttons appear here because set 0 has two lines; the misc and roof sets have one line
    // each and show none.
    check({"wall set", 1, true, true, false, true, false, false});
    ClickChild(w, w->BackButton());
    check({"back to the walls", 0, false, false, false, true, false, false});
    Press(w, 22106);
    check({"floors", 2, false, false, false, false, false, false});
    Press(w, 22103);
    check({"doors", 3, false, false, false, false, false, false});
    Press(w, 22109);
    check({"stairs", 4, false, false, false, false, true, false});
    Press(w, 22115);
    check({"misc overview", 5, false, false, false, false, false, false});
    ClickAt(w, 140, 40);
    check({"misc set", 6, false, true, false, false, false, false});
    Press(w, 22408);
    check({"roofs overview", 9, false, false, false, false, false, false});
    ClickAt(w, 140, 40);
    check({"roof set", 8, false, true, true, false, false, false});
    ClickChild(w, w->BackButton());
    check({"back to the roofs", 9, false, false, false, false, false, false});
    Press(w, 22124);
    check({"menu", -1, false, false, false, false, false, true});
}

// Feeds the result of the component lookup straight to SelectComponent, which takes the path from
// a graphic to its page without needing an object in the world to click.
TEST_F(HouseDesignWindow, APickedWallAlternateOpensItsSetWithTheToggleOnAndStairsChooseNothing) {
    CHouseDesignGump* w = Open();
    ASSERT_NE(w, nullptr);
    Press(w, 22121);
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 5);

    int32_t type = 0, category = 0, id = 0;
    bool alternate = false;
    ASSERT_TRUE(CHouseDesigner::FindComponentByGraphic(2003, type, category, id, alternate));
    w->SelectComponent(2003, type, category, id, alternate);
    EXPECT_EQ(w->Category(), kDesignWallSet);
    EXPECT_EQ(w->Set(), 0);
    EXPECT_TRUE(w->AlternateToggle()->visible);
    EXPECT_TRUE(w->AlternateToggle()->checked);
    // 2003 is the third of the six alternates but stands in cell 4, so the alternates do not start
    // at cell 0.
    EXPECT_EQ(w->PageCells()[4], 2003);
    EXPECT_EQ(CHouseDesigner::GetSelectedGraphic(), 2003);
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 2);

    // The toggle turned off shows the set's own pieces again.
    ClickChild(w, w->AlternateToggle());
    // Turning the toggle off brings back the piece at the same cell, 1004, without leaving the
    // set.
    EXPECT_FALSE(w->AlternateToggle()->checked);
    EXPECT_EQ(w->PageCells()[4], WallGraphic(0, 4));

    Press(w, 22121);
    ASSERT_TRUE(CHouseDesigner::FindComponentByGraphic(3212, type, category, id, alternate));
    ASSERT_EQ(type, 4);
    // Picking a stair piece opens the page but selects nothing: the selection, 2003 until now,
    // becomes -1.
    w->SelectComponent(3212, type, category, id, alternate);
    EXPECT_EQ(w->Category(), kDesignStairs);
    EXPECT_EQ(CHouseDesigner::GetSelectedGraphic(), -1);

    // On the stairs page the first row chooses a whole staircase, the second a piece.
    ClickAt(w, 372, 40);
    EXPECT_EQ(CHouseDesigner::GetSelectedGraphic(), 502);
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 3);
    ClickAt(w, 231, 100);
    EXPECT_EQ(CHouseDesigner::GetSelectedGraphic(), 3214);
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 4);
}

// The tools exclude each other: choosing another one has to clear the erase toggle as well as
// change the mode, or the button would show a tool that is no longer active.
TEST_F(HouseDesignWindow, TheEraseTogglePickAndACellChooseTheTool) {
    CHouseDesignGump* w = Open();
    ASSERT_NE(w, nullptr);
    ClickChild(w, w->EraseToggle());
    EXPECT_TRUE(w->EraseToggle()->checked);
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 1);
    ClickChild(w, w->EraseToggle());
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 6);

    ClickChild(w, w->EraseToggle());
    Press(w, 22121);
    EXPECT_FALSE(w->EraseToggle()->checked);
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 5);

    // Erase is turned on again first, so that the cell click on the floors page has a checked
    // toggle to clear.
    ClickChild(w, w->EraseToggle());
    Press(w, 22106);
    ClickAt(w, 179, 40);
    EXPECT_FALSE(w->EraseToggle()->checked);
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 0);
}

TEST_F(HouseDesignWindow, EscapeOnlyDropsTheToolAndARightClickEndsDesign) {
    CHouseDesignGump* w = Open();
    ASSERT_NE(w, nullptr);
    OpenFirstWallSet(w);
    ClickAt(w, 179, 40);
    ASSERT_EQ(CHouseDesigner::GetToolMode(), 2);

    // 27 is the Escape character, sent through the game's key handler and not to the window
    // itself.
    HandleGameKey(27);
    ASSERT_EQ(GetHouseDesignGump(), w);
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 6);
    EXPECT_EQ(CHouseDesigner::GetSelectedGraphic(), -1);
    EXPECT_EQ(w->Category(), kDesignWallSet);

    harness.RightDown(w->GetX() + 300, w->GetY() + 60);
    // The window's position is read again for the release, so the window must survive the press;
    // it is expected to be gone only afterwards.
    harness.RightUp(w->GetX() + 300, w->GetY() + 60);
    EXPECT_EQ(GetHouseDesignGump(), nullptr);
    EXPECT_EQ(CHouseDesigner::GetToolMode(), -1);
}

// Button index i belongs to floor 4 - i, so index 3 is floor 1 and index 1 is floor 3. The checks
// below mix both numberings: buttons are addressed by index, display states by floor.
TEST_F(HouseDesignWindow, FloorDisplayButtonsCycleThroughTheSevenStates) {
    CHouseDesignGump* w = Open();
    ASSERT_NE(w, nullptr);
    // A house of three floors: no floor 4 buttons, and floor 3 is the top floor.
    EXPECT_FALSE(w->FloorDisplayButton(0)->visible);
    EXPECT_FALSE(w->FloorButtonA(0)->visible);
    EXPECT_FALSE(w->FloorButtonB(0)->visible);
    EXPECT_EQ(w->FloorDisplayButton(1)->artId, 22300);
    EXPECT_EQ(w->FloorButtonA(1)->artId, 22250);

    CButtonGump* first = w->FloorDisplayButton(3);
    // Arts expected after clicks one to seven on floor 1. States 1 to 6 alternate between two
    // pictures, and the seventh click wraps to state 0 with 22318.
    const int32_t arts[] = {22324, 22321, 22324, 22321, 22324, 22321, 22318};
    for (int32_t state = 1; state <= 7; ++state) {
        ClickChild(w, first);
        // The remainder expresses the wrap: after the seventh click 7 % 7 = 0.
        EXPECT_EQ(CHouseDesigner::GetFloorDisplayState(1), state % 7);
        EXPECT_EQ(first->artId, arts[state - 1]) << state;
    }
    ClickChild(w, w->FloorDisplayButton(2));
    EXPECT_EQ(w->FloorDisplayButton(2)->artId, 22312);
    // A floor button shows every floor again.
    ClickChild(w, w->FloorButtonB(3));
    EXPECT_EQ(CHouseDesigner::GetFloorDisplayState(2), 0);
    EXPECT_EQ(w->FloorDisplayButton(2)->artId, 22309);
}

// The tooltip is looked up by screen position, so the same call covers both cells, which give the
// name of their wall set, and controls outside the cell area.
TEST_F(HouseDesignWindow, HelpOpensTopic143AndTooltipsNameCellsAndBudgets) {
    CHouseDesignGump* w = Open();
    ASSERT_NE(w, nullptr);
    Press(w, 22153);
    ASSERT_FALSE(HelpIndex::Pages().empty());
    EXPECT_EQ(HelpIndex::Pages().front().topic, 143);
    EXPECT_NE(GetContextHelpGump(), nullptr);

    auto tip = [&](int32_t x, int32_t y) {
        // The text is copied into a string within the same expression, so the comparison does not
        // depend on how long the viewed text lives.
        return std::u16string(w->GetToolTipString(w->GetX() + x, w->GetY() + y).View());
    };
    EXPECT_EQ(tip(140, 40), u"Set one");
    EXPECT_EQ(tip(190, 40), u"Walls");
    EXPECT_EQ(tip(40, 120).substr(0, 7), u"Budget ");
    // A remaining tilde would mean that a placeholder was not filled in; the numbers themselves
    // are not checked.
    EXPECT_EQ(tip(40, 120).find(u"~"), std::u16string::npos);
}

TEST_F(HouseDesignWindow, CellPicturesAreCutToTheirCellAndCentred) {
    CHouseDesignGump* w = Open();
    ASSERT_NE(w, nullptr);
    Press(w, 22106);
    harness.Frame();
    // Adds the window's opening position of (50, 50), so the points below can be given relative to
    // the window.
    auto shown = [&](int32_t x, int32_t y) { return harness.ShownPixel(50 + x, 50 + y); };
    // The tall picture (30 x 150) keeps its top 58 rows, centred in the 47 x 59 box.
    EXPECT_EQ(shown(140, 36), 0x7FE0);
    // With the clear margin left out the picture is 30 wide: 132 + (47 - 30) / 2 = 140 is its
    // first column and 169 its last. Rows 36 to 93 are the 58 that remain.
    EXPECT_EQ(shown(169, 93), 0x7FE0);
    EXPECT_NE(shown(139, 40), 0x7FE0);
    EXPECT_NE(shown(170, 40), 0x7FE0);
    EXPECT_NE(shown(150, 94), 0x7FE0);
    // The wide one (60 x 20) keeps its 47 leftmost columns: 30 green then 17 red.
    EXPECT_EQ(shown(179, 55), 0x03E0);
    EXPECT_EQ(shown(208, 55), 0x03E0);
    EXPECT_EQ(shown(209, 55), 0x7C00);
    EXPECT_EQ(shown(225, 74), 0x7C00);
    // The 20 rows are centred in 59: 36 + (59 - 20) / 2 = 55 is the first and 74 the last, so row
    // 75 must show something else.
    EXPECT_NE(shown(225, 75), 0x7C00);
    // On the doors page graphic 429 keeps its rightmost columns instead: 17 green then 30 red.
    Press(w, 22103);
    harness.Frame();
    // The graphic is in door cell 7, which starts at 132 + 7 x 47 = 461. Dropping 13 columns on
    // the left leaves green up to 477. The doors page has a single row, so the picture sits lower,
    // at rows 85 to 104.
    EXPECT_EQ(shown(461, 85), 0x03E0);
    EXPECT_EQ(shown(477, 85), 0x03E0);
    EXPECT_EQ(shown(478, 85), 0x7C00);
    EXPECT_EQ(shown(507, 104), 0x7C00);
}

// Covers the layout as a whole, which the single-pixel and visibility checks do not. The pages are
// visited in one session, so each picture also depends on the clicks before it.
TEST_F(HouseDesignWindow, PagesMatchTheirReferencePictures) {
    CHouseDesignGump* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Matches(w, "house_design_walls_overview"));
    ClickAt(w, 140, 40);
    EXPECT_TRUE(Matches(w, "house_design_wall_set"));
    Press(w, 22103);
    EXPECT_TRUE(Matches(w, "house_design_doors"));
    Press(w, 22408);
    ClickAt(w, 140, 40);
    // Down to the lowest level, then two steps up.
    for (int32_t i = 0; i < 6; ++i) {
        ClickChild(w, w->RoofDownButton());
    }
    // Presses beyond the lowest level must leave it at 1, which gives the two upward steps a known
    // starting point: 1 + 2 = 3.
    EXPECT_EQ(CHouseDesigner::GetRoofLevel(), 1);
    ClickChild(w, w->RoofUpButton());
    ClickChild(w, w->RoofUpButton());
    EXPECT_EQ(CHouseDesigner::GetRoofLevel(), 3);
    EXPECT_TRUE(Matches(w, "house_design_roof_level"));
    Press(w, 22124);
    EXPECT_TRUE(Matches(w, "house_design_menu"));
}

}  // namespace
}  // namespace housetest
