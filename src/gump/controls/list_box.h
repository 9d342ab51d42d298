// The pop-up lists: ListBoxControl (a strip of art, scrollable by the wheel, chooses on release)
// and DropDownListControl (a nine-part frame, chooses on press). They show up to 150 named items
// under a field, hold the mouse capture while open, follow the pointer, write the chosen item's
// id and name into their target field, and delete themselves. A release (list box) or a press
// (drop-down) away from the items closes the list without touching the target.
#pragma once

#include <cstdint>
#include <string_view>

#include "gump/core/gump.h"

class InputControl;

inline constexpr int32_t kListItemCapacity = 150;
inline constexpr int32_t kListNameLength = 40;
inline constexpr int32_t kListRowHeight = 14;

class ListBoxControl : public CGump {
public:
    // Sized by the strip's top and bottom pieces; each item adds a row. A row limit (taken as a
    // byte) makes the list scroll instead of growing past it.
    ListBoxControl(int32_t x, int32_t y, int32_t art, int32_t ignored1, int32_t ignored2,
                   uint16_t font, uint16_t hue, int32_t rows);

    // Nothing once 150 items are held; the name is cut to 40 characters and the list widens
    // (about its centre) for a long one.
    void AddItem(int32_t id, std::string_view name);
    // -1 repaints everything, otherwise one row.
    virtual void Redraw(int32_t index);

    bool IsListBoxControl() const override { return true; }
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnHover() override;
    void OnMouseWheel(int32_t x, int32_t y, int32_t notches) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void PointHook2(int32_t x, int32_t y) override;

    InputControl* target = nullptr;
    int32_t scrollable = 0;
    int32_t count = 0;
    // List box: the row from the first shown item; drop-down: the item index. -1 none.
    int32_t hover = -1;
    int32_t rows = 0;
    int32_t firstShown = 0;
    int32_t ids[kListItemCapacity] = {};
    char names[kListItemCapacity][kListNameLength + 1] = {};
    uint16_t font = 0;
    uint16_t hue = 0;

protected:
    struct Box {
        int32_t width, height;
    };
    ListBoxControl(int32_t x, int32_t y, int32_t art, Box box, uint16_t font, uint16_t hue,
                   int32_t rows);
    // The buffer, made (or remade for a new size) at the repaint.
    GumpFrame* PaintBuffer();
    // Writes item `item` into the target, unless it already shows that id and `onlyOnChange`.
    void Choose(int32_t item, bool onlyOnChange);
    int32_t Ascent() const;
};

class DropDownListControl : public ListBoxControl {
public:
    DropDownListControl(int32_t x, int32_t y, int32_t art, int32_t width, int32_t height,
                        int32_t ignored, uint16_t font, uint16_t hue, int32_t rows);

    void Redraw(int32_t index) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnMouseWheel(int32_t, int32_t, int32_t) override {}
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t, int32_t) override {}
};
