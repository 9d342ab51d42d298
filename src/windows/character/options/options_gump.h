// COptionsGump: the options window. Its table pages come from the localized "options" table
// (options_table.h) and edit copies of settings through option items; page 4 holds the macro
// editor and page 9 the filter page (the ignore list, the obscene word list behind the filter
// password, the change of that password and the two filter switches). Okay and Apply write
// every page back; Default resets the shown page; Cancel closes without writing. One instance,
// kept in a program-wide pointer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gump/controls/scroll_bar_gump.h"
#include "gump/core/gump.h"
#include "windows/character/options/options_table.h"

class CButtonGump;
class CDumbGump;
class CEditListGump;
class CHueGump;
class COptionColor;
class COptionItem;
class CStringTable;
class CUnicodeEditListGump;
class InputControl;

inline constexpr int32_t kOptionsMacroPage = 4;
inline constexpr int32_t kOptionsFilterPage = 9;
inline constexpr int32_t kOptionsPasswordChangePage = 50;
// The page tag that hides a child on every page.
inline constexpr uint8_t kOptionsHiddenTag = 99;
inline constexpr int32_t kOptionsItemsTop = 104;
inline constexpr int32_t kOptionsItemsBottom = 400;

namespace OptionsButton {
enum : int32_t {
    UnlockWords = 2,
    ChangePassword = 3,
    CancelPasswordChange = 4,
    AcceptPasswordChange = 5,
    ObscenitySwitch = 6,
    PasswordSwitch = 7,
    Cancel = 20,
    Okay = 21,
    Apply = 22,
    Default = 23,
};
}  // namespace OptionsButton

class COptionsGump : public CGump, public ScrollBarOwner {
public:
    // Built from the table; without one the pages are empty.
    explicit COptionsGump(const CStringTable* table);
    ~COptionsGump() override;

    bool IsOptionsGump() const override { return true; }
    void Draw(const Rect& clip) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnMouseWheel(int32_t x, int32_t y, int32_t notches) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnChildChanged(CGump* child) override;
    void OnButton(int32_t id) override;

    void ScrollByLine(int32_t down, CScrollBarGump* bar) override;
    void OnScrollPosition(int32_t position, int32_t range, CScrollBarGump* bar) override;

    void SelectPage(int32_t page);
    // Paints the frame, the tabs, the page's title and description and its items.
    void LayoutPage();
    void ApplyAll();
    void ResetPage();
    // A colour item's swatch was pressed.
    void OpenHuePicker(COptionColor* item);
    // The picker opened for a colour item closed with a hue, or -1.
    void TakePickedHue(int32_t hue);

    // The items of a page in table order.
    std::vector<COptionItem*> PageItems(int32_t page) const;
    // The row tops of the current page's shown items (the scroll offset skipped; only those
    // that end above the bottom of the list).
    struct ShownItem {
        COptionItem* item;
        int32_t top;
        int32_t height;
    };
    std::vector<ShownItem> ShownItems() const;
    // The screen-independent place of page i's tab, and its art.
    static void TabPlace(int32_t page, int32_t windowWidth, int32_t& x, int32_t& y);
    int32_t TabArt(int32_t page) const;

    std::vector<std::unique_ptr<COptionItem>> items;
    std::array<std::u16string, kOptionPageCount> tabTitles;
    std::array<std::u16string, kOptionPageCount> tabDescriptions;
    std::u16string restartMessage;
    int32_t currentPage = -1;
    int32_t scrollOffset = 0;
    int32_t scrollMaximum = 0;
    int32_t buttonDown = 0;
    int32_t pressX = 0;
    int32_t pressY = 0;
    COptionItem* capturedItem = nullptr;
    int32_t capturedItemTop = 0;
    CScrollBarGump* scrollBar = nullptr;

    // The filter page.
    InputControl* passwordField = nullptr;
    CEditListGump* ignoreList = nullptr;
    CButtonGump* obscenitySwitch = nullptr;
    CButtonGump* passwordSwitch = nullptr;
    CUnicodeEditListGump* wordList = nullptr;
    CButtonGump* unlockArea = nullptr;
    CButtonGump* changePasswordButton = nullptr;
    InputControl* newPasswordField = nullptr;
    InputControl* repeatPasswordField = nullptr;
    CButtonGump* cancelChangeButton = nullptr;
    CButtonGump* acceptChangeButton = nullptr;
    CDumbGump* unlockPicture = nullptr;
    // The edited filter state: the switches and the filter password in the clear (it leaves
    // the window only sealed, through the settings files).
    uint8_t passwordOn = 0;
    uint8_t obscenityOn = 0;
    std::string filterPassword;

    CHueGump* huePicker = nullptr;
    COptionColor* hueItem = nullptr;
    int32_t changed = 0;

    // The macro page's edited copy and controls (macro_page.h); null before it is built.
    struct MacroPage* macroPage = nullptr;

private:
    void BuildFilterPage();
    // True when protection is off or the password field holds the filter password; else tells
    // the player.
    bool CheckFilterPassword();
    void FilterButton(int32_t id);
    void ApplyFilterPage();
    // An unlocked word list is emptied to its one empty line.
    void ResetFilterWords();
    void SetScrollThumb();
};

// Makes the options window from the user's "options" table (not yet linked) and keeps it as the
// one instance.
COptionsGump* OpenOptionsGump();
COptionsGump* GetOptionsGump();
// The hue picker the options window opened has closed: the hue chosen, or -1 when cancelled.
void OnOptionHuePicked(int32_t hue);

// The macro page's key-capture field takes raw keys: the window procedure stores the key for it
// and tells its parent. True when `focus` is such a field.
bool IsMacroKeyCaptureField(const CGump* focus);
void StoreMacroCaptureKey(CGump* field, uint32_t virtualKey, uint32_t keyFlags);
