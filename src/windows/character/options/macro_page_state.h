// The options window's macro page: the edited copy of the macro list, the current macro and the
// page's controls.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/actions/macros.h"

class CMacroListGump;
class InputControl;
class ToggleControl;

struct MacroPage {
    std::vector<std::unique_ptr<MacroEntry>> macros;
    // Index into macros; -1 for none.
    int32_t current = -1;
    CMacroListGump* commands = nullptr;
    ToggleControl* shiftSwitch = nullptr;
    ToggleControl* altSwitch = nullptr;
    ToggleControl* ctrlSwitch = nullptr;
    InputControl* keyField = nullptr;
    // The key last pressed into the key field, as the key handling gave it.
    uint32_t lastKey = 0;
    uint32_t lastKeyData = 0;

    MacroEntry* Current() const {
        return current >= 0 && current < static_cast<int32_t>(macros.size())
                   ? macros[static_cast<size_t>(current)].get()
                   : nullptr;
    }
};

// Shows the current macro: its key's name, the switches and one line per command, then one empty
// line while it has fewer than ten.
void ShowMacro(MacroPage& page);
