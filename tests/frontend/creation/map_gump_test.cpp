// The start-location map: the towns offered (four or nine), picking a town by its name, a
// re-click that keeps the description, the preselected town by race, a double click accepting
// on the fake clock, a long press that does not, back, and the keyboard while the map is up.
#include <gtest/gtest.h>

#include <string_view>

#include "app/shell/main_loop.h"
#include "frontend/creation/char_creation_gump.h"
#include "frontend/creation/profession_gump.h"
#include "frontend/creation/profession_widgets.h"
#include "frontend/login_screens.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/input_control.h"
#include "gump/html/html_gump.h"
#include "platform/input_state.h"
#include "tests/frontend/creation/creation_fixture.h"
#include "windows/world/maps/map_gump.h"

namespace {

class MapGumpTest : public creationtest::CreationTest {
protected:
    CMapGump* Open(int32_t race = 0) {
        OpenProfessionPage();
        (new CCharCreationGump())->Link(nullptr);
        GetCharCreationGump()->race = race;
        auto* map = new CMapGump(5528);
        map->Link(nullptr);
        return map;
    }
    // A point on the town's name, on the screen.
    void NamePoint(const CMapGump* map, int32_t town, int32_t& x, int32_t& y) {
        map->GetScreenPosition(x, y);
        x += StartTowns()[size_t(town)].labelX + 2;
        y += StartTowns()[size_t(town)].labelY + 1;
    }
    // The advanced profession page with three different skills, then its accept: the
    // appearance page.
    CCharCreationGump* OpenAdvancedAppearancePage() {
        auto* page = static_cast<CProfessionGump*>(OpenProfessionPage());
        for (CProfessionButtonGump* b : page->buttons)
            if (b->profession == nullptr) {
                ClickOn(b);
                break;
            }
        for (int32_t slot = 0; slot < 3; ++slot)
            ChooseSkill(page, slot, slot + 1);
        harness.Click(615, 440);
        return GetCharCreationGump();
    }
    static void Type(std::string_view text) {
        for (char c : text)
            HandleGameKey(static_cast<uint8_t>(c));
    }
    void ClickTown(const CMapGump* map, int32_t town) {
        int32_t x, y;
        NamePoint(map, town, x, y);
        harness.Click(x, y);
        harness.Tick(platform::GetDoubleClickTime() + 1);
    }
};

TEST_F(MapGumpTest, OnlyTownsOneToFourAreOfferedUnlessAllTownsAre) {
    CMapGump* map = Open();
    int32_t w = 0, h = 0, ascent = 0;
    MeasureAsciiLine(3, "Tarnholt", w, h, ascent);
    const StartTown& t = StartTowns()[1];
    struct Case {
        int32_t x, y, town;
    } cases[] = {{t.labelX, t.labelY, 1},
                 {t.labelX + w, t.labelY + h, 1},
                 {t.labelX - 1, t.labelY, -1},
                 {t.labelX + w + 1, t.labelY, -1},
                 {t.labelX, t.labelY - h - 1, -1},
                 {t.labelX, t.labelY + h + 1, -1},
                 {StartTowns()[4].labelX + 1, StartTowns()[4].labelY, 4},
                 {StartTowns()[0].labelX + 1, StartTowns()[0].labelY, -1},
                 {StartTowns()[8].labelX + 1, StartTowns()[8].labelY, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(map->TownAt(c.x, c.y), c.town) << c.x << "," << c.y;
    ClickTown(map, 0);
    EXPECT_EQ(map->selected, 2) << "an unoffered town cannot be picked";

    SetAllTownsOffered(true);
    EXPECT_EQ(map->TownAt(StartTowns()[8].labelX + 1, StartTowns()[8].labelY), 8);
    ClickTown(map, 8);
    EXPECT_EQ(map->selected, 8);
    EXPECT_STREQ(map->selectedName, "Dunhallow");
}

TEST_F(MapGumpTest, ARaceOfElvesStartsOnTheFirstTownAndOthersOnTheThird) {
    EXPECT_EQ(Open(1)->selected, 0);
    DeleteCreationScreens();
    CMapGump* map = Open(0);
    EXPECT_EQ(map->selected, 2);
    EXPECT_EQ(map->hovered, 2);
    EXPECT_STREQ(map->selectedName, "Carrowmere");
    EXPECT_EQ(StartTownDescription(2), 1075074);
    EXPECT_EQ(StartTownDescription(9), 1074235);
    EXPECT_EQ(StartTownDescription(-1), 1074235);
}

TEST_F(MapGumpTest, AClickPicksATownAndAReClickKeepsTheDescription) {
    CMapGump* map = Open();
    const int32_t builds = map->descriptionBuilds;
    ClickTown(map, 3);
    EXPECT_EQ(map->selected, 3);
    EXPECT_EQ(map->previousSelected, 3);
    EXPECT_EQ(map->descriptionBuilds, builds + 1);
    ASSERT_NE(map->descriptionPane, nullptr);
    EXPECT_EQ(map->descriptionPane->x, 452);
    ClickTown(map, 3);
    EXPECT_EQ(map->descriptionBuilds, builds + 1);
    // The marker of the selected town sits apart from its label for Wyndspire.
    EXPECT_EQ(map->frames[0].pixels[size_t(160 * map->frames[0].pitch + 395)],
              fronttest::ArtColour(1210));
}

TEST_F(MapGumpTest, ADoubleClickAcceptsAndALongPressDoesNot) {
    controltest::SentPackets sent;
    CMapGump* map = Open();
    GetCharCreationGump()->nameField->SetText("Bram");
    g_CharacterName = "Bram";
    int32_t x, y;
    NamePoint(map, 4, x, y);
    // A press held past the double-click time, then released: nothing.
    harness.LeftDown(x, y);
    harness.Tick(platform::GetDoubleClickTime() + 1);
    harness.LeftUp(x, y);
    EXPECT_EQ(map->selected, 4);
    EXPECT_TRUE(sent.Bytes().empty());
    // Two quick clicks anywhere on the map: created with the selected town.
    harness.Click(600, 300);
    harness.Tick(50);
    harness.Click(600, 300);
    ASSERT_GE(sent.Bytes().size(), 104u);
    EXPECT_EQ(sent.Bytes()[0], 0x00);
}

TEST_F(MapGumpTest, BackShowsTheAppearancePageAgainAndTheMapGoes) {
    CMapGump* map = Open();
    CCharCreationGump* page = GetCharCreationGump();
    page->visible = 0;
    ClickOn(map->backButton);
    EXPECT_EQ(GetMapGump(), nullptr);
    EXPECT_TRUE(page->visible);
}

TEST_F(MapGumpTest, WhileTheMapIsUpItHasTheKeysAndBackGivesThemToTheName) {
    CCharCreationGump* look = OpenAdvancedAppearancePage();
    ASSERT_NE(look, nullptr);
    ASSERT_TRUE(IsAdvancedCreationMode());
    ClickOn(look->nameField);
    ASSERT_EQ(GetKeyboardFocus(), look->nameField);
    Type("Bram");
    HandleGameKey(13);
    CMapGump* map = GetMapGump();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->visible);
    EXPECT_FALSE(look->visible);
    EXPECT_EQ(GetKeyboardFocus(), map);

    // Keys over the map neither edit nor close the hidden page, before or after a click.
    Type("xy");
    HandleGameKey(27);
    ASSERT_EQ(GetCharCreationGump(), look);
    ClickTown(map, 3);
    EXPECT_EQ(GetKeyboardFocus(), map);
    Type("z");
    HandleGameKey(8);
    HandleGameKey(27);
    ASSERT_EQ(GetCharCreationGump(), look);
    EXPECT_EQ(look->nameField->Text(), "Bram");

    ClickOn(map->backButton);
    EXPECT_EQ(GetMapGump(), nullptr);
    EXPECT_TRUE(look->visible);
    EXPECT_EQ(GetKeyboardFocus(), look->nameField);
}

}  // namespace
