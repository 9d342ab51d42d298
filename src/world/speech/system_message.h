// System messages: texts shown on the system line at the bottom of the game view and entered in
// the journal. The one way every subsystem puts a system text on screen.
#pragma once

#include <cstdint>
#include <string_view>

// An 8-bit text in an ASCII font; nothing at all when that font is not loaded. A text in ASCII
// font 8 is shown but not journaled.
void ShowSystemMessage(uint16_t hue, uint8_t font, std::string_view text);
// A UTF-16 text in a Unicode font, tagged with its 3-letter language code.
void ShowWideMessage(uint16_t hue, int32_t font, std::u16string_view text,
                     std::string_view language);

class CBarkGump;
class CGump;
class CStaticItem;

// Shows a Unicode text over a world object after trimming its older texts; the journal prefix
// is left as the caller set it. The text made, or null.
CBarkGump* ShowWideTextOverObject(CStaticItem* object, std::u16string_view text, uint16_t hue,
                                  int32_t font, std::string_view language, CGump* parentWindow);
