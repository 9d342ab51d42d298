// The text input controls: single-line 8-bit and UTF-16 text fields. Their art 2444 is the
// focused frame and 2443 the unfocused one.
#pragma once

#include "gump/gump.h"

class InputControl : public CGump {
public:
    bool IsInputControl() const override { return true; }
    // Paints the field again (text, caret and frame).
    virtual void Redraw();
};

class UnicodeInputControl : public CGump {
public:
    bool IsUnicodeInputControl() const override { return true; }
    // Lays the field out again after its text was set directly, and paints it.
    virtual void Redraw();
};
