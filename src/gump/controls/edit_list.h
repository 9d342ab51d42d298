// The edit lists: a scrollable column of text fields with repeat arrows, the options window's
// editable name and word lists. The last line is always empty (or "(new)" in new-line mode,
// where lines are picked rather than typed): filling it adds a line, emptying another line
// removes it. A click selects a line, Delete (in new-line mode) removes the selected one, Tab
// moves to the next line, and a press dragged more than 4 pixels moves the owning window.
// CEditListGump has 8-bit lines, CUnicodeEditListGump UTF-16 ones; both are one implementation
// over the kind of line (edit_list_lines.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "gump/controls/control_bodies.h"
#include "gump/core/gump.h"

class CButtonGump;
class InputControl;
class UnicodeInputControl;

template <class Field>
struct EditListNode {
    Field* field = nullptr;
    EditListNode* next = nullptr;
    EditListNode* previous = nullptr;
};

template <class Lines>
class EditListGumpBase : public CGump {
public:
    using Field = typename Lines::Field;
    using Node = EditListNode<Field>;
    using View = typename Lines::View;

    EditListGumpBase(int32_t x, int32_t y, int32_t art, int32_t maximumLines, int32_t lineLength);
    ~EditListGumpBase() override;

    // Nothing once the list holds its maximum of lines.
    void AddLine(View text, int32_t number);
    void RemoveLine(Node* node);
    // One line.
    void ScrollUp();
    void ScrollDown();
    // The list's art, then the used-lines art over the filled rows.
    void RedrawBackground();
    // The selected line gets its look back.
    void ClearSelection();
    // The line whose field it is, searched from the first shown line on; null when none.
    Node* FindLine(const CGump* field) const;

    void Draw(const Rect& clip) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnHover() override;
    void OnMouseWheel(int32_t x, int32_t y, int32_t notches) override;
    void OnChildClicked(CGump* child) override;
    void OnKey(uint32_t key) override;
    void OnTab() override;
    void OnChildChanged(CGump* child) override;
    void OnFocusLost() override { ClearSelection(); }

    CButtonGump* upArrow = nullptr;
    CButtonGump* downArrow = nullptr;
    // armed: the left button is held on the list; dragged: that press became a window drag.
    ClickTracker clicks;
    int32_t& armed = clicks.held;
    int32_t& dragged = clicks.longPress;
    int32_t newLineMode = 0;
    Node* head = nullptr;
    Node* tail = nullptr;
    Node* firstShownNode = nullptr;
    Node* selected = nullptr;
    uint16_t savedHue = 0;
    uint16_t lineX = 10;
    int32_t count = 0;
    int32_t maximumLines = 0;
    int32_t firstIndex = 0;
    int32_t lineLength = 0;

private:
    void MoveLines(Node* from, int32_t dy, int32_t bandTop);
    void SetVisibility(Field* field, int32_t bandTop) const;
};

struct EditLines8 {
    using Field = InputControl;
    using View = std::string_view;
    static constexpr int32_t kLineHeight = 17;
    static constexpr int32_t kBandTop = 3;
    static constexpr int32_t kNewLineModeAtStart = 1;
    static constexpr bool kKeepsFirstIndexValid = false;
    static int32_t LineY(int32_t row);
    static int32_t ScrollStep();
    static int32_t UsedLinesArt(int32_t art) { return art + 1; }
    static int32_t UsedLinesHeight(int32_t rows) { return rows * kLineHeight + 9; }
    static Field* MakeField(int32_t x, int32_t y, int32_t lineLength);
    static void MakePicked(Field& field);
    static void Select(Field& field, uint16_t& savedHue);
    static void Unselect(Field& field, uint16_t savedHue);
    static void SettleLook(Field& field);
    static const char* NewLineText() { return "(new)"; }
};

struct EditLines16 {
    using Field = UnicodeInputControl;
    using View = std::u16string_view;
    static constexpr int32_t kLineHeight = 29;
    static constexpr int32_t kBandTop = 7;
    static constexpr int32_t kNewLineModeAtStart = 0;
    static constexpr bool kKeepsFirstIndexValid = true;
    static int32_t LineY(int32_t row) { return row * kLineHeight + 7; }
    static int32_t ScrollStep() { return kLineHeight; }
    static int32_t UsedLinesArt(int32_t art) { return art - 1; }
    static int32_t UsedLinesHeight(int32_t rows) { return rows * kLineHeight + 13; }
    static Field* MakeField(int32_t x, int32_t y, int32_t lineLength);
    static void MakePicked(Field& field);
    static void Select(Field&, uint16_t&) {}
    static void Unselect(Field& field, uint16_t savedHue);
    static void SettleLook(Field& field);
    static const char16_t* NewLineText() { return u"(new)"; }
};

class CEditListGump : public EditListGumpBase<EditLines8> {
public:
    // Lines of at most 29 characters; starts in new-line mode.
    CEditListGump(int32_t x, int32_t y, int32_t ignored1, int32_t ignored2, int32_t art,
                  int32_t maximumLines);
    bool IsEditListGump() const override { return true; }
};

class CUnicodeEditListGump : public EditListGumpBase<EditLines16> {
public:
    CUnicodeEditListGump(int32_t x, int32_t y, int32_t ignored1, int32_t ignored2, int32_t art,
                         int32_t maximumLines, int32_t lineLength);
    // The 8-bit text widened unit by unit (at most 1024 characters are read).
    void AddLineAscii(std::string_view text, int32_t number);
    bool IsUnicodeEditListGump() const override { return true; }
};
