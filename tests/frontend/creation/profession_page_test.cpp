// The profession page: the tree of buttons (top level, a category's members, a missing member,
// the header back up), a ready-made profession going straight to the appearance page, locked
// professions, the advanced mode with its skill list, duplicate skills, the skills offered by
// login flags, and back.
#include <gtest/gtest.h>

#include "frontend/character_select_gump.h"
#include "frontend/creation/char_creation_gump.h"
#include "frontend/creation/profession_gump.h"
#include "frontend/creation/profession_widgets.h"
#include "frontend/creation/sliders.h"
#include "frontend/login_screens.h"
#include "frontend/main_menu_gump.h"
#include "gfx/text/ascii_font.h"
#include "tests/frontend/creation/creation_fixture.h"

namespace {

// The helpers work from page->buttons. A button whose profession pointer is null is the one that
// leads to the advanced mode, and both helpers give it the name "(advanced)".
class ProfessionPageTest : public creationtest::CreationTest {
protected:
    // The selection with the rows given, then New: the page it opened.
    CProfessionGump* Open(const std::vector<std::pair<std::string, int32_t>>& rows = {}) {
        // The order matters: the menu comes first, the rows go into the created selection, and the
        // selection is shown last. Showing it with no rows already opens the profession page.
        ReplaceMainMenu();
        CreateCharacterSelection();
        for (const auto& [name, key] : rows)
            AddCharacterToSelection(name, key);
        ShowCharacterSelection();
        // With rows the selection stays up and New has to be clicked. Without rows the page is
        // open by now, so there is nothing to click.
        if (!rows.empty())
            ClickOn(GetCharacterSelectGump()->newButton);
        return GetProfessionGump();
    }
    // Names come back in button order, so a comparison with a list checks the layout order as well
    // as the contents.
    static std::vector<std::string> ButtonNames(const CProfessionGump* page) {
        std::vector<std::string> names;
        for (const CProfessionButtonGump* b : page->buttons)
            names.push_back(b->profession ? b->profession->name : "(advanced)");
        return names;
    }
    CProfessionButtonGump* Button(const CProfessionGump* page, const std::string& name) {
        for (CProfessionButtonGump* b : page->buttons) {
            if ((b->profession ? b->profession->name : "(advanced)") == name)
                return b;
        }
        // ADD_FAILURE records the failure but does not stop the test, so the caller carries on
        // with a null button.
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }
};

TEST_F(ProfessionPageTest, NewOpensTheTopLevelAndACategoryOpensItsMembers) {
    CProfessionGump* page = Open({{"Bram", 0}});
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(GetCharacterSelectGump()->visible);
    // Members such as "sage" are absent at this level. Locked professions are present, since the
    // lock is tested on the click and not by leaving the button out.
    EXPECT_EQ(ButtonNames(page), (std::vector<std::string>{"warriors", "scholars", "bard",
                                                           "locked4", "locked6", "(advanced)"}));
    // The grid fills row by row in two columns: button 1 is in the right column at x 330, and
    // button 2 is back in the left column at x 135, one row of 70 pixels down, at y 225.
    EXPECT_EQ(page->buttons[1]->x, 330);
    EXPECT_EQ(page->buttons[2]->x, 135);
    EXPECT_EQ(page->buttons[2]->y, 155 + 70);

    // A category click swaps the buttons inside the same page object, so the page pointer stays
    // good while the buttons are looked up again by name.
    ClickOn(Button(page, "scholars"));
    EXPECT_EQ(ButtonNames(page), (std::vector<std::string>{"sage"}));
    EXPECT_EQ(GetCharCreationGump(), nullptr) << "a category does not accept";
    EXPECT_TRUE(page->visible);

    // The header goes back up to the top level.
    int32_t sx = 0, sy = 0;
    // The header is clicked by position: its corner is at 231, 51 inside the page and the extra 10
    // pixels land within it. The page's own screen position has to be added first.
    page->GetScreenPosition(sx, sy);
    harness.Click(sx + 231 + 10, sy + 51 + 10);
    EXPECT_EQ(page->buttons.size(), 6u);
}

TEST_F(ProfessionPageTest, AMissingMemberStopsTheButtonsWithAnErrorBox) {
    CProfessionGump* page = Open();
    ASSERT_NE(page, nullptr) << "an empty selection goes to creation at once";
    ClickOn(Button(page, "warriors"));
    // The member found before the missing one keeps its button. The missing name ends the filling
    // and leaves the page open with what it has.
    EXPECT_EQ(ButtonNames(page), (std::vector<std::string>{"knight"}));
    auto boxes = harness.boxes.Boxes();
    // Boxes with other titles are dropped, so the count of one speaks for this page's errors
    // alone.
    std::erase_if(boxes, [](const auto& b) { return b.title != "Profession Gump"; });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Couldn't find Profession ranger in profession.txt.  Please insure that QM is "
              "fully installed on your computer.");
}

TEST_F(ProfessionPageTest, AReadyMadeProfessionStoresItsChoicesAndOpensTheAppearancePage) {
    CProfessionGump* page = Open();
    ClickOn(Button(page, "bard"));
    ASSERT_NE(GetCharCreationGump(), nullptr);
    EXPECT_TRUE(GetCharCreationGump()->visible);
    EXPECT_FALSE(page->visible);
    EXPECT_FALSE(IsAdvancedCreationMode());
    // The reference is taken after the click, and the profession's number, stats and skills are
    // expected in the shared choices without any further page being filled in.
    const CreationChoices& c = GetCreationChoices();
    EXPECT_EQ(c.profession, 3);
    EXPECT_EQ((std::array<int, 3>{c.stats[0], c.stats[1], c.stats[2]}),
              (std::array<int, 3>{25, 25, 30}));
    EXPECT_EQ(c.skills[0].number, 29);
    EXPECT_EQ(c.skills[0].value, 50);
    EXPECT_EQ(c.skills[1].number, 22);
    EXPECT_EQ(c.skills[2].number, 9);
    EXPECT_EQ(c.skills[2].value, 20);
    // For a ready-made profession the creation gump that opens is itself the appearance page.
    EXPECT_EQ(GetAppearancePage(), GetCharCreationGump());
}

TEST_F(ProfessionPageTest, LockedProfessionsNeedTheirLoginFlags) {
    // Bit 5 (value 32) opens "locked4" but not "locked6", which needs bit 7 (value 128). The third
    // case shows that one flag does not stand in for the other.
    struct Case {
        const char* name;
        uint32_t flags;
        bool opens;
        const char* refusal;
    } cases[] = {{"locked4", 0, false, "1062042"},
                 {"locked4", 1u << 5, true, ""},
                 {"locked6", 1u << 5, false, "1063016"},
                 {"locked6", 1u << 7, true, ""}};
    for (const Case& c : cases) {
        SetLoginFlags(c.flags);
        CProfessionGump* page = Open();
        ClickOn(Button(page, c.name));
        EXPECT_EQ(GetCharCreationGump() != nullptr, c.opens) << c.name << " " << c.flags;
        if (!c.opens) {
            // The refusal is searched for as a part of the box text, so the number has to appear
            // somewhere in it and the rest of the text is free.
            EXPECT_NE(AnyBoxText().find(c.refusal), std::string::npos) << AnyBoxText();
            EXPECT_TRUE(page->visible);
            EXPECT_EQ(page->buttons.size(), 6u) << "the page stays as it was";
        }
        // Both deletions are needed between cases. The second case leaves a creation gump open,
        // and the third expects none, so a leftover would make a refusal look like an opening.
        DeleteFrontEndMessageBox();
        DeleteCreationScreens();
    }
}

// Each slot takes the row clicked for it, whether the press is held over a tick or released at
// once; a skill chosen twice stops the accept.
TEST_F(ProfessionPageTest, TheAdvancedModeTakesThreeDifferentSkillsFromTheList) {
    for (bool quick : {false, true}) {
        SCOPED_TRACE(quick ? "quick clicks" : "held presses");
        CProfessionGump* page = Open();
        ClickOn(Button(page, "(advanced)"));
        EXPECT_TRUE(IsAdvancedCreationMode());
        // The same page object serves both modes: entering the advanced mode removes the
        // profession buttons and shows the skill labels and sliders in their place.
        EXPECT_TRUE(page->buttons.empty());
        EXPECT_TRUE(page->skillLabels[0]->visible);
        EXPECT_TRUE(page->statSliders[2]->visible);
        EXPECT_EQ(page->skillLabels[1]->Text(), "Click here");

        // The arguments after the page are the slot and the list row. Row 1 goes into slots 0 and
        // 1, which makes the duplicate that the accept has to refuse.
        ChooseSkill(page, 0, 1, quick);
        ChooseSkill(page, 1, 1, quick);
        EXPECT_EQ(page->skillLabels[0]->Text(), "Anatomy");
        EXPECT_EQ(page->skillLabels[1]->Text(), "Anatomy");
        EXPECT_FALSE(page->skillList->visible);
        // Anatomy twice and nothing for the third slot.
        harness.Click(615, 440);
        EXPECT_EQ(AnyBoxText(), "You must have three unique skills chosen!");
        // The refusal hides the page behind its box and leaves the creation gump unopened.
        EXPECT_FALSE(page->visible);
        EXPECT_EQ(GetCharCreationGump(), nullptr);
        DeleteFrontEndMessageBox();
        // The box was deleted without being answered, so the page is still hidden and the test
        // shows it by hand before choosing again.
        page->visible = 1;

        // Slot 1 moves from row 1 to row 2 and slot 2 gets row 25. The slots then hold 1, 2 and
        // 25, which are three different skills.
        ChooseSkill(page, 1, 2, quick);
        ChooseSkill(page, 2, 25, quick);
        EXPECT_EQ(page->skillLabels[1]->Text(), "Animal Lore");
        EXPECT_FALSE(page->skillList->visible);
        // The list shown again and left alone over ticks chooses nothing by itself.
        MouseClickOn(page->skillLabels[0], 4, 4, 1);
        for (int i = 0; i < 3; ++i)
            harness.Tick();
        EXPECT_TRUE(page->skillList->visible);
        EXPECT_EQ(page->skillLabels[0]->Text(), "Anatomy");
        // One line height below y 11 is the second row, row 1. Slot 0 is therefore given Anatomy
        // again, which closes the list without disturbing the three different skills.
        MouseClickOn(page->skillList, 30, 11 + AsciiLineHeight(page->skillList->font),
                     quick ? 0 : 1);
        EXPECT_FALSE(page->skillList->visible);

        harness.Click(615, 440);
        ASSERT_NE(GetCharCreationGump(), nullptr);
        const CreationChoices& c = GetCreationChoices();
        // The stored numbers equal the rows clicked, because the skills left out of the list come
        // after the last row and shift nothing.
        EXPECT_EQ(c.skills[0].number, 1);
        EXPECT_EQ(c.skills[1].number, 2);
        EXPECT_EQ(c.skills[2].number, 25);
        // No slider was touched, so these are the starting values: 50 + 50 + 0 = 100 for the
        // skills and 60 + 10 + 10 = 80 for the stats.
        EXPECT_EQ((std::array<int, 3>{c.skills[0].value, c.skills[1].value, c.skills[2].value}),
                  (std::array<int, 3>{50, 50, 0}));
        EXPECT_EQ((std::array<int, 3>{c.stats[0], c.stats[1], c.stats[2]}),
                  (std::array<int, 3>{60, 10, 10}));
        // The second pass needs a fresh page with empty slots, so the screens of the first pass go
        // here.
        DeleteCreationScreens();
    }
}

TEST_F(ProfessionPageTest, TheSkillListOffersSkillsByLoginFlags) {
    // ~0u sets every flag, so the three skills paired with it are held back whatever the login
    // says. The others depend on a bit: bit 5 brings Necromancy and Chivalry but not Bushido, and
    // bit 7 alone does not bring Focus.
    struct Case {
        const char* skill;
        uint32_t flags;
        bool offered;
    } cases[] = {{"Magery", 0, true},         {"Stealth", ~0u, false},
                 {"Remove Trap", ~0u, false}, {"Spellweaving", ~0u, false},
                 {"Necromancy", 0, false},    {"Necromancy", 1u << 5, true},
                 {"Focus", 1u << 7, false},   {"Chivalry", 1u << 5, true},
                 {"Bushido", 1u << 5, false}, {"Ninjitsu", 1u << 7, true}};
    for (const Case& c : cases) {
        SetLoginFlags(c.flags);
        // A skill's number is its index in the fixture's name table. The -1 survives if the name
        // is not found, and the assertion then stops the test before a bad number is asked about.
        int32_t number = -1;
        for (size_t i = 0; i < creationtest::kSkillNames.size(); ++i)
            if (std::string(creationtest::kSkillNames[i]) == c.skill)
                number = static_cast<int32_t>(i);
        ASSERT_GE(number, 0);
        EXPECT_EQ(IsSkillOfferedAtCreation(number), c.offered) << c.skill << " " << c.flags;
    }
    // The loop leaves bit 7 set. It has to be cleared before the page opens, or the list would
    // hold more than the 47 skills that need no flag.
    SetLoginFlags(0);
    CProfessionGump* page = Open();
    EXPECT_EQ(page->skillList->count, 47) << "skills 0..46: the last eight are held back";
    EXPECT_EQ(std::string(page->skillList->texts[46]), "Meditation");
}

TEST_F(ProfessionPageTest, BackLeavesTheAdvancedModeThenShowsTheSelectionAgain) {
    CProfessionGump* page = Open({{"Bram", 0}});
    ClickOn(Button(page, "(advanced)"));
    // Both clicks go to the same spot, the back button. The first leaves the advanced mode and
    // restores the six buttons, the second leaves the page.
    harness.Click(590, 440);
    EXPECT_FALSE(IsAdvancedCreationMode());
    EXPECT_EQ(page->buttons.size(), 6u);
    EXPECT_FALSE(page->skillLabels[0]->visible);
    harness.Click(590, 440);
    // The page is gone after the second click, so nothing below touches the page pointer again.
    EXPECT_EQ(GetProfessionGump(), nullptr);
    EXPECT_TRUE(GetCharacterSelectGump()->visible);
}

TEST_F(ProfessionPageTest, AButtonArtAtTheTopOfTheNumbersIsPressedWithinTheArtIds) {
    std::vector<testkit::ProfBlock> tree = creationtest::CreationTree();
    // The largest 32-bit signed number is written as the art of the first block. It is read back
    // as 0xFFFE, or 65534, which leaves one more id above it within sixteen bits.
    tree[0].gump = 2147483647;
    harness.DataDir().WriteText("prof.txt", testkit::ProfText(tree));
    // A filled profession list is not read again from disk, so it has to be emptied after the file
    // is rewritten and before the page opens.
    ClearProfessions();
    CProfessionGump* page = Open();
    ASSERT_NE(page, nullptr);
    CProfessionButtonGump* button = Button(page, tree[0].name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->profession->art, 0xFFFE);
    // LocalToScreen changes x and y in place, turning a point 4 pixels inside the button into the
    // screen point for the mouse.
    int32_t x = 4, y = 4;
    button->LocalToScreen(x, y);
    // Press and release are sent separately, because the pressed state has to be looked at while
    // the mouse button is still down.
    harness.LeftDown(x, y);
    EXPECT_TRUE(button->pressed);
    harness.LeftUp(x, y);
}

}  // namespace
