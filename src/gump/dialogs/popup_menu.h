// The popup menu at the cursor: the framework's pop-up list holding a list of texts, some greyed
// (headings and separators), of which the player picks one.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "gump/controls/list_box.h"

struct PopupMenuItem {
    std::string text;
    bool greyed = false;
};

// Runs with the chosen item's index, or -1 when the menu was dismissed.
using PopupMenuChoice = std::function<void(int32_t index)>;

// The frame's width around the rows.
inline constexpr int32_t kPopupMenuInset = 4;

// A drop-down list that lights only the items that can be chosen and greys the others. A press
// on such an item closes the menu and reports it; a press of either button away from the items
// dismisses the menu; a press on a greyed item leaves it open. Taller than the screen, it shows
// as many rows as fit and scrolls by the wheel or with the pointer held above or below it.
class CPopupMenuGump : public DropDownListControl {
public:
    CPopupMenuGump(std::span<const PopupMenuItem> items, PopupMenuChoice chosen);
    ~CPopupMenuGump() override;

    // The local top of an item's row while it is shown.
    int32_t RowTop(int32_t item) const;

    void Redraw(int32_t index) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnMouseWheel(int32_t x, int32_t y, int32_t notches) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnRButtonDown(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t, int32_t) override {}

private:
    // The item under a local point, -1 outside the rows.
    int32_t ItemAt(int32_t x, int32_t y) const;
    void Close(int32_t index);

    bool greyed_[kListItemCapacity] = {};
    PopupMenuChoice chosen_;
};

// Opens the menu with its corner at the mouse (moved to stay on the screen), in front of every
// window, with the mouse captured. One menu is open at a time: a new one closes the last without
// a choice. A menu closed with the windows reports nothing.
void TrackPopupMenu(std::span<const PopupMenuItem> items, PopupMenuChoice chosen);
// The open menu, or null.
CPopupMenuGump* GetPopupMenu();
