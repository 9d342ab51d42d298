// CMacroCmdGump: one command line of the macro editor's list: the action drop-down, and beside it
// the action's argument, a choice drop-down or a text field.
#pragma once

#include <cstdint>
#include <string>

#include "gump/core/gump.h"

class InputControl;
class UnicodeInputControl;

inline constexpr int32_t kMacroLineWidth = 270;
inline constexpr int32_t kMacroLineHeight = 26;

class CMacroCmdGump : public CGump {
public:
    CMacroCmdGump(int32_t x, int32_t y, int32_t width, int32_t height, int32_t action,
                  int32_t argument, const std::u16string& text);

    bool IsMacroCmdGump() const override { return true; }
    void Draw(const Rect& clip) override;
    // The whole rectangle, pixels or not.
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnChildChanged(CGump* child) override;
    void OnDropDown(CGump* child) override;

    int32_t Action() const;
    // The argument choice's value, 0 without one.
    int32_t Argument() const;
    // The text field's text, empty without one.
    std::u16string Text() const;

    int32_t pressed = 0;
    InputControl* actionField = nullptr;
    InputControl* argumentChoice = nullptr;
    UnicodeInputControl* textField = nullptr;

private:
    // Replaces the argument controls by those of the current action, holding the stored
    // argument and text.
    void BuildArgument(int32_t argument, const std::u16string& text);
};
