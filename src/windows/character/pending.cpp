// Least forms of the character windows' services that are not built yet.
#include "windows/character/options/macro_page.h"
#include "windows/character/options/options_gump.h"

// The macro editor is not built: its page stays empty and the game's macros are left as they
// are.
void CreateMacroPage(COptionsGump&) {}
void FreeMacroPage(COptionsGump&) {}
void MacroPageButton(COptionsGump&, int32_t) {}
void MacroPageChanged(COptionsGump&, CGump*) {}
void ApplyMacroPage(COptionsGump&) {}
bool IsMacroKeyCaptureField(const CGump*) {
    return false;
}
void StoreMacroCaptureKey(CGump*, uint32_t, uint32_t) {}
