/*
 * Writes macro files from structs and reads them back, and serves a fixed table of keys. A macro
 * is a header line, one line per action and a closing line of eight '#' characters. MacroFileText
 * joins these with the chosen line end; ReadMacroFileText splits the bytes with Lines, which
 * accepts all four line ends, and so needs no hint about the form used. The key functions read the
 * same constant table, so the pointers and spans they return stay valid for the whole run.
 */
#include "testkit/macro_file_writer.h"

#include <algorithm>

namespace testkit {
namespace {

// The first number rises by one per row from 0x00 to 0x58, so it equals the row's position; keep
// it so when editing. Rows 0x00 and 0x55 have no name and only hold their place. The name "\\"
// occurs twice, at 0x2B and 0x56.
constexpr WindowsKey kKeys[] = {
    {0x00, "", 0},
    {0x01, "Esc", 0x1B},
    {0x02, "1", '1'},
    {0x03, "2", '2'},
    {0x04, "3", '3'},
    {0x05, "4", '4'},
    {0x06, "5", '5'},
    {0x07, "6", '6'},
    {0x08, "7", '7'},
    {0x09, "8", '8'},
    {0x0A, "9", '9'},
    {0x0B, "0", '0'},
    {0x0C, "-", 0xBD},
    {0x0D, "=", 0xBB},
    {0x0E, "Backspace", 0x08},
    {0x0F, "Tab", 0x09},
    {0x10, "Q", 'Q'},
    {0x11, "W", 'W'},
    {0x12, "E", 'E'},
    {0x13, "R", 'R'},
    {0x14, "T", 'T'},
    {0x15, "Y", 'Y'},
    {0x16, "U", 'U'},
    {0x17, "I", 'I'},
    {0x18, "O", 'O'},
    {0x19, "P", 'P'},
    {0x1A, "[", 0xDB},
    {0x1B, "]", 0xDD},
    {0x1C, "Enter", 0x0D},
    {0x1D, "Ctrl", 0x11},
    {0x1E, "A", 'A'},
    {0x1F, "S", 'S'},
    {0x20, "D", 'D'},
    {0x21, "F", 'F'},
    {0x22, "G", 'G'},
    {0x23, "H", 'H'},
    {0x24, "J", 'J'},
    {0x25, "K", 'K'},
    {0x26, "L", 'L'},
    {0x27, ";", 0xBA},
    {0x28, "'", 0xDE},
    {0x29, "`", 0xC0},
    {0x2A, "Shift", 0x10},
    {0x2B, "\\", 0xDC},
    {0x2C, "Z", 'Z'},
    {0x2D, "X", 'X'},
    {0x2E, "C", 'C'},
    {0x2F, "V", 'V'},
    {0x30, "B", 'B'},
    {0x31, "N", 'N'},
    {0x32, "M", 'M'},
    {0x33, ",", 0xBC},
    {0x34, ".", 0xBE},
    {0x35, "/", 0xBF},
    {0x36, "Right Shift", 0x10},
    {0x37, "Num *", 0x6A},
    {0x38, "Alt", 0x12},
    {0x39, "Space", 0x20},
    {0x3A, "Caps Lock", 0x14},
    {0x3B, "F1", 0x70},
    {0x3C, "F2", 0x71},
    {0x3D, "F3", 0x72},
    {0x3E, "F4", 0x73},
    {0x3F, "F5", 0x74},
    {0x40, "F6", 0x75},
    {0x41, "F7", 0x76},
    {0x42, "F8", 0x77},
    {0x43, "F9", 0x78},
    {0x44, "F10", 0x79},
    {0x45, "Pause", 0x90},
    {0x46, "Scroll Lock", 0x91},
    {0x47, "Num 7", 0x24},
    {0x48, "Num 8", 0x26},
    {0x49, "Num 9", 0x21},
    {0x4A, "Num -", 0x6D},
    {0x4B, "Num 4", 0x25},
    {0x4C, "Num 5", 0x0C},
    {0x4D, "Num 6", 0x27},
    {0x4E, "Num +", 0x6B},
    {0x4F, "Num 1", 0x23},
    {0x50, "Num 2", 0x28},
    {0x51, "Num 3", 0x22},
    {0x52, "Num 0", 0x2D},
    {0x53, "Num Del", 0x2E},
    {0x54, "Sys Req", 0x2C},
    {0x55, "", 0},
    {0x56, "\\", 0xE2},
    {0x57, "F11", 0x7A},
    {0x58, "F12", 0x7B},
};
// Rows 0x00 to 0x58 make 89. This catches a lost or extra row, but not two that were swapped.
static_assert(std::size(kKeys) == 89);

std::string_view EndOf(LineEnd end) {
    switch (end) {
        case LineEnd::Lf:
            return "\n";
        case LineEnd::LfCr:
            return "\n\r";
        case LineEnd::Cr:
            return "\r";
        case LineEnd::CrLf:
            // CrLf leaves the switch for the return below, which also gives every path a value.
            break;
    }
    return "\r\n";
}

std::vector<std::string> Lines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < bytes.size()) {
        // Finds either character; the line is what comes before it and may be empty.
        const size_t end = bytes.find_first_of("\r\n", i);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(i));
            break;
        }
        lines.emplace_back(bytes.substr(i, end - i));
        i = end + 1;
        // A second, different end character belongs to the same line end, while the same one twice
        // means an empty line. "a\r\n\nb" gives "a", "" and "b". A line end at the very end of the
        // bytes adds no empty line.
        if (i < bytes.size() && (bytes[i] == '\r' || bytes[i] == '\n') && bytes[i] != bytes[end]) {
            ++i;
        }
    }
    return lines;
}

}  // namespace

std::span<const WindowsKey> WindowsKeys() {
    return kKeys;
}

const WindowsKey* FindWindowsKey(std::string_view name) {
    const auto it = std::find_if(std::begin(kKeys), std::end(kKeys), [name](const WindowsKey& k) {
        // An empty name must not match, or it would find the nameless row 0x00. The comparison is
        // exact, case included, and the first match wins, so "\\" gives row 0x2B.
        return !name.empty() && k.name == name;
    });
    return it == std::end(kKeys) ? nullptr : &*it;
}

std::string KeyNamesText() {
    std::string text;
    for (const WindowsKey& key : kKeys) {
        // Nameless rows still give a blank line, which keeps line numbers in step with table
        // positions.
        text += std::string(key.name) + "\r\n";
    }
    return text;
}

std::string MacroFileText(const std::vector<MacroFileMacro>& macros, ActionForm form, LineEnd end) {
    const std::string_view eol = EndOf(end);
    std::string out;
    for (const MacroFileMacro& m : macros) {
        out += m.header;
        out += eol;
        for (const std::u16string& action : m.actions) {
            if (form == ActionForm::Wide) {
                // The '+' marks the line as wide; each unit follows with its low byte first, so
                // u"Hi" becomes 2B 48 00 69 00.
                out += '+';
                for (const char16_t unit : action) {
                    out += static_cast<char>(unit & 0xFF);
                    out += static_cast<char>(unit >> 8);
                }
            } else {
                for (const char16_t unit : action) {
                    // The narrow form keeps only the low byte of each unit.
                    out += static_cast<char>(unit);
                }
            }
            out += eol;
        }
        // Written after every macro, the last included; a macro without actions is its header
        // followed directly by this line.
        out += "########";
        out += eol;
    }
    return out;
}

std::vector<MacroFileMacro> ReadMacroFileText(std::string_view bytes) {
    std::vector<MacroFileMacro> macros;
    // Null between macros, when the next non-empty line is a header. The pointer stays good
    // because macros grows only while it is null.
    MacroFileMacro* current = nullptr;
    for (const std::string& line : Lines(bytes)) {
        if (!current) {
            if (!line.empty()) {
                current = &macros.emplace_back(MacroFileMacro{line, {}});
            }
            continue;
        }
        // Tests just the first eight characters, so a longer row of '#' ends the macro too. A
        // macro still open when the bytes run out is kept with the actions read so far.
        if (line.rfind("########", 0) == 0) {
            current = nullptr;
            continue;
        }
        std::u16string action;
        if (!line.empty() && line[0] == '+') {
            // Takes whole pairs after the '+'; an odd last byte is dropped.
            for (size_t i = 1; i + 1 < line.size(); i += 2) {
                action += static_cast<char16_t>(static_cast<uint8_t>(line[i]) |
                                                static_cast<uint8_t>(line[i + 1]) << 8);
            }
        } else {
            for (const char c : line) {
                // Going through uint8_t stops sign extension where char is signed: byte 0xE9
                // becomes 0x00E9, not 0xFFE9.
                action += static_cast<char16_t>(static_cast<uint8_t>(c));
            }
        }
        // An empty line inside a macro counts as an empty action, unlike blank lines between
        // macros.
        current->actions.push_back(std::move(action));
    }
    return macros;
}

}  // namespace testkit
