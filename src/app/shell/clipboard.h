// Pasting clipboard text into whatever takes the keyboard input: the characters go to the game
// window's character sink (HandleGameKey) as typed ones do, as many as the focus takes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A single-line text field takes 80 characters and a line break ends the paste; another focus
// gump takes 1000 with the breaks; the speech line (no focus gump) takes 240 and a break ends it.
inline constexpr size_t kInputControlPasteLimit = 80;
inline constexpr size_t kFocusGumpPasteLimit = 1000;
inline constexpr size_t kSpeechLinePasteLimit = 240;

struct PasteLimit {
    size_t characters;
    bool returnEnds;
};
PasteLimit GetPasteLimit();

// The desktop's clipboard holds UTF-8 text (8-bit text included), so one path serves both.
void PasteFromClipboard();
void PasteUnicodeText();
// The characters of the text, as the limits of the current focus allow; line ends of any kind
// (CR LF, LF) count as the carriage return.
void PasteText(std::u16string_view text);
// CR LF and LF become CR.
std::u16string NormalizeLineEnds(std::u16string_view text);
