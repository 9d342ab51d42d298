// The options window's macro page (page 4): the editor of a private copy of the macro list.
#pragma once

#include <cstdint>

class CGump;
class COptionsGump;

// Copies the macros and builds the page's children.
void CreateMacroPage(COptionsGump& window);
// The window is going: the copy and its state go with it.
void FreeMacroPage(COptionsGump& window);
// Buttons 10-13: New, Delete, Previous, Next.
void MacroPageButton(COptionsGump& window, int32_t id);
// A child of the page changed: the key field, a modifier switch or the command list.
void MacroPageChanged(COptionsGump& window, CGump* child);
// Apply: the game's macros become a copy of the edited list, and are saved.
void ApplyMacroPage(COptionsGump& window);
