// The options window's macro page driven through the mouse and key routing: the list of command
// lines, the drop-downs, the key field, New, Delete, Previous, Next, Apply and Cancel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gump/controls/button_gump.h"
#include "gump/controls/input_control.h"
#include "gump/controls/list_box.h"
#include "gump/controls/toggle_control.h"
#include "gump/controls/unicode_input_control.h"
#include "gump/core/gump_system.h"
#include "platform/input_state.h"
#include "testkit/reference_image.h"
#include "tests/windows/options/options_fixture.h"
#include "windows/character/options/macro_cmd_gump.h"
#include "windows/character/options/macro_list_gump.h"
#include "windows/character/options/macro_page_state.h"
#include "windows/character/options/macro_tables.h"
#include "world/actions/macro_file.h"
#include "world/actions/macros.h"

namespace {

using namespace MacroActionId;

// Drives the options window's macro page as a user would, with clicks and keys sent through the
// harness, then compares the page's own state, the lines shown and the stored macro list. Each
// test on this fixture opens the window with OpenMacroPage first, because Page, Lines and Actions
// reach through the window pointer. Choices in drop-downs are one held press from field to item,
// so PressField leaves the button down and Choose, or the test itself, lets it go. The stored
// macro list is global, so it is cleared before and after each of these tests.
class MacroPageTest : public OptionsTest {
protected:
    // The page's buttons, arrows, fields, pop-up list strip and list frame.
    void AddPageArts() override {
        // The base SetUp calls this before it opens the data, so art added here is in place when
        // the window loads. Using the id as the colour gives each of these pieces its own pixel
        // value.
        for (uint32_t id = 2460; id <= 2471; ++id) {
            harness.AddSolidGumpArt(id, 40, 16, static_cast<uint16_t>(id));
        }
        for (uint32_t id = 2435; id <= 2438; ++id) {
            harness.AddSolidGumpArt(id, 8, 8, static_cast<uint16_t>(id));
        }
        harness.AddSolidGumpArt(2443, 60, 18, 0x0443);
        harness.AddSolidGumpArt(2445, 110, 18, 0x0445);
        harness.AddSolidGumpArt(2446, 140, 18, 0x0446);
        // The pop-up list's strip: top, three middles, bottom.
        harness.AddSolidGumpArt(2485, 120, 6, 0x0485);
        for (uint32_t id = 2486; id <= 2488; ++id) {
            harness.AddSolidGumpArt(id, 120, 14, 0x0486);
        }
        harness.AddSolidGumpArt(2489, 120, 6, 0x0489);
        for (uint32_t id = 3000; id <= 3008; ++id) {
            harness.AddSolidGumpArt(id, 4, 4, 0x0300);
        }
    }
    void SetUp() override {
        OptionsTest::SetUp();
        SetMacroList(nullptr);
    }
    // The focus is dropped while the gumps still exist, since the base TearDown deletes the
    // top-level gumps and the key field goes with its window.
    void TearDown() override {
        KillKeyboardFocus();
        ReplaceMacros({});
        OptionsTest::TearDown();
    }

    // A failed ASSERT here leaves only this helper, not the test that called it.
    void OpenMacroPage() {
        Open();
        ASSERT_NE(window, nullptr);
        ClickTab(kOptionsMacroPage);
        ASSERT_EQ(window->currentPage, kOptionsMacroPage);
    }
    MacroPage& Page() const { return *window->macroPage; }
    std::vector<CMacroCmdGump*> Lines() const { return Page().commands->Lines(); }
    // One entry per line shown, with 0 for the blank line at the end, so a macro with one action
    // reads as that action followed by 0.
    std::vector<int32_t> Actions() const {
        std::vector<int32_t> actions;
        for (const CMacroCmdGump* line : Lines()) {
            actions.push_back(line->Action());
        }
        return actions;
    }

    // An open pop-up is a top-level gump rather than a child of the page, so it is searched for
    // among the window's siblings. Null means no list is open.
    static ListBoxControl* OpenList() {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsListBoxControl()) {
                return static_cast<ListBoxControl*>(g);
            }
        }
        return nullptr;
    }
    static std::vector<int32_t> ListIds(const ListBoxControl& list) {
        return std::vector<int32_t>(list.ids, list.ids + list.count);
    }
    // Takes the middle in screen coordinates: a 60 by 18 gump at (100, 50) gives (130, 59).
    static void Centre(const CGump* gump, int32_t& sx, int32_t& sy) {
        gump->GetScreenPosition(sx, sy);
        sx += gump->width / 2;
        sy += gump->height / 2;
    }
    // Presses a drop-down field: its list opens under it.
    ListBoxControl* PressField(const CGump* field) {
        // The button is still down on return. A caller that does not go on to pick an item has to
        // release it before pressing another field.
        int32_t sx, sy;
        Centre(field, sx, sy);
        harness.LeftDown(sx, sy);
        return OpenList();
    }
    // Presses the field, drags down to the item with that id (scrolling the list there) and lets
    // go over it.
    void Choose(const CGump* field, int32_t id) {
        ListBoxControl* list = PressField(field);
        ASSERT_NE(list, nullptr);
        const std::vector<int32_t> ids = ListIds(*list);
        // The list is searched by id, as an item's id need not equal its place in the list.
        const auto at = std::find(ids.begin(), ids.end(), id);
        ASSERT_NE(at, ids.end()) << id;
        const int32_t index = static_cast<int32_t>(at - ids.begin());
        int32_t lx, ly;
        list->GetScreenPosition(lx, ly);
        // Holding the mouse just under the list scrolls it down a little each tick until the
        // item's row is in view. The guard of 200 ends the loop if the list stops moving, so a
        // failure shows up as a wrong choice and not as a hang.
        for (int guard = 0;
             guard < 200 && list->scrollable && index >= list->firstShown + list->rows; ++guard) {
            harness.MoveMouse(lx + 20, ly + list->height + 5);
            harness.Tick();
        }
        // With index 12 and the list scrolled to firstShown 5, the item is on row 7. The 6 added
        // below skips the list's top strip, which is 6 pixels high in the test art, and half a row
        // height aims at the middle of the row.
        const int32_t row = index - list->firstShown;
        const int32_t y = ly + 6 + row * kListRowHeight + kListRowHeight / 2;
        // The move and tick come before the release so that the list has seen the mouse over the
        // item when the button goes up.
        harness.MoveMouse(lx + 20, y);
        harness.Tick();
        harness.LeftUp(lx + 20, y);
        harness.Frame();
    }
    void ClickGump(const CGump* gump) {
        int32_t sx, sy;
        Centre(gump, sx, sy);
        harness.Click(sx, sy);
        harness.Frame();
    }
    void ClickPageButton(int32_t id) {
        // Button ids run from 10 in the order New, Delete, Previous, Next, so id 12 picks the
        // third entry, 283. The added 5 puts the click inside the button's corner.
        const int32_t xs[] = {162, 215, 283, 367};
        ClickAt(xs[id - 10] + 5, 111 + 5);
    }
};

TEST_F(MacroPageTest, NewMacroShowsEmptyKeySwitchesOffAndOneEmptyLine) {
    OpenMacroPage();
    ASSERT_EQ(Page().macros.size(), 1u);
    EXPECT_EQ(Page().keyField->Text(), "");
    EXPECT_FALSE(Page().shiftSwitch->checked || Page().altSwitch->checked ||
                 Page().ctrlSwitch->checked);
    // A new macro has no actions of its own, yet the page still offers one blank line to choose
    // on. Such a line has no argument drop-down and no text field, hence the null pointers.
    EXPECT_EQ(Actions(), std::vector<int32_t>{0});
    EXPECT_EQ(Lines()[0]->argumentChoice, nullptr);
    EXPECT_EQ(Lines()[0]->textField, nullptr);
}

TEST_F(MacroPageTest, ChoosingActionsGrowsTheListAndNoneClosesTheGap) {
    OpenMacroPage();
    Choose(Lines()[0]->actionField, Say);
    // Filling the last blank line adds a fresh one under it, which is how the list grows.
    ASSERT_EQ(Actions(), (std::vector<int32_t>{Say, 0}));
    ASSERT_NE(Lines()[0]->textField, nullptr);
    EXPECT_EQ(Lines()[0]->textField->maximum, kMacroTextLength);
    EXPECT_EQ(Lines()[1]->y - Lines()[0]->y, kMacroLineHeight);

    Choose(Lines()[1]->actionField, Walk);
    // The third line lies below the list's height: the down arrow brings it in.
    EXPECT_FALSE(Lines()[2]->visible);
    ASSERT_TRUE(Page().commands->downButton->visible);
    ClickGump(Page().commands->downButton);
    ASSERT_TRUE(Lines()[2]->visible);
    Choose(Lines()[2]->actionField, Bow);
    // Scrolled back up, because the first line must be on screen before its field can be clicked
    // again below.
    ClickGump(Page().commands->upButton);
    ASSERT_EQ(Actions(), (std::vector<int32_t>{Say, Walk, Bow, 0}));
    EXPECT_EQ(Page().Current()->actionCount, 3);

    // Remembered so that the check after the removal can show the following line moved up into the
    // freed place.
    const int32_t firstY = Lines()[0]->y;
    Choose(Lines()[0]->actionField, kMacroActionNone);
    EXPECT_EQ(Actions(), (std::vector<int32_t>{Walk, Bow, 0}));
    EXPECT_EQ(Lines()[0]->y, firstY);
    const MacroEntry& macro = *Page().Current();
    ASSERT_EQ(macro.actionCount, 2);
    EXPECT_EQ(macro.actions[0].action, Walk);
    EXPECT_EQ(macro.actions[1].action, Bow);
}

TEST_F(MacroPageTest, TheTenthLineAddsNoEleventh) {
    OpenMacroPage();
    // Each pass fills the blank line at the bottom. After pass n there are n + 1 lines, except
    // after the last pass, when the macro is full and no blank line is added.
    for (int i = 0; i < kMaxMacroActions; ++i) {
        // The list scrolls: the lowest line is chosen wherever it is.
        CMacroCmdGump* last = Lines().back();
        for (int guard = 0; guard < kMaxMacroActions && !last->visible; ++guard) {
            ClickGump(Page().commands->downButton);
        }
        Choose(last->actionField, Bow);
    }
    EXPECT_EQ(Lines().size(), static_cast<size_t>(kMaxMacroActions));
    EXPECT_EQ(Page().Current()->actionCount, kMaxMacroActions);
}

TEST_F(MacroPageTest, ArgumentListsByAction) {
    OpenMacroPage();
    Choose(Lines()[0]->actionField, Minimize);
    ListBoxControl* list = PressField(Lines()[0]->argumentChoice);
    ASSERT_NE(list, nullptr);
    // The argument ids have gaps: 8 to 11 and 17 are not offered for this action, so an id cannot
    // be taken as a row number.
    EXPECT_EQ(ListIds(*list),
              (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 18}));
    // Ends the press that PressField left held, so that the next Choose starts with the button up.
    harness.LeftUp(0, 0);

    // The qualifier is needed: inside a fixture test a plain Open would find the fixture's member
    // function that opens the window.
    Choose(Lines()[0]->actionField, MacroActionId::Open);
    list = PressField(Lines()[0]->argumentChoice);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count, kMacroWindowCount);
    harness.LeftUp(0, 0);

    // The action list: 1..57 without "Command", then "(NONE)".
    list = PressField(Lines()[0]->actionField);
    ASSERT_NE(list, nullptr);
    const std::vector<int32_t> ids = ListIds(*list);
    // Dropping one action and adding the closing entry cancel out: 57 - 1 + 1 gives 57 again.
    EXPECT_EQ(ids.size(), static_cast<size_t>(kCount));
    EXPECT_EQ(std::count(ids.begin(), ids.end(), Command), 0);
    EXPECT_EQ(ids.back(), kMacroActionNone);
    harness.LeftUp(0, 0);

    Choose(Lines()[0]->actionField, Walk);
    Choose(Lines()[0]->argumentChoice, 4);
    EXPECT_EQ(Lines()[0]->argumentChoice->Text(), "SE (bottom)");
    // The id chosen from the argument list is stored as the action's number, while the field shows
    // its name.
    EXPECT_EQ(Page().Current()->actions[0].number, 4);
}

TEST_F(MacroPageTest, NewDeletePreviousNext) {
    OpenMacroPage();
    // Deleting the only macro leaves no current one, so Current must be checked for null, though
    // the page still shows a blank line.
    ClickPageButton(11);
    EXPECT_TRUE(Page().macros.empty());
    EXPECT_EQ(Page().Current(), nullptr);
    EXPECT_EQ(Actions(), std::vector<int32_t>{0});

    ClickPageButton(10);
    ASSERT_EQ(Page().macros.size(), 1u);
    Choose(Lines()[0]->actionField, Salute);
    // New puts the macro after the existing one and makes it current, so the index goes from 0 to
    // 1.
    ClickPageButton(10);
    EXPECT_EQ(Page().current, 1);
    EXPECT_EQ(Actions(), std::vector<int32_t>{0});
    ClickPageButton(12);
    EXPECT_EQ(Page().current, 0);
    EXPECT_EQ(Actions(), (std::vector<int32_t>{Salute, 0}));
    // Previous on the first macro stays put and does not wrap round; Next on the last one does the
    // same below.
    ClickPageButton(12);
    EXPECT_EQ(Page().current, 0);
    ClickPageButton(13);
    EXPECT_EQ(Page().current, 1);
    ClickPageButton(13);
    EXPECT_EQ(Page().current, 1);
    // Deleting the last makes the one before it current.
    ClickPageButton(11);
    EXPECT_EQ(Page().current, 0);
    EXPECT_EQ(Actions(), (std::vector<int32_t>{Salute, 0}));
}

TEST_F(MacroPageTest, KeyFieldTakesTheLastKeyAndSwitchesSetFlags) {
    OpenMacroPage();
    ClickGump(Page().keyField);
    ASSERT_EQ(GetKeyboardFocus(), Page().keyField);
    harness.HoldKey(platform::kVkControl, true);
    harness.HoldKey(platform::kVkShift, true);
    // The second argument is laid out as in a Windows key message: the scan code from bit 16 up
    // and the extended flag in bit 24. F1 has scan code 0x3B.
    EXPECT_TRUE(harness.KeyDown(platform::kVkF1, 0x3Bu << 16));
    harness.HoldKey(platform::kVkControl, false);
    harness.HoldKey(platform::kVkShift, false);
    EXPECT_EQ(Page().Current()->virtualKey, platform::kVkF1);
    EXPECT_EQ(Page().keyField->Text(), "F1");
    // Page Up arrives with its extended bit.
    EXPECT_TRUE(harness.KeyDown(platform::kVkPrior, (0x49u << 16) | (1u << 24)));
    EXPECT_EQ(Page().keyField->Text(), "Page Up");

    ClickGump(Page().altSwitch);
    ClickGump(Page().ctrlSwitch);
    // Ctrl and Shift were held while F1 was taken, yet only the switches count. Had the held Ctrl
    // set its flag, the click would have turned it off again and ctrl would be 0, and shift would
    // be 1.
    EXPECT_EQ(Page().Current()->alt, 1);
    EXPECT_EQ(Page().Current()->ctrl, 1);
    EXPECT_EQ(Page().Current()->shift, 0);
    // A button takes the focus from the key field: keys run macros again.
    ClickPageButton(10);
    EXPECT_NE(GetKeyboardFocus(), Page().keyField);
}

TEST(MacroKeyNames, Table) {
    // Needs no window: each row pairs a virtual key and its message data with the expected name.
    // F1 appears with and without a scan code, as both must give the same name.
    struct Case {
        uint32_t vk, data;
        const char* name;
    } cases[] = {
        {0, 0, ""},
        {platform::kVkF1, 0x3Bu << 16, "F1"},
        {platform::kVkF1, 0, "F1"},
        {platform::kVkPrior, (0x49u << 16) | (1u << 24), "Page Up"},
        {'A', 0x1Eu << 16, "A"},
        // Bit 30 (already down) plays no part.
        {'A', (0x1Eu << 16) | (1u << 30), "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MacroKeyName(c.vk, c.data), c.name) << c.vk;
    }
}

TEST_F(MacroPageTest, CancelKeepsAndApplyReplacesTheMacros) {
    std::vector<std::unique_ptr<MacroEntry>> stored;
    stored.push_back(std::make_unique<MacroEntry>());
    stored[0]->virtualKey = platform::kVkF1;
    stored[0]->actionCount = 2;
    stored[0]->actions[0] = {Say, 0, u"hello"};
    // A "Command" line is kept as it stands.
    stored[0]->actions[1] = {Command, 0, u"go"};
    // Ownership of the entries passes to the global list here, so stored must not be used
    // afterwards.
    ReplaceMacros(std::move(stored));

    OpenMacroPage();
    // Command is missing from the drop-down, but a stored line with it is still shown and takes up
    // its place among the actions.
    EXPECT_EQ(Actions(), (std::vector<int32_t>{Say, Command, 0}));
    ASSERT_NE(Lines()[0]->textField, nullptr);
    EXPECT_EQ(Lines()[0]->textField->Text(), u"hello");
    ClickPageButton(10);
    Choose(Lines()[0]->actionField, Bow);
    ClickButton(OptionsButton::Cancel);
    // The macro added before Cancel must be gone: the stored list still holds one entry, with its
    // text untouched.
    ASSERT_NE(GetMacroList(), nullptr);
    EXPECT_EQ(GetMacroList()->next, nullptr);
    EXPECT_EQ(GetMacroList()->actions[0].text, u"hello");

    OpenMacroPage();
    ClickPageButton(10);
    Choose(Lines()[0]->actionField, Bow);
    ClickButton(OptionsButton::Apply);
    // Apply leaves the window open, so the test can go on editing the same page after looking at
    // the stored list.
    const MacroEntry* first = GetMacroList();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->next, nullptr);
    EXPECT_EQ(first->actionCount, 2);
    EXPECT_EQ(first->actions[1].action, Command);
    EXPECT_EQ(first->actions[1].text, u"go");
    EXPECT_EQ(first->next->actions[0].action, Bow);
    // The applied list is the window's copy, not its edited state: editing on leaves it.
    ClickPageButton(12);
    Choose(Lines()[0]->actionField, Yell);
    EXPECT_EQ(GetMacroList()->actions[0].action, Say);
}

}  // namespace

namespace {

TEST_F(MacroPageTest, ThePageWithAThreeCommandMacro) {
    std::vector<std::unique_ptr<MacroEntry>> stored;
    stored.push_back(std::make_unique<MacroEntry>());
    stored[0]->virtualKey = platform::kVkF1;
    // The scan code goes with the virtual key so that the key field has both to name the key from.
    stored[0]->keyData = 0x3Bu << 16;
    stored[0]->alt = 1;
    stored[0]->actionCount = 3;
    stored[0]->actions[0] = {MacroActionId::Say, 0, u"hi"};
    stored[0]->actions[1] = {MacroActionId::Walk, 2, u""};
    stored[0]->actions[2] = {MacroActionId::Bow, 0, u""};
    ReplaceMacros(std::move(stored));
    OpenMacroPage();
    harness.Frame();
    int32_t sx, sy;
    window->GetScreenPosition(sx, sy);
    // Compares a 340 by 200 cut of the frame, starting 120 right of and 100 below the window's
    // corner. The New button at window position (162, 111) thus lands at (42, 11) in the picture.
    // The display's width serves as the row length of the pixel buffer.
    EXPECT_TRUE(testkit::MatchesReference(
        testkit::PixelRegion{harness.display.picture.data(), harness.display.last.width, sx + 120,
                             sy + 100, 340, 200, false},
        QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR, "options_macro_page"));
}

}  // namespace
