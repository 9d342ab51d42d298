// A text field that waits for a picked player's name once double-clicked, as a generic gump's
// pick-a-player field does.
#pragma once

#include "gump/controls/input_control.h"

namespace handlertest {

struct PickAPlayerField : InputControl {
    PickAPlayerField() : InputControl(0, 0, 0, Size{100, 20}, 0, 30, 1, 1, false, false, false) {
        pickAPlayer = 1;
    }
    using InputControl::OnDoubleClickRelease;
};

}  // namespace handlertest
