// The macro editor's name tables: the action names and the kind of argument each takes, the
// windows a macro opens or closes, the argument choices of the other actions and the names of
// the keys a macro is bound to.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "world/actions/macro_arguments.h"

// The action that removes its command line from the list; offered after the real ones.
inline constexpr int32_t kMacroActionNone = 99;
// Command texts take at most this many characters.
inline constexpr int32_t kMacroTextLength = 80;
inline constexpr int32_t kMacroWindowCount = 20;

// The action's name ("(NONE)" for 99); "<n> missing name" outside the table.
std::string MacroActionName(int32_t action);
// Window ids 0..19; empty outside.
std::string_view MacroWindowName(int32_t window);
// Whether Minimize and Maximize offer the window.
bool MacroWindowMinimizes(int32_t window);
// The fixed choices of the direction, hand, virtue and target-kind arguments: the name of the
// value, empty when the value is not a choice. FixedChoiceRange gives the values offered.
std::string_view MacroFixedChoiceName(MacroArgument kind, int32_t value);
struct MacroChoiceRange {
    int32_t first, last;
};
MacroChoiceRange MacroFixedChoiceRange(MacroArgument kind);
// The name of a macro's key: from its key data (scan code and extended bit) when it has one,
// else from the virtual key; empty for no key.
std::string MacroKeyName(uint32_t virtualKey, uint32_t keyData);
