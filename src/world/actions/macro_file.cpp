// The macro file of the character: reading it into the macro list, writing the list back, and
// the key names its headers use.
#include <algorithm>
#include <array>
#include <optional>

#include "app/data/file_manager.h"
#include "app/report/report.h"
#include "app/settings/config_file.h"
#include "app/settings/settings_files.h"
#include "app/text/text_lines.h"
#include "platform/scan_codes.h"
#include "world/actions/macro_file.h"
#include "world/speech/game_files.h"
#include "world/speech/system_message.h"

namespace {

constexpr std::string_view kMacroFileName = "macros2d.txt";
constexpr std::string_view kMacroSourceName = "macros.txt";
constexpr std::string_view kMacroEnd = "########";
constexpr char16_t kReplacementUnit = 0xFFFD;

std::optional<std::array<std::string, platform::kBaseScanCodeCount>> g_keyNames;
std::vector<std::unique_ptr<MacroEntry>> g_macros;

// The scan code of a header's key name, or nothing.
std::optional<uint32_t> ScanCodeOfName(std::string_view name) {
    if (!g_keyNames || name.empty()) {
        return std::nullopt;
    }
    const auto it = std::find(g_keyNames->begin(), g_keyNames->end(), name);
    if (it == g_keyNames->end()) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(it - g_keyNames->begin());
}

// "key name ctrl alt shift": the flags start at the third 0 or 1 from the end, so a key name may
// hold spaces and those digits itself.
bool ParseHeader(std::string_view line, MacroEntry& macro) {
    int32_t digits = 0;
    size_t at = line.size();
    while (at > 0 && digits < 3) {
        --at;
        if (line[at] == '0' || line[at] == '1') {
            ++digits;
        }
    }
    if (digits < 3) {
        return false;
    }
    LineScanner flags(line.substr(at));
    int32_t ctrl = 0, alt = 0, shift = 0;
    const std::optional<uint32_t> scan = ScanCodeOfName(line.substr(0, at > 0 ? at - 1 : 0));
    if (!scan || !flags.Int(ctrl) || !flags.Int(alt) || !flags.Int(shift)) {
        return false;
    }
    macro.virtualKey = platform::VirtualKeyFromScanCode(*scan);
    macro.keyData = *scan << 16;
    macro.ctrl = ctrl != 0;
    macro.alt = alt != 0;
    macro.shift = shift != 0;
    return true;
}

// An 8-bit line, or '+' and UTF-16LE up to the line's end (an editor that turned the zero bytes
// into spaces is undone first).
std::u16string ActionLineText(std::string line) {
    std::u16string text;
    if (line.empty() || line[0] != '+') {
        for (const char c : line) {
            if (c == '\0') {
                break;
            }
            text += static_cast<char16_t>(static_cast<uint8_t>(c));
        }
        return text;
    }
    if (line.size() > 2 && line[2] == ' ') {
        for (size_t i = 2; i < line.size(); i += 2) {
            line[i] = '\0';
        }
    }
    for (size_t i = 1; i < line.size(); i += 2) {
        const auto low = static_cast<uint8_t>(line[i]);
        const auto high = i + 1 < line.size() ? static_cast<uint8_t>(line[i + 1]) : uint8_t{0};
        const auto unit = static_cast<char16_t>(low | high << 8);
        if (unit == 0) {
            break;
        }
        text += unit;
    }
    return text;
}

bool IsEndLine(std::string_view line) {
    return line.substr(0, kMacroEnd.size()) == kMacroEnd;
}

void SkipToEnd(TextLineReader& reader) {
    std::string line;
    while (reader.ReadTextLine(line) && !IsEndLine(line)) {
    }
}

// A '+' line holds at most this many units before the reader cuts it.
constexpr size_t kWideLineUnits = (kTextLineLimit - 1) / 2;

// The action text cut to what its line can hold, so that it reads back as written: no broken
// surrogate pair and no trailing blank at the cut.
std::u16string FittingActionText(const MacroAction& action) {
    std::u16string text = FormatMacroAction(action);
    if (text.size() <= kWideLineUnits) {
        return text;
    }
    text.resize(kWideLineUnits);
    if (text.back() >= 0xD800 && text.back() <= 0xDBFF) {
        text.pop_back();
    }
    while (!text.empty() && text.back() == u' ') {
        text.pop_back();
    }
    return text;
}

void AppendUnit(std::string& out, char16_t unit) {
    const bool splits = (unit & 0xFF) == 0x0A || (unit & 0xFF) == 0x0D || (unit >> 8) == 0x0A ||
                        (unit >> 8) == 0x0D;
    if (splits) {
        unit = kReplacementUnit;
    }
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

std::string SiblingSource(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? std::string_view()
                                                       : path.substr(0, slash + 1)) +
           std::string(kMacroSourceName);
}

bool IsBare(std::string_view path) {
    return path.find('/') == std::string_view::npos;
}

std::optional<std::vector<uint8_t>> ReadMacroFile(std::string_view path) {
    return IsBare(path) ? ReadSettingsFile(path) : ReadUserSettingsFile(path);
}

// A missing macro file starts as a copy of the macros.txt beside it, or else of the one the
// installation ships (a new character's folder holds none); an existing one is kept.
void CreateFromSource(std::string_view path) {
    if (ReadMacroFile(path)) {
        return;
    }
    std::optional<std::vector<uint8_t>> bytes = ReadMacroFile(SiblingSource(path));
    if (!bytes && !IsBare(path)) {
        bytes = ReadSettingsFile(kMacroSourceName);
    }
    if (bytes) {
        WriteUserSettingsFile(path, std::span<const uint8_t>(*bytes));
    }
}

void Link() {
    for (size_t i = 0; i < g_macros.size(); ++i) {
        g_macros[i]->next = i + 1 < g_macros.size() ? g_macros[i + 1].get() : nullptr;
    }
}

}  // namespace

void SetKeyNames(std::span<const uint8_t> keynamesFile) {
    g_keyNames.emplace();
    TextLineReader reader(keynamesFile);
    for (std::string& name : *g_keyNames) {
        if (!reader.ReadTextLine(name)) {
            break;
        }
    }
}

void LoadKeyNames() {
    if (auto bytes = FileManager::ReadWholeFile("keynames.txt")) {
        SetKeyNames(*bytes);
    } else {
        g_keyNames.reset();
    }
}

void FreeKeyNames() {
    g_keyNames.reset();
}

std::vector<std::unique_ptr<MacroEntry>> ParseMacroFile(std::span<const uint8_t> bytes) {
    std::vector<std::unique_ptr<MacroEntry>> macros;
    TextLineReader reader(bytes);
    std::string line;
    while (reader.ReadTextLine(line)) {
        if (line.empty()) {
            continue;
        }
        auto macro = std::make_unique<MacroEntry>();
        if (!ParseHeader(line, *macro)) {
            SkipToEnd(reader);
            continue;
        }
        while (reader.ReadTextLine(line) && !IsEndLine(line)) {
            MacroAction action;
            if (!ParseMacroAction(ActionLineText(line), action)) {
                SkipToEnd(reader);
                break;
            }
            // A macro holds ten actions; later lines are read and dropped.
            if (macro->actionCount < kMaxMacroActions) {
                macro->actions[macro->actionCount++] = std::move(action);
            }
        }
        if (!macros.empty()) {
            macros.back()->next = macro.get();
        }
        macros.push_back(std::move(macro));
    }
    return macros;
}

std::string FormatMacroFile(const MacroEntry* first) {
    std::string out;
    for (const MacroEntry* m = first; m; m = m->next) {
        const uint32_t withoutRepeat = m->keyData & ~(1u << 30);
        out += platform::KeyNameFromKeyData(withoutRepeat) + " " + std::to_string(m->ctrl) + " " +
               std::to_string(m->alt) + " " + std::to_string(m->shift) + "\r\n";
        for (int32_t i = 0; i < m->actionCount && i < kMaxMacroActions; ++i) {
            out += '+';
            for (const char16_t unit : FittingActionText(m->actions[i])) {
                AppendUnit(out, unit);
            }
            out += "\r\n";
        }
        out += std::string(kMacroEnd) + "\r\n";
    }
    return out;
}

std::string GetMacroFilePath() {
    return CharacterFilePath(kMacroFileName).value_or(std::string(kMacroFileName));
}

void LoadMacros() {
    LoadKeyNames();
    SetMacroList(nullptr);
    g_macros.clear();
    const std::string path = GetMacroFilePath();
    CreateFromSource(path);
    if (auto bytes = ReadMacroFile(path)) {
        g_macros = ParseMacroFile(*bytes);
    }
    Link();
    SetMacroList(g_macros.empty() ? nullptr : g_macros.front().get());
}

void ReplaceMacros(std::vector<std::unique_ptr<MacroEntry>> macros) {
    SetMacroList(nullptr);
    g_macros = std::move(macros);
    Link();
    SetMacroList(g_macros.empty() ? nullptr : g_macros.front().get());
}

void SaveMacros() {
    const std::string path = GetMacroFilePath();
    CreateFromSource(path);
    const std::string text = FormatMacroFile(GetMacroList());
    if (WriteUserSettingsFile(path, text) ||
        (path != kMacroFileName && WriteUserSettingsFile(kMacroFileName, text))) {
        return;
    }
    const std::string where = UserSettingsPath(path).string();
    ReportError("Cannot open file '%s' for writing.\n", where.c_str());
    ShowSystemMessage(0, 3, "Cannot open file '" + where + "' for writing.");
}

void FreeMacros() {
    SetMacroList(nullptr);
    g_macros.clear();
    FreeKeyNames();
}
