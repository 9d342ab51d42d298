// The macro file: its lines (8-bit, or '+' and UTF-16LE), the key names of keynames.txt that its
// headers use, and the conversion of its text to and from the macro list.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/actions/macros.h"

// Reads lines from bytes: a line ends at CR, LF, CR LF or LF CR; at most 254 bytes of a line are
// kept, the rest dropped.
class TextLineReader {
public:
    explicit TextLineReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    // The next line without its end; false when nothing is left.
    bool ReadTextLine(std::string& line);

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};
inline constexpr size_t kTextLineLimit = 254;

// The 89 key names, by scan code, from the lines of keynames.txt (absent lines are empty);
// without the file no key has a name and no macro can be read.
void LoadKeyNames();
void SetKeyNames(std::span<const uint8_t> keynamesFile);
void FreeKeyNames();

// The action's name as the file writes it ("War/Peace"), empty outside 1..57.
std::string_view GetMacroActionName(int32_t action);
// The name of a window the Open, Close, Minimize and Maximize actions take (0..19), else empty.
std::string_view GetMacroWindowName(int32_t window);
// One action line's text ("Walk NW", "Say hello there"); false for an unknown action name.
bool ParseMacroAction(std::u16string_view text, MacroAction& action);
// The action's text in the word form of its argument.
std::u16string FormatMacroAction(const MacroAction& action);

// The macros of a file's bytes, in file order, linked through `next`.
std::vector<std::unique_ptr<MacroEntry>> ParseMacroFile(std::span<const uint8_t> bytes);
// The file of the list: each action a '+' line of UTF-16LE, lines ending in CR LF. A unit with a
// 0x0A or 0x0D byte, which would end its line early, is written as U+FFFD, and an action text
// longer than a line holds (126 units) is cut, so that the file reads back as it was written.
std::string FormatMacroFile(const MacroEntry* first);

// The character's macro file below the user directory, or the bare name while no character is
// chosen.
std::string GetMacroFilePath();
// The macro list becomes these macros (linked in order), kept until the next load.
void ReplaceMacros(std::vector<std::unique_ptr<MacroEntry>> macros);
