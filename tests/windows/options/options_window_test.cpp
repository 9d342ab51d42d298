// The options window through the gump factory, the mouse and real frames: pages from the table,
// tabs, each item kind pressed and dragged, the hue picker, Okay, Apply, Cancel and Default
// against the recorded settings store, the restart message, scrolling and the filter page with
// its password.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/language/string_table.h"
#include "app/settings/config_file.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "app/settings/settings_store.h"
#include "app/shell/main_loop.h"
#include "app/text/text_buffer.h"
#include "chat/translation.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/edit_list.h"
#include "gump/controls/input_control.h"
#include "gump/controls/unicode_input_control.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_system.h"
#include "platform/user_dirs.h"
#include "testkit/reference_image.h"
#include "tests/windows/options/options_fixture.h"
#include "windows/character/options/option_items.h"
#include "windows/character/pickers/hue_gump.h"
#include "world/speech/word_filter.h"

namespace {

// Clicks, wheel turns and keys go in at window points, and the results are read from the drawn
// pixels, the window's fields and the settings globals. The window edits copies: a global changes
// only on Apply or Okay, so a test sets its globals before opening the window and checks them
// again after the button. The lookup helpers answer null, -1 or false when nothing fits, which is
// why tests assert on an item before using it. The last tests compare parts of the frame with
// stored reference images.
template <class T>
T* ItemOf(COptionsGump* window, int32_t page, size_t index) {
    const std::vector<COptionItem*> items = window->PageItems(page);
    return index < items.size() ? dynamic_cast<T*>(items[index]) : nullptr;
}

// The top is in window points, ready for ClickAt. An item on another page or scrolled out of view
// gives -1, so ask again after a tab click or a scroll.
int32_t TopOf(COptionsGump* window, const COptionItem* item) {
    for (const COptionsGump::ShownItem& s : window->ShownItems()) {
        if (s.item == item) {
            return s.top;
        }
    }
    return -1;
}

// Compares only the start of each write. The equals sign in a start such as "Sound=" keeps
// SoundVol from matching.
bool Wrote(const std::vector<std::string>& writes, std::string_view start) {
    return std::any_of(writes.begin(), writes.end(),
                       [&](const std::string& w) { return w.starts_with(start); });
}

// The picker is a top-level gump and not a child of the options window, so it is searched for
// among the siblings there. Null means that it has closed.
CHueGump* OpenPicker() {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsHueGump()) {
            return static_cast<CHueGump*>(g);
        }
    }
    return nullptr;
}

TEST_F(OptionsTest, TheFactoryBuildsThePagesAndTheFirstIsDrawn) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(window->currentPage, 0);
    // The check box with an unknown key is left out; the labels of page 9 are kept.
    EXPECT_EQ(window->PageItems(0).size(), 6u);
    EXPECT_EQ(window->PageItems(1).size(), 4u);
    EXPECT_EQ(window->PageItems(3).size(), 12u);
    EXPECT_EQ(window->restartMessage, u"Restart to see it");
    EXPECT_EQ(window->tabTitles[1], u"Second");
    EXPECT_EQ(window->width, 655);
    // Rows from y 104, each below the one before.
    const auto shown = window->ShownItems();
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].top, 104);
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].top, shown[i - 1].top + shown[i - 1].height);
    }
    // Sound is on: its box is drawn checked; the shown tab has its first art.
    EXPECT_EQ(PixelAt(72, 106), kCheckOn);
    // Each tab has two arts, the first for when it is selected: 217 and 218 for tab 0, 219 and 220
    // for tab 1, which stands 66 pixels lower.
    EXPECT_EQ(PixelAt(12, 47), TabColour(217));
    EXPECT_EQ(PixelAt(12, 47 + 66), TabColour(220));
    // A second opening raises the one window.
    OpenGump(nullptr, 5000, nullptr, false, false);
    EXPECT_EQ(GetOptionsGump(), window);
}

TEST_F(OptionsTest, TabsSelectPagesAndTheBuiltPagesShowTheirChildren) {
    Open();
    ClickTab(1);
    EXPECT_EQ(window->currentPage, 1);
    // currentPage is the selected tab, while page decides which child controls show. Pages made of
    // table items share page 0, and the filter page has a number of its own.
    EXPECT_EQ(window->page, 0);
    EXPECT_EQ(PixelAt(12, 47), TabColour(218));
    EXPECT_EQ(PixelAt(12, 47 + 66), TabColour(219));
    ClickTab(9);
    EXPECT_EQ(window->page, kOptionsFilterPage);
    EXPECT_EQ(window->scrollMaximum, 0);
    EXPECT_EQ(PixelAt(132 + 2, 270 + 2), 0x0440) << "the password field is shown";
    ClickTab(5);
    EXPECT_EQ(window->page, 0);
    // Leaving the filter page has to hide its controls again, or they would be drawn over the
    // table's items.
    EXPECT_NE(PixelAt(132 + 2, 270 + 2), 0x0440);
    // Page 2 has no tab: its place is not hit.
    ClickTab(2);
    EXPECT_EQ(window->currentPage, 5);
}

TEST_F(OptionsTest, ACheckBoxTogglesAndApplyWritesIt) {
    Open();
    // The first row starts at 104, so this point lies two pixels down in its check box.
    ClickAt(72, 106);
    EXPECT_EQ(PixelAt(72, 106), kCheckOff);
    EXPECT_EQ(g_Sound, 1) << "the window edits a copy";
    EXPECT_TRUE(settings.Writes().empty());
    ClickButton(OptionsButton::Apply);
    EXPECT_EQ(g_Sound, 0);
    EXPECT_TRUE(Wrote(settings.Writes(), "Sound=")) << ::testing::PrintToString(settings.Writes());
    EXPECT_EQ(GetOptionsGump(), window) << "Apply keeps the window";
}

TEST_F(OptionsTest, SlidersFollowTheDragToBothEndsAndAnEmptyRangeStaysAtItsMinimum) {
    Open();
    auto* volume = ItemOf<COptionSlider>(window, 0, 1);
    ASSERT_NE(volume, nullptr);
    // The track fills the last 14 pixels of the item, below its label. This is two pixels into it.
    const int32_t trackY = TopOf(window, volume) + volume->GetHeight() - 14 + 2;
    int32_t sx, sy;
    // The track starts at 70 and is 80 wide, so 40 along it is the middle: 50 in a range of 0 to
    // 100. The press alone sets the value, before any movement.
    ScreenOf(70 + 40, trackY, sx, sy);
    harness.LeftDown(sx, sy);
    EXPECT_EQ(volume->value, 50);
    // The pointer leaves the track on the left and below. The item has captured the mouse, so it
    // still follows, and the value stops at the minimum.
    harness.MoveMouse(sx - 200, sy + 30);
    harness.Tick();
    EXPECT_EQ(volume->value, 0);
    harness.MoveMouse(sx + 300, sy);
    harness.Tick();
    EXPECT_EQ(volume->value, 100);
    harness.Frame();
    // The thumb stands at the track's end less its width.
    EXPECT_EQ(PixelAt(70 + 80 - 8 + 1, trackY), kThumb);
    harness.LeftUp(sx + 300, sy);
    EXPECT_EQ(window->capturedItem, nullptr);
    const int32_t before = window->x;
    harness.MoveMouse(sx, sy);
    harness.Tick();
    EXPECT_EQ(window->x, before) << "released, nothing follows the pointer";

    auto* fixed = ItemOf<COptionSlider>(window, 0, 2);
    ASSERT_NE(fixed, nullptr);
    const int32_t fixedY = TopOf(window, fixed) + fixed->GetHeight() - 14 + 2;
    // In a range of 5 to 5 a press at three quarters of the track still gives 5, and the thumb
    // stays at the left end. The range has no width, so a position cannot be found by dividing by
    // it.
    ClickAt(70 + 60, fixedY);
    EXPECT_EQ(fixed->value, 5);
    EXPECT_EQ(PixelAt(71, fixedY), kThumb);
    ClickButton(OptionsButton::Apply);
    EXPECT_EQ(g_SoundVol, 100);
    EXPECT_EQ(g_MusicVol, 5);
}

TEST_F(OptionsTest, ARadioRowBecomesTheValue) {
    Open();
    auto* mode = ItemOf<COptionRadio>(window, 0, 3);
    ASSERT_NE(mode, nullptr);
    // chosen is an index into the choices in the table's order, so 2 is the third row.
    EXPECT_EQ(mode->chosen, 2u) << "the setting's value, compared without case";
    const int32_t top = TopOf(window, mode);
    // The rows start 18 below the item's top and are 25 apart, so this is the first row and the
    // check at +25 is the second.
    ClickAt(72, top + 18 + 2);
    EXPECT_EQ(mode->chosen, 0u);
    EXPECT_EQ(PixelAt(72, top + 18 + 2), 0x00D1) << "art 209 marks the choice";
    EXPECT_EQ(PixelAt(72, top + 18 + 25 + 2), 0x00D0);
    // Dragged below the list, the last row is kept.
    int32_t sx, sy;
    ScreenOf(72, top + 18 + 2, sx, sy);
    harness.LeftDown(sx, sy);
    harness.MoveMouse(sx, sy + 300);
    harness.Tick();
    EXPECT_EQ(mode->chosen, 2u);
    // Above the list the first row is taken in the same way, so chosen stays within the choices
    // wherever the pointer goes.
    harness.MoveMouse(sx, sy - 300);
    harness.Tick();
    EXPECT_EQ(mode->chosen, 0u);
    harness.LeftUp(sx, sy - 300);
    ClickButton(OptionsButton::Apply);
    // The setting receives the text of the choice and not its index.
    EXPECT_EQ(std::string(g_ItemPropsMode), "At Icon");
}

TEST_F(OptionsTest, ColourItemsOpenTheHuePickerAndTakeItsChoice) {
    Open();
    auto* text = ItemOf<COptionColor>(window, 0, 4);
    auto* innocent = ItemOf<COptionColor>(window, 0, 5);
    ASSERT_TRUE(text && innocent);
    EXPECT_EQ(innocent->value, 89);
    // The swatch's middle shows the hue's colour, bit 0 set.
    const int32_t hueTop = TopOf(window, innocent);
    // Hues count from 1 and the rows of the hue table from 0, so hue 89 shows row 88: 0x2058,
    // drawn as 0x2059 with bit 0 set.
    EXPECT_EQ(PixelAt(70 + 10, hueTop + 8), static_cast<uint16_t>((0x2000 + 88) | 1));
    EXPECT_EQ(PixelAt(70, hueTop), kSwatchEdge);

    ClickAt(70 + 10, hueTop + 8);
    CHueGump* picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(window->huePicker, picker);
    // A right click cancels: -1 changes nothing.
    int32_t px, py;
    // The picker has its own place on the screen, so its points are added to its own position and
    // do not go through ClickAt.
    picker->GetScreenPosition(px, py);
    harness.RightDown(px + 5, py + 5);
    harness.RightUp(px + 5, py + 5);
    harness.Frame();
    EXPECT_EQ(OpenPicker(), nullptr);
    EXPECT_EQ(window->huePicker, nullptr);
    EXPECT_EQ(innocent->value, 89);

    // The close button takes the picked hue (the picker starts on hue 3).
    ClickAt(70 + 10, hueTop + 8);
    picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    picker->GetScreenPosition(px, py);
    harness.Click(px + 208 + 5, py + 138 + 5);
    harness.Frame();
    EXPECT_EQ(OpenPicker(), nullptr);
    EXPECT_EQ(innocent->value, 3);
    EXPECT_EQ(PixelAt(70 + 10, hueTop + 8), static_cast<uint16_t>((0x2000 + 2) | 1));

    // A colour item takes the hue's colour.
    ClickAt(70 + 10, TopOf(window, text) + 8);
    picker = OpenPicker();
    ASSERT_NE(picker, nullptr);
    picker->GetScreenPosition(px, py);
    harness.Click(px + 208 + 5, py + 138 + 5);
    // The same item class holds two kinds of value: the hue item above stored the number 3, while
    // this one stores the colour of that hue, 0x2002, without the bit that drawing sets.
    EXPECT_EQ(text->value, 0x2000 + 2);
    ClickButton(OptionsButton::Apply);
    EXPECT_EQ(g_HighlightColorInnocent, 3);
    EXPECT_EQ(g_ChatColorText, 0x2000 + 2);
}

TEST_F(OptionsTest, DefaultResetsOnlyTheShownPage) {
    // Both settings start switched off, so a reset of Footsteps to its default of 1 shows, and so
    // would one that reached Sound on the other page.
    g_Footsteps = 0;
    g_Sound = 0;
    Open();
    ClickTab(1);
    auto* footsteps = ItemOf<COptionCheckbox>(window, 1, 0);
    auto* sound = ItemOf<COptionCheckbox>(window, 0, 0);
    ASSERT_TRUE(footsteps && sound);
    ClickButton(OptionsButton::Default);
    EXPECT_EQ(footsteps->value, 1);
    EXPECT_EQ(sound->value, 0) << "page 0 is not shown";
    EXPECT_EQ(window->changed, 1);
    EXPECT_EQ(g_Footsteps, 0) << "Default edits the copy";
    // Okay applies what Default changed and then closes the window, so window must not be used
    // after this.
    ClickButton(OptionsButton::Okay);
    EXPECT_EQ(GetOptionsGump(), nullptr);
    EXPECT_EQ(g_Footsteps, 1);
    EXPECT_EQ(g_Sound, 0);
}

TEST_F(OptionsTest, CancelClosesWithoutWriting) {
    Open();
    // Makes an edit first, so that Cancel has something to drop.
    ClickAt(72, 106);
    ClickButton(OptionsButton::Cancel);
    EXPECT_EQ(GetOptionsGump(), nullptr);
    EXPECT_EQ(g_Sound, 1);
    EXPECT_TRUE(settings.Writes().empty());
}

TEST_F(OptionsTest, AChangedStartUpOptionShowsTheRestartMessageOnce) {
    Open();
    ClickTab(1);
    auto* colours = ItemOf<COptionCheckbox>(window, 1, 1);
    ASSERT_NE(colours, nullptr);
    // An Apply without an edit shows no message: it depends on a changed value and not on the
    // option being on the page.
    ClickButton(OptionsButton::Apply);
    EXPECT_TRUE(BoxTexts().empty()) << "nothing changed";
    ClickAt(72, TopOf(window, colours) + 2);
    ClickButton(OptionsButton::Apply);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Restart to see it"});
    // The new value goes to the settings store alone, so the global and the stored value differ
    // until the next start.
    EXPECT_EQ(g_Use565, 0) << "the live value waits for the restart";
    EXPECT_TRUE(Wrote(settings.Writes(), "Use565=")) << ::testing::PrintToString(settings.Writes());
    CloseBoxes();
    // g_Use565 is still 0 while the box is checked, so the comparison has to be with the value
    // last applied. Against the global, each further Apply would show the message again.
    ClickButton(OptionsButton::Apply);
    EXPECT_TRUE(BoxTexts().empty()) << "applied again, the value did not change";
}

TEST_F(OptionsTest, TheTranslationFlagSwitchesTheTranslationClient) {
    // Slot 0 follows the check box and slot 1 is its opposite. Starting from 1 and 0, the first
    // click and Apply give 0 and 1, and the second pair brings back 1 and 0.
    g_TranslationAutomatic[0] = 1;
    g_TranslationAutomatic[1] = 0;
    Open();
    ClickTab(1);
    auto* translate = ItemOf<COptionCheckbox>(window, 1, 2);
    ASSERT_NE(translate, nullptr);
    ClickAt(72, TopOf(window, translate) + 2);
    ClickButton(OptionsButton::Apply);
    EXPECT_EQ(g_TranslationServerAutomatic, 0);
    EXPECT_EQ(g_TranslationAutomatic[0], 0);
    EXPECT_EQ(g_TranslationAutomatic[1], 1);
    ClickAt(72, TopOf(window, translate) + 2);
    ClickButton(OptionsButton::Apply);
    EXPECT_EQ(g_TranslationAutomatic[0], 1);
    EXPECT_EQ(g_TranslationAutomatic[1], 0);
}

TEST_F(OptionsTest, TwelveItemsScrollByTheWheelAsManyAsFitAboveTheBottom) {
    Open();
    ClickTab(3);
    // The offset counts items, not pixels. The maximum is one less than the 12 items, so the last
    // one can stand alone at the top.
    EXPECT_EQ(window->scrollMaximum, 11);
    const std::vector<COptionItem*> items = window->PageItems(3);
    auto shown = window->ShownItems();
    // Seven rows end at 104 + 7 * 39 = 377. An eighth would end at 416, below the limit of 400,
    // and a row that does not fit whole is left out.
    ASSERT_EQ(shown.size(), 7u) << "39-pixel rows from 104 up to 400";
    EXPECT_EQ(shown.front().item, items[0]);
    int32_t sx, sy;
    ScreenOf(300, 200, sx, sy);
    // One wheel notch is 120, and a negative turn scrolls down, so this moves three items.
    harness.Wheel(sx, sy, -3 * 120);
    harness.Frame();
    EXPECT_EQ(window->scrollOffset, 3);
    shown = window->ShownItems();
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown.front().item, items[3]);
    EXPECT_EQ(shown.front().top, 104);
    // Thirty more notches would lead to 33, and the offset stops at 11.
    harness.Wheel(sx, sy, -30 * 120);
    EXPECT_EQ(window->scrollOffset, 11);
    EXPECT_EQ(window->ShownItems().size(), 1u);
    harness.Wheel(sx, sy, 30 * 120);
    EXPECT_EQ(window->scrollOffset, 0);
    // The bar's down arrow steps one item; its up arrow back.
    ASSERT_NE(window->scrollBar, nullptr);
    // The bar stands at (565, 45) and is 360 high. Eight pixels in from its ends are the arrows.
    ClickAt(565 + 8, 45 + 360 - 8);
    EXPECT_EQ(window->scrollOffset, 1);
    EXPECT_EQ(window->ShownItems().front().item, items[1]);
    ClickAt(565 + 8, 45 + 8);
    EXPECT_EQ(window->scrollOffset, 0);
    ClickAt(565 + 8, 45 + 8);
    EXPECT_EQ(window->scrollOffset, 0) << "not above the first item";
}

// Steps shared by the tests of the filter page. The password and its switch have to be set before
// OpenFilterPage, because the window checks against the copies it took when it opened.
class FilterPageTest : public OptionsTest {
protected:
    void OpenFilterPage() {
        Open();
        ClickTab(kOptionsFilterPage);
    }
    // The click gives the field the focus. The text is added to what the field already holds, so a
    // second attempt must delete the first.
    void TypePassword(std::string_view text) {
        ClickAt(132 + 5, 270 + 5);
        Type(text);
    }
};

TEST_F(FilterPageTest, TheWordListOpensOnlyWithThePassword) {
    g_FilterPWOn = 1;
    g_FilterPassword = "secret";
    GetFilterWords() = {u"darn"};
    OpenFilterPage();
    // The hidden tag is a page that is not shown, which keeps the list out of sight until it is
    // unlocked.
    EXPECT_EQ(window->wordList->page, kOptionsHiddenTag);
    const uint16_t locked = PixelAt(122 + 3, 141 + 3);
    EXPECT_NE(locked, 0x0431);

    TypePassword("wrong");
    // The click on the place of the covered list is the attempt to unlock it: the typed text is
    // compared then, not while typing.
    ClickAt(150, 150);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Password incorrect!"});
    EXPECT_EQ(window->wordList->page, kOptionsHiddenTag);
    CloseBoxes();

    ClickAt(132 + 5, 270 + 5);
    // The caret goes to the end so that five backspaces remove the five letters of "wrong".
    harness.KeyDown(0x23);  // End
    for (int i = 0; i < 5; ++i) {
        HandleGameKey(8);
    }
    Type("secret");
    EXPECT_EQ(std::string(window->passwordField->Text()), "secret");
    ClickAt(150, 150);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(window->wordList->page, kOptionsFilterPage);
    EXPECT_EQ(PixelAt(122 + 3, 141 + 3), 0x0430) << "the word list with its used line";
    ASSERT_NE(window->wordList->head, nullptr);
    EXPECT_EQ(window->wordList->head->field->Text(), u"darn");

    // Default on this page empties an unlocked word list to one empty line.
    ClickButton(OptionsButton::Default);
    // One empty line stays so that there is still a place to type a word.
    EXPECT_EQ(window->wordList->count, 1);
    ClickButton(OptionsButton::Apply);
    // An empty line is not a word, so the list is saved empty and not with one empty string.
    EXPECT_TRUE(GetFilterWords().empty());
}

TEST_F(FilterPageTest, ThePasswordChangesOnlyWhenBothFieldsMatchAndIsStoredSealed) {
    g_FilterPWOn = 1;
    g_FilterPassword = "old";
    OpenFilterPage();
    // The button that changes the password asks for the current one first. With the field still
    // empty it refuses and the page stays.
    ClickAt(300 + 5, 242 + 5);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Password incorrect!"});
    EXPECT_EQ(window->page, kOptionsFilterPage);
    CloseBoxes();
    TypePassword("old");
    ClickAt(300 + 5, 242 + 5);
    EXPECT_EQ(window->page, kOptionsPasswordChangePage);
    EXPECT_EQ(PixelAt(213 + 3, 145 + 3), 0x0440) << "the new-password fields are shown";

    ClickAt(213 + 5, 145 + 5);
    Type("new1");
    ClickAt(212 + 5, 193 + 5);
    Type("new2");
    EXPECT_EQ(PixelAt(213 + 3, 145 + 3), 0x0440);
    // Confirms the two new passwords. They differ in the last letter, so the window's copy stays
    // "old" and the page does not change.
    ClickAt(305 + 5, 226 + 5);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Passwords did not match!"});
    EXPECT_EQ(window->filterPassword, "old");
    CloseBoxes();
    // The second field still has the focus after the box has closed, so "new2" loses its last
    // letter and becomes "new1".
    HandleGameKey(8);
    Type("1");
    ClickAt(305 + 5, 226 + 5);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(window->page, kOptionsFilterPage);
    EXPECT_EQ(window->filterPassword, "new1");
    EXPECT_EQ(g_FilterPassword, "old") << "until applied";

    // Apply: the settings file holds the password only sealed, and it reads back.
    settings.Mark();
    ClickButton(OptionsButton::Apply);
    EXPECT_EQ(g_FilterPassword, "new1");
    const std::optional<std::string> stored = ReadConfigValue(ConfigKind::FilterPassword);
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(IsSealedStoredPassword(*stored));
    EXPECT_EQ(stored->find("new1"), std::string::npos);
    // Cleared so that the value found after loading can only have come from the file.
    g_FilterPassword.clear();
    LoadConfigFile(kGlobalConfigName, false);
    EXPECT_EQ(g_FilterPassword, "new1");
}

TEST_F(FilterPageTest, APasswordStoredInTheOlderRotatedFormStillUnlocks) {
    std::string rotated = "legacy";
    // Rotates the text in place. The length stays the same, so the string can be written out as it
    // is.
    RotateTextUp(rotated.data());
    // Opening a file for writing does not create its directory, so that comes first.
    std::filesystem::create_directories(platform::UserConfigDir());
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before LoadConfigFile reads it.
    std::ofstream(platform::UserConfigDir() / "qm.cfg")
        << "FilterPWOn=yes\r\nFilterPassword=" << rotated << "\r\n";
    LoadConfigFile(kGlobalConfigName, false);
    ASSERT_EQ(g_FilterPassword, "legacy");
    OpenFilterPage();
    TypePassword("legacy");
    ClickAt(150, 150);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(window->wordList->page, kOptionsFilterPage);
}

TEST_F(FilterPageTest, TheSwitchesFlipBehindThePasswordAndTheIgnoreListIsSaved) {
    g_FilterPWOn = 1;
    g_FilterPassword = "pw";
    g_ObscenityFilter = 1;
    IgnoreEntry anna;
    // copy writes the four letters and no terminator, so the rest of name has to be zero already
    // for the comparison at the end to hold.
    std::string_view("Anna").copy(anna.name, 4);
    anna.serial = 77;
    GetIgnoreList() = {anna};
    OpenFilterPage();
    ClickAt(128 + 3, 110 + 3);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Password incorrect!"});
    // A refused press must leave the drawn switch and the window's value agreeing, so both are
    // checked.
    EXPECT_EQ(window->obscenitySwitch->currentFrame, 1) << "put back";
    EXPECT_EQ(window->obscenityOn, 1);
    CloseBoxes();
    TypePassword("pw");
    ClickAt(128 + 3, 110 + 3);
    EXPECT_EQ(window->obscenityOn, 0);
    // This switch turns off the password itself, and the password typed before still counts for
    // it.
    ClickAt(128 + 3, 242 + 3);
    EXPECT_EQ(window->passwordOn, 0);
    ClickButton(OptionsButton::Okay);
    EXPECT_EQ(g_ObscenityFilter, 0);
    EXPECT_EQ(g_FilterPWOn, 0);
    EXPECT_EQ(ReadConfigValue(ConfigKind::ObscenityFilter), std::optional<std::string>("no"));
    // Okay writes the ignore list back from the page, and the serial has to survive that along
    // with the name.
    ASSERT_EQ(GetIgnoreList().size(), 1u);
    EXPECT_STREQ(GetIgnoreList()[0].name, "Anna");
    EXPECT_EQ(GetIgnoreList()[0].serial, 77u);
}

TEST_F(OptionsTest, AMalformedTableKeepsTheItemsReadBeforeIt) {
    // The pair after "#NOPE" is valid in itself, but reading has stopped by then, so the page
    // holds one item and not two.
    UseTable({u"r", u"##", u"#TAB0", u"T", u"D", u"Sound on", u"#CHECKBOX%Sound", u"Bad",
              u"#NOPE%Music", u"Music", u"#CHECKBOX%Music"});
    Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PageItems(0).size(), 1u);
}

TEST_F(OptionsTest, WithoutATableThePagesAreEmpty) {
    // Drops the tables already loaded, so that the window finds the empty one when it opens.
    FreeStringTables();
    UseTable({});
    Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->items.empty());
    // Tabs come with the window and not with the table, so they still select pages that have no
    // items.
    ClickTab(1);
    EXPECT_EQ(window->currentPage, 1);
}

}  // namespace

namespace {

// A part of the window as the last frame showed it.
testkit::PixelRegion WindowRegion(const testkit::GumpHarness& harness, const COptionsGump* window,
                                  int32_t left, int32_t top, int32_t width, int32_t height) {
    // The window's screen position is added to left and top, so callers give window points
    // wherever the window stands.
    int32_t sx, sy;
    window->GetScreenPosition(sx, sy);
    return testkit::PixelRegion{harness.display.picture.data(),
                                harness.display.last.width,
                                sx + left,
                                sy + top,
                                width,
                                height,
                                false};
}

// Nothing is drawn here, since the harness is const: the state to compare must already be in the
// last frame.
bool Matches(const testkit::GumpHarness& harness, const COptionsGump* window, int32_t left,
             int32_t top, int32_t width, int32_t height, const char* name) {
    return testkit::MatchesReference(WindowRegion(harness, window, left, top, width, height),
                                     QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR, name);
}

TEST_F(OptionsTest, EachItemKindIsDrawnOnItsPage) {
    Open();
    EXPECT_TRUE(Matches(harness, window, 0, 0, 640, 340, "options_items"));
    ClickTab(1);
    // The region starts at x 60, which leaves out the tabs at the left edge and compares only the
    // items.
    EXPECT_TRUE(Matches(harness, window, 60, 100, 300, 300, "options_font_item"));
}

TEST_F(FilterPageTest, TheFilterPageLockedAndUnlocked) {
    GetFilterWords() = {u"darn", u"heck"};
    IgnoreEntry anna;
    std::string_view("Anna").copy(anna.name, 4);
    GetIgnoreList() = {anna};
    OpenFilterPage();
    EXPECT_TRUE(Matches(harness, window, 100, 100, 360, 200, "options_filter_locked"));
    // No password is typed in this test, and the click alone opens the list. The same region is
    // compared before and after, so the two images differ by what unlocking shows.
    ClickAt(150, 150);
    EXPECT_TRUE(Matches(harness, window, 100, 100, 360, 200, "options_filter_unlocked"));
}

}  // namespace
