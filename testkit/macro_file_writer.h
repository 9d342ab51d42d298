// Builds and reads the macro files: "keynames.txt" (the 89 key names of a US keyboard as
// Windows names them, by scan code, with their virtual-key numbers) and "macros.txt" /
// "macros2d.txt" (a header "key ctrl alt shift", one line per action in the 8-bit or the '+'
// UTF-16LE form, and "########"), with any of the four line ends.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

struct WindowsKey {
    uint32_t scanCode;
    std::string_view name;
    uint32_t virtualKey;  // 0 for a scan code without a key
};
// Scan codes 0..88 in order.
std::span<const WindowsKey> WindowsKeys();
// The key of a name ("F12", "Num 7"); null when there is none.
const WindowsKey* FindWindowsKey(std::string_view name);
// keynames.txt: one name a line, CR LF ends.
std::string KeyNamesText();

enum class LineEnd { CrLf, Lf, LfCr, Cr };
enum class ActionForm { Narrow, Wide };

struct MacroFileMacro {
    std::string header;  // "F1 0 1 0"; written as it stands
    std::vector<std::u16string> actions;
};

std::string MacroFileText(const std::vector<MacroFileMacro>& macros, ActionForm form,
                          LineEnd end = LineEnd::CrLf);
// The file read back: headers as they stand, '+' lines decoded; lines of any ending.
std::vector<MacroFileMacro> ReadMacroFileText(std::string_view bytes);

}  // namespace testkit
