// The appearance page: the hair rows each gender may wear, the name checks, gender and race
// switches with their controls, the elf lock, the style drop-downs, the hue pickers and the
// painted preview.
#include <gtest/gtest.h>

#include "frontend/creation/char_creation_gump.h"
#include "frontend/creation/hair_styles.h"
#include "frontend/creation/profession_gump.h"
#include "frontend/login_screens.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/choice_gumps.h"
#include "gump/controls/input_control.h"
#include "gump/controls/list_box.h"
#include "tests/frontend/creation/creation_fixture.h"
#include "windows/character/pickers/hue_control.h"
#include "windows/world/maps/map_gump.h"

namespace {

// Opens the page over a profession page, changes it by clicks, direct handler calls or plain field
// writes, then reads back its fields, its child controls and the pixels it painted. Two tests, on
// the hair tables and on the name check, need no page and call free functions with tables of
// cases. The page tests share global state: the page is fetched through GetCharCreationGump, and
// the base fixture's TearDown deletes the creation screens. Colour checks rest on the fixture's
// solid arts and on its hue table, where record h paints h + 1.
class AppearancePageTest : public creationtest::CreationTest {
protected:
    CCharCreationGump* Open() {
        CGump* page = OpenProfessionPage();
        EXPECT_NE(page, nullptr);
        (new CCharCreationGump())->Link(nullptr);
        return GetCharCreationGump();
    }
    // The pitch counts pixels here, not bytes, since the sum indexes the pixel array directly:
    // with a pitch of 640, point (243, 183) is element 183 * 640 + 243 = 117363. The point must
    // lie inside frame 0.
    static uint16_t FramePixel(const CGump* g, int32_t x, int32_t y) {
        return g->frames[0].pixels[size_t(y * g->frames[0].pitch + x)];
    }
};

// Both fixes keep a row the gender may wear and differ for the others. The preview steps forward
// to the next allowed row, and past the end wraps to row 1, not to 0. A switch falls back to the
// race's Short, which is row 1 for humans and row 3 for elves. So an elf man on row 1 previews row
// 2 but switches to row 3.
TEST(HairStyles, ThePreviewMovesToTheNextRowTheGenderMayWear) {
    struct Case {
        int32_t race, gender, row, preview, onSwitch;
    } cases[] = {
        {0, 0, 8, 8, 8},   // Receding, men only
        {0, 1, 8, 9, 1},   // a woman: 2 Tails in the preview, Short on a switch
        {0, 0, 10, 1, 1},  // Buns, women only: wraps to Short
        {0, 1, 12, 1, 1},  // past the table
        {1, 1, 1, 2, 3},   // Mid Long, men only: Long Feather, or Short on a switch
        {1, 0, 5, 6, 3},   // Flower, women only
        {1, 0, 9, 10, 3},  // Buns, women only
        {1, 1, 6, 7, 3},   // Long, men only
        {0, 1, 0, 0, 0},   // NONE suits everyone
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FixHairRowForPreview(c.race, c.gender, c.row), c.preview)
            << c.race << "/" << c.gender << "/" << c.row;
        EXPECT_EQ(FixHairRowForSwitch(c.race, c.gender, c.row), c.onSwitch)
            << c.race << "/" << c.gender << "/" << c.row;
    }
    EXPECT_EQ(AllowedHairRows(0, 0).size(), 10u);
    EXPECT_EQ(AllowedHairRows(1, 1), (std::vector<int32_t>{0, 2, 3, 4, 5, 7, 8, 9, 10}));
    // Turns a position in the allowed list into a table row. The elf man's list above lacks rows 1
    // and 6, so position 1 is row 2, and position 9 is past its nine entries and gives -1.
    EXPECT_EQ(AllowedHairRow(1, 1, 1), 2);
    EXPECT_EQ(AllowedHairRow(1, 1, 9), -1);
    EXPECT_EQ(HairTable(1)[2].itemId, 12224);
    EXPECT_EQ(FacialTable()[7].itemId, 8269);
}

// Trailing spaces go first, so later checks see the trimmed name: "B " is refused as the one
// letter "B", and "Bram. " is caught for its period. An empty refusal means the name is accepted.
TEST(CharacterNames, TheChecksOfTheAcceptInOrder) {
    struct Case {
        const char* name;
        const char* refusal;
        const char* kept;
    } cases[] = {
        {"", "Your character name is too short.", ""},
        {"    ", "Your character name is too short.", ""},
        {"B ", "Your character name is too short.", "B"},
        {"Bram", "", "Bram"},
        {"Bram  ", "", "Bram"},
        {"Br4m", "Unacceptable name.", "Br4m"},
        {"Lord Bram", "Unacceptable name.", "Lord Bram"},
        {"Bram.", "Your character name may not end with a period('.').", "Bram."},
        {"Bram. ", "Your character name may not end with a period('.').", "Bram."},
    };
    for (const Case& c : cases) {
        // The check trims its argument in place, so it needs a string of its own. The kept text is
        // compared for refused names too.
        std::string name = c.name;
        EXPECT_EQ(CheckCharacterName(name), c.refusal) << '"' << c.name << '"';
        EXPECT_EQ(name, c.kept) << '"' << c.name << '"';
    }
}

TEST_F(AppearancePageTest, GenderAndRaceSwitchesMoveTheHairAndTheControls) {
    CCharCreationGump* page = Open();
    EXPECT_EQ(page->hairRow, 1);
    EXPECT_EQ(page->hairId, 8251);
    EXPECT_EQ(page->hairField->Text(), "Short");
    EXPECT_TRUE(page->facialField->visible);
    EXPECT_TRUE(page->pantsButton->visible);
    EXPECT_FALSE(page->skirtButton->visible);

    // Only the row is set, as the switch works from it. The preview rule would move a woman from
    // row 8 to row 9; the result of 1 below shows that the switch rule ran.
    page->hairRow = 8;  // Receding
    // Marks 0 and 1 are man and woman, 2 and 3 human and elf. Each choice has a chosen mark and an
    // other mark, and the click has to go to the one showing.
    ClickOn(page->chosenMarks[1]->visible ? page->chosenMarks[1] : page->otherMarks[1]);
    EXPECT_EQ(page->gender, 1);
    EXPECT_EQ(page->hairRow, 1);
    EXPECT_EQ(page->hairField->Text(), "Short");
    EXPECT_FALSE(page->facialField->visible);
    EXPECT_FALSE(page->facialButton->visible);
    EXPECT_TRUE(page->skirtButton->visible);
    EXPECT_FALSE(page->pantsButton->visible);
    EXPECT_TRUE(page->chosenMarks[1]->visible);
    EXPECT_FALSE(page->chosenMarks[0]->visible);

    // An elf woman cannot wear elf row 1 (Mid Long): Short (row 3).
    ClickOn(page->otherMarks[3]);
    EXPECT_EQ(page->race, 1);
    EXPECT_EQ(page->hairRow, 3);
    EXPECT_EQ(page->hairId, 12225);
    // The race switch takes the skin hue from the new race's own picker, so a human hue is not
    // carried over to an elf.
    EXPECT_EQ(page->skinHue, page->Picker(CreationPicker::ElfSkin)->selectedHue);
    EXPECT_EQ(page->skinHue, 904);
    // Back to a human man: the facial controls return.
    ClickOn(page->otherMarks[2]);
    ClickOn(page->otherMarks[0]);
    EXPECT_EQ(page->race, 0);
    EXPECT_EQ(page->gender, 0);
    EXPECT_TRUE(page->facialField->visible);
    // Returning to human brings back the human picker's hue in place of the elf's 904.
    EXPECT_EQ(page->skinHue, 1001);
}

TEST_F(AppearancePageTest, ElvesNeedLoginFlag8ToAccept) {
    // The flag number is a bit position: 1u << 8 is 256. Flags are set before the page opens, and
    // each pass uses a new page.
    for (uint32_t flags : {0u, 1u << 8}) {
        SetLoginFlags(flags);
        CCharCreationGump* page = Open();
        // A valid name keeps the name check from being the reason Enter does nothing.
        page->nameField->SetText("Bram");
        OnCharCreationElf(page);
        EXPECT_EQ(page->accept->disabled != 0, flags == 0);
        EXPECT_EQ(page->accept->toolTipId, flags == 0 ? 1072217 : 100045);
        page->OnEnter();
        EXPECT_EQ(GetMapGump() != nullptr, flags != 0) << "Enter needs the enabled arrow";
        // Humans need no flag, so this switch enables the arrow again even in the pass with flags
        // 0.
        OnCharCreationHuman(page);
        EXPECT_FALSE(page->accept->disabled);
        // The page, the map and any message box must go before the next pass, or its checks would
        // meet leftovers from this one.
        DeleteCreationScreens();
        DeleteFrontEndMessageBox();
    }
}

TEST_F(AppearancePageTest, TheHairListOffersTheAllowedRowsAndAChoiceTakesOne) {
    CCharCreationGump* page = Open();
    OnCharCreationFemale(page);
    ClickOn(page->hairField, 60, 10);
    // The open list is expected as the front top-level gump; the cast gives null if anything else
    // is there.
    auto* list = dynamic_cast<DropDownListControl*>(GetTopLevelGumps());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count, 10);
    EXPECT_STREQ(list->names[8], "2 Tails");
    // The ids are positions in the offered list, not table rows. The page has to translate a
    // choice back, as AllowedHairRow does.
    EXPECT_EQ(list->ids[8], 8);
    EXPECT_TRUE(list->visible);
    EXPECT_EQ(GetCapturedGump(), list);
    // The women's choice 8 is table row 9 (Receding is left out).
    int32_t lx = 0, ly = 0;
    list->GetScreenPosition(lx, ly);
    // Row 8 starts eight row heights below the list's top, and 3 more pixels land inside it. The
    // pointer moves there and a tick passes before the press; the press alone chooses, with no
    // release.
    harness.MoveMouse(lx + 5, ly + 8 * kListRowHeight + 3);
    harness.Tick();
    harness.LeftDown(lx + 5, ly + 8 * kListRowHeight + 3);
    // Only the pointer is compared; the list is not read again after the choice.
    EXPECT_NE(GetTopLevelGumps(), list) << "a choice closes the list";
    EXPECT_EQ(page->hairRow, 9);
    EXPECT_EQ(page->hairId, 8265);
    EXPECT_EQ(page->hairField->number, 8265);

    // A woman's facial field is hidden, so the page goes back to a man before the click.
    OnCharCreationMale(page);
    ClickOn(page->facialField, 60, 10);
    list = dynamic_cast<DropDownListControl*>(GetTopLevelGumps());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count, 8);
    // Nothing was chosen, so the list is still open and the test removes it itself.
    delete list;
}

TEST_F(AppearancePageTest, ColourButtonsOpenTheirPickersAndAPickTakesTheHue) {
    CCharCreationGump* page = Open();
    CHueControl* shirt = page->Picker(CreationPicker::Shirt);
    EXPECT_FALSE(shirt->visible);
    page->OnChildChanged(page->shirtButton);
    ASSERT_TRUE(shirt->visible);
    // A press on the grid's second row and column picks that cell and hides the grid.
    int32_t sx = 0, sy = 0;
    shirt->GetScreenPosition(sx, sy);
    // The grid's offset plus one whole cell plus 1 pixel falls just inside cell (1, 1), both
    // counts starting at 0.
    harness.Click(sx + shirt->offsetX + shirt->cellWidth + 1,
                  sy + shirt->offsetY + shirt->cellHeight + 1);
    EXPECT_FALSE(shirt->visible);
    EXPECT_EQ(page->shirtHue, shirt->CellValue(1, 1));
    EXPECT_EQ(page->shirtHue, 401 + 5);

    page->OnChildChanged(page->hairButton);
    EXPECT_TRUE(page->Picker(CreationPicker::HumanHair)->visible);
    // The race switch has to close the open human grid, since the same button opens a different
    // grid for elves.
    OnCharCreationElf(page);
    EXPECT_FALSE(page->Picker(CreationPicker::HumanHair)->visible);
    page->OnChildChanged(page->hairButton);
    EXPECT_TRUE(page->Picker(CreationPicker::ElfHair)->visible);
    EXPECT_EQ(page->hairHue, 51);
    page->OnChildChanged(page->facialButton);
    EXPECT_FALSE(page->Picker(CreationPicker::Facial)->visible) << "an elf has no facial hair";
}

TEST_F(AppearancePageTest, ThePreviewLayersTheHuedArtAndTheSwatches) {
    CCharCreationGump* page = Open();
    // Row and item id are written together because plain writes bypass the page's handlers; the
    // explicit DrawCharPreview then repaints.
    page->facialRow = 1;
    page->facialId = 8256;
    page->skinHue = 1010;
    page->DrawCharPreview();
    // The layers share one top-left corner at (238, 98), and each is shorter than the one beneath.
    // A sample 85 down therefore meets only the 90-high body, one at 75 the 80-high underwear, and
    // so on up to the 10-high facial hair at 5.
    const int32_t left = 238 + 5;
    EXPECT_EQ(FramePixel(page, left, 98 + 85), 1010 + 1) << "body in the skin hue";
    // Underwear is drawn without a hue, so it keeps the art's own colour and not a hue + 1 value.
    EXPECT_EQ(FramePixel(page, left, 98 + 75), fronttest::ArtColour(1890)) << "plain underwear";
    EXPECT_EQ(FramePixel(page, left, 98 + 65), page->trousersHue + 1);
    EXPECT_EQ(FramePixel(page, left, 98 + 45), page->shirtHue + 1);
    EXPECT_EQ(FramePixel(page, left, 98 + 15), page->hairHue + 1);
    EXPECT_EQ(FramePixel(page, left, 98 + 5), page->facialHue + 1);
    EXPECT_EQ(FramePixel(page, 495, 160), 1010 + 1) << "the skin swatch";
    EXPECT_EQ(FramePixel(page, 495, 340), page->facialHue + 1);
    EXPECT_EQ(page->facialField->Text(), "Goatee");

    // A woman: skirt and blouse, no facial hair and no facial swatch.
    OnCharCreationFemale(page);
    EXPECT_EQ(FramePixel(page, left, 98 + 75), fronttest::ArtColour(1891));
    // With the facial layer gone, the hair beneath it shows at the same point. No explicit redraw
    // is needed, as the gender handler repaints.
    EXPECT_EQ(FramePixel(page, left, 98 + 5), page->hairHue + 1);
    EXPECT_NE(FramePixel(page, 495, 340), page->facialHue + 1);
}

}  // namespace
