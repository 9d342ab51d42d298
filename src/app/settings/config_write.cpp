/*
 * Changes one key of a settings file by building the whole new text in memory and then writing it
 * out. SetConfigValue and WriteGlobalConfigValue choose the source text and the target,
 * FindKeyLine locates the old line, and WriteKey replaces, removes or appends it. Lines of other
 * keys pass through byte for byte. ReadConfigValue is the counterpart for a single key and does
 * not reveal a stored password.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/report/report.h"
#include "app/settings/config_file.h"
#include "app/settings/config_text.h"
#include "app/settings/settings_files.h"

bool g_KeepAccountPasswordOff = false;

namespace {

using K = ConfigKind;

// This set decides what may be withheld from a file, while IsPasswordKey decides what is protected
// before writing; only AcctPassword is in both.
bool IsAccountSecretKey(ConfigKind kind) {
    return kind == K::RememberAcctPW || kind == K::AcctPassword || kind == K::NumPassTries;
}

bool IsPasswordKey(ConfigKind kind) {
    return kind == K::Password || kind == K::AcctPassword || kind == K::FilterPassword;
}

std::string_view AsText(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The first line whose key is of the kind: its start and the position after its line end.
bool FindKeyLine(std::string_view text, ConfigKind kind, size_t& begin, size_t& end) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t stop = std::min(text.find_first_of("\r\n", pos), text.size());
        size_t next = stop;
        if (next < text.size()) {
            char other = text[next] == '\r' ? '\n' : '\r';
            ++next;
            if (next < text.size() && text[next] == other)
                ++next;
        }
        if (FindConfigKind(SplitConfigLine(text.substr(pos, stop - pos)).key) == kind) {
            // In "A=1\r\nB=2\r\n" a match on the second line gives begin 5 and end 10; without the
            // final break, end would be the text's size.
            begin = pos;
            end = next;
            return true;
        }
        pos = next;
    }
    return false;
}

void WriteGlobal(ConfigKind kind, std::string_view value, bool leadingNewline);

// Rewrites or appends the key in `source` and writes the result to `target`, else to
// `fallback` (when given).
void WriteKey(ConfigKind kind, std::string_view value, bool leadingNewline, std::string_view source,
              const std::string& target, const std::string* fallback, bool characterTarget) {
    // If protecting yields nothing, the line gets an empty value, not the plain password.
    std::string stored = IsPasswordKey(kind) ? ProtectStoredPassword(value) : std::string(value);
    std::string line = std::string(ConfigKeyName(kind)) + "=" + stored;
    bool dropped = (characterTarget || g_KeepAccountPasswordOff) && IsAccountSecretKey(kind);

    std::string out;
    size_t begin = 0, end = 0;
    if (FindKeyLine(source, kind, begin, end)) {
        // The new line takes the old one's place. When dropped, the old line goes together with
        // its line end, so no empty line stays behind.
        out.append(source.substr(0, begin));
        if (!dropped)
            out += line + "\r\n";
        out.append(source.substr(end));
    } else {
        // There is no line to remove, so the file is not touched.
        if (dropped)
            return;
        out.append(source);
        // A source whose last line has no line end needs the leading newline, or the new key would
        // run on into that line.
        out += (leadingNewline ? "\r\n" : "") + line + "\r\n";
    }
    if (WriteUserSettingsFile(target, out))
        return;
    if (fallback && WriteUserSettingsFile(*fallback, out))
        return;
    ReportError("Couldn't write the setting %s to %s!", std::string(ConfigKeyName(kind)).c_str(),
                target.c_str());
}

void WriteGlobal(ConfigKind kind, std::string_view value, bool leadingNewline) {
    const std::string global(kGlobalConfigName);
    auto source = ReadSettingsFile(kGlobalConfigName);
    WriteKey(kind, value, leadingNewline, source ? AsText(*source) : std::string_view(), global,
             nullptr, false);
}

}  // namespace

void SetConfigValue(ConfigKind kind, std::string_view value, bool leadingNewline) {
    const std::string global(kGlobalConfigName);
    if (auto path = CharacterFilePath(kGlobalConfigName)) {
        auto own = ReadUserSettingsFile(*path);
        // Without a file of the character's own, the global text stands in. If it holds the key,
        // that whole text with the line changed becomes the character's file; otherwise the new
        // file starts with just this line.
        auto source = own ? own : ReadSettingsFile(kGlobalConfigName);
        std::string_view text = source ? AsText(*source) : std::string_view();
        // A key that is missing is appended to the character's own file as it stands.
        bool found = false;
        size_t b, e;
        if (source)
            found = FindKeyLine(text, kind, b, e);
        if (!found)
            text = own ? AsText(*own) : std::string_view();
        WriteKey(kind, value, leadingNewline, text, *path, &global, true);
        return;
    }
    WriteGlobal(kind, value, leadingNewline);
}

void WriteGlobalConfigValue(ConfigKind kind, std::string_view value) {
    WriteGlobal(kind, value, false);
}

std::optional<std::string> ReadConfigValue(ConfigKind kind) {
    std::optional<std::vector<uint8_t>> bytes;
    if (auto path = CharacterFilePath(kGlobalConfigName))
        bytes = ReadUserSettingsFile(*path);
    // The global file is consulted only when there is no character file to read, not when that
    // file merely lacks the key.
    if (!bytes)
        bytes = ReadSettingsFile(kGlobalConfigName);
    if (!bytes)
        return std::nullopt;
    std::optional<std::string> found;
    for (std::string_view line : SplitLines(AsText(*bytes))) {
        ConfigLine parsed = SplitConfigLine(line);
        if (FindConfigKind(parsed.key) == kind)
            found = std::string(ReadBackValue(parsed.after));
    }
    return found;
}
