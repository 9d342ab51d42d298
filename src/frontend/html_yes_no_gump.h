// CHtmlYesNoGump: a framed notice of rich text with one button under it, such as the hardware
// survey's question after login. The button calls the callback on the notice (closing it, for
// OnCloseGump); the notice is dragged by the mouse, does not hold the other windows back and
// close-all leaves it.
#pragma once

#include <cstdint>
#include <string_view>

#include "frontend/small_dialog_gump.h"
#include "gump/controls/button_gump.h"

class CHtmlGump;

inline constexpr int32_t kHtmlYesNoWidth = 400;
inline constexpr int32_t kHtmlYesNoHeight = 300;

class CHtmlYesNoGump : public CSmallDialogGump {
public:
    CHtmlYesNoGump(std::u16string_view text, ButtonCallback callback);

    void OnEnter() override {}
    void OnEscape() override {}

    CHtmlGump* View() const { return view_; }
    CButtonGump* Button() const { return button_; }

private:
    CHtmlGump* view_ = nullptr;
    CButtonGump* button_ = nullptr;
};
