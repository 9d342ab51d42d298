/*
 * Keeps the journal as a bounded, doubly linked list of entries from oldest to newest. A new line
 * is measured for display, appended (dropping the oldest when full), written to the optional log
 * file and then announced to the registered views. The prefix mode and speaker name are kept
 * beside the list for whoever makes the next line; adding an entry neither reads nor clears them.
 * Suppression stops lines before they reach the list or the log.
 */
#include "world/speech/journal.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/data/file_manager.h"
#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/frame_changes.h"
#include "platform/user_dirs.h"
#include "world/speech/journal_entry.h"

namespace Journal {
namespace {

// The entries are owned here and the views are only borrowed. oldest and newest are both null
// exactly when count is 0.
struct State {
    CJournalEntry* oldest = nullptr;
    CJournalEntry* newest = nullptr;
    size_t count = 0;
    bool suppressed = false;
    PrefixMode prefixMode = kPrefixNone;
    std::string speaker;
    std::vector<CJournalView*> views;
    std::FILE* log = nullptr;
};

State g_state;

// Views are not told, so a view must not use an entry pointer it kept from before Init or
// Shutdown.
void FreeEntries() {
    for (CJournalEntry* e = g_state.oldest; e;) {
        CJournalEntry* next = e->next;
        delete e;
        e = next;
    }
    g_state.oldest = g_state.newest = nullptr;
    g_state.count = 0;
}

// Needs a non-empty list. The views hear of it first, while the entry is still linked and they can
// move on to its next one.
void DropOldest() {
    CJournalEntry* dropped = g_state.oldest;
    for (CJournalView* view : g_state.views) {
        view->OnOldestDropped(dropped);
    }
    g_state.oldest = dropped->next;
    if (g_state.oldest) {
        g_state.oldest->prev = nullptr;
    } else {
        g_state.newest = nullptr;
    }
    delete dropped;
    --g_state.count;
}

std::FILE* OpenLog() {
    // The open file is reused until CloseLogFile, so a changed file name takes effect only after
    // that call.
    if (g_state.log) {
        return g_state.log;
    }
    const auto path = LogFilePath();
    if (!path) {
        return nullptr;
    }
    // A failed open is tried again by the next line.
    g_state.log = FileManager::OpenPath(path->string(), "a+b");
    return g_state.log;
}

// Writes each unit low byte first, whatever the machine's byte order: 0x20AC becomes AC 20. No
// byte order mark is added.
void WriteUnits(std::FILE* log, std::u16string_view units) {
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    FileManager::Write(bytes.data(), 1, bytes.size(), log);
}

// The 8-bit log keeps an 8-bit text as it is and a UTF-16 text's characters below 0x80; the
// UTF-16 log widens an 8-bit text. Lines end with CR LF there, LF in the 8-bit log.
void LogLine(const CJournalEntry& entry) {
    if (g_JournalSaveFile.empty()) {
        return;
    }
    std::FILE* log = OpenLog();
    if (!log) {
        return;
    }
    if (g_JournalSaveUnicode) {
        std::u16string units = entry.wideText;
        if (!entry.isWide) {
            units.assign(entry.text.begin(), entry.text.end());
            // Where char is signed, the assignment above widens 0xE9 to 0xFFE9; this loop sets it
            // to 0x00E9.
            for (size_t i = 0; i < units.size(); ++i) {
                units[i] = static_cast<unsigned char>(entry.text[i]);
            }
        }
        units += u"\r\n";
        WriteUnits(log, units);
    } else {
        // A wide entry has no 8-bit text, so the line starts empty and collects only the
        // characters below 0x80: "café" is logged as "caf".
        std::string line = entry.text;
        if (entry.isWide) {
            for (char16_t u : entry.wideText) {
                if (u < 0x80) {
                    line.push_back(static_cast<char>(u));
                }
            }
        }
        std::fprintf(log, "%s\n", line.c_str());
    }
    // Flushed per line, so the lines so far are not left in the buffer if the program ends
    // abruptly.
    std::fflush(log);
}

void Append(std::unique_ptr<CJournalEntry> made) {
    // Room is made before linking, so the count does not pass kMaxEntries.
    if (g_state.count >= kMaxEntries) {
        DropOldest();
    }
    CJournalEntry* entry = made.release();
    entry->prev = g_state.newest;
    if (g_state.newest) {
        g_state.newest->next = entry;
    } else {
        g_state.oldest = entry;
    }
    g_state.newest = entry;
    ++g_state.count;
    LogLine(*entry);
    // The journal's windows show the line.
    NoteGumpChange();
    // The entry is fully linked by now and GetNewest returns it. A view must not add or remove
    // views from this call or from OnOldestDropped, as that would change the vector being walked.
    for (CJournalView* view : g_state.views) {
        view->OnEntryAdded();
    }
}

}  // namespace

void Init() {
    // Registered views and an open log survive Init; Shutdown forgets the views as well, but the
    // log is closed only by CloseLogFile.
    FreeEntries();
    g_state.suppressed = false;
    ResetPrefix();
}

void Shutdown() {
    FreeEntries();
    g_state.views.clear();
    g_state.suppressed = false;
    ResetPrefix();
}

void CloseLogFile() {
    if (g_state.log) {
        FileManager::Close(g_state.log);
        g_state.log = nullptr;
    }
}

void AddAscii(std::string_view text, uint16_t hue) {
    if (g_state.suppressed) {
        return;
    }
    auto entry = std::make_unique<CJournalEntry>();
    entry->text = std::string(text.substr(0, text.find('\0')));
    entry->hue = hue;
    int width = 0, height = 0, ascent = 0;
    // If the measurement fails, the entry keeps its default height and baseline and is still
    // added.
    if (MeasureAsciiLine(kEntryFont, entry->text, width, height, ascent)) {
        entry->height = height;
        entry->baseline = ascent;
    }
    Append(std::move(entry));
}

void AddWide(std::u16string_view text, uint16_t hue) {
    if (g_state.suppressed) {
        return;
    }
    auto entry = std::make_unique<CJournalEntry>();
    entry->wideText = std::u16string(text.substr(0, text.find(u'\0')));
    entry->isWide = true;
    entry->hue = hue;
    int32_t width = 0, height = 0, baseline = 0;
    UnicodeFont::MeasureText(entry->wideText, width, height, baseline);
    entry->height = height;
    entry->baseline = baseline;
    Append(std::move(entry));
}

const CJournalEntry* GetOldest() {
    return g_state.oldest;
}

const CJournalEntry* GetNewest() {
    return g_state.newest;
}

size_t GetCount() {
    return g_state.count;
}

void SetSuppressed(bool on) {
    g_state.suppressed = on;
}

bool IsSuppressed() {
    return g_state.suppressed;
}

// Stays in force until the next SetPrefix or ResetPrefix. The name ends at its first NUL and is
// cut to one less than kSpeakerNameBytes.
void SetPrefix(PrefixMode mode, std::string_view speaker) {
    g_state.prefixMode = mode;
    speaker = speaker.substr(0, speaker.find('\0'));
    g_state.speaker.assign(speaker.substr(0, kSpeakerNameBytes - 1));
}

PrefixMode GetPrefixMode() {
    return g_state.prefixMode;
}

std::string_view GetSpeakerName() {
    return g_state.speaker;
}

void ResetPrefix() {
    g_state.prefixMode = kPrefixNone;
    g_state.speaker.clear();
}

void AddView(CJournalView* view) {
    // A view registered twice would be told of each line twice.
    if (std::find(g_state.views.begin(), g_state.views.end(), view) == g_state.views.end()) {
        g_state.views.push_back(view);
    }
}

void RemoveView(CJournalView* view) {
    std::erase(g_state.views, view);
}

// Accepts only a relative name that stays below the user's configuration directory:
// "logs/journal.txt" is joined to it, while "logs/" has no file name and gives nothing.
std::optional<std::filesystem::path> LogFilePath() {
    if (g_JournalSaveFile.empty()) {
        return std::nullopt;
    }
    const std::filesystem::path name(g_JournalSaveFile);
    // The root name is tested separately because on Windows "C:journal.txt" has a drive yet is not
    // absolute.
    if (name.is_absolute() || name.has_root_name() || !name.has_filename()) {
        return std::nullopt;
    }
    for (const auto& part : name) {
        // Refused at any position, even where the path would come back inside, as in "a/../b".
        if (part == "..") {
            return std::nullopt;
        }
    }
    return platform::UserConfigDir() / name;
}

}  // namespace Journal
