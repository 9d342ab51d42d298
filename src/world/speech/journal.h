// The journal: the list of messages shown to the player (at most 100, oldest first), the prefix
// the next overhead text journals its text with, and the optional log file. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

struct CJournalEntry;

// What a window showing the journal is told: the oldest entry goes (its next becomes the
// oldest), and an entry was added.
class CJournalView {
public:
    virtual ~CJournalView() = default;
    virtual void OnOldestDropped(const CJournalEntry* dropped) = 0;
    virtual void OnEntryAdded() = 0;
};

namespace Journal {

inline constexpr size_t kMaxEntries = 100;
inline constexpr size_t kSpeakerNameBytes = 30;
// The ASCII font every 8-bit entry is measured and shown in.
inline constexpr int kEntryFont = 9;

enum PrefixMode : uint8_t { kPrefixNone = 1, kPrefixSpeaker = 2, kPrefixYouSee = 3 };

// Sets up the message list and its log file; Shutdown frees every entry (the exit list).
void Init();
void Shutdown();
// Closes the log file when it is open (the quit path).
void CloseLogFile();

void AddAscii(std::string_view text, uint16_t hue);
void AddWide(std::u16string_view text, uint16_t hue);

const CJournalEntry* GetOldest();
const CJournalEntry* GetNewest();
size_t GetCount();

// While set, adding does nothing (texts shown again that were journaled before).
void SetSuppressed(bool on);
bool IsSuppressed();

// How the next overhead text journals its text, and the speaker it names (at most 29
// characters kept). The overhead text sets them back with ResetPrefix once it has journaled.
void SetPrefix(PrefixMode mode, std::string_view speaker = {});
PrefixMode GetPrefixMode();
std::string_view GetSpeakerName();
void ResetPrefix();

void AddView(CJournalView* view);
void RemoveView(CJournalView* view);

// Where the log goes: the "JournalSaveFile" name below the user directory, or nothing when no
// name is set or the name would leave that directory.
std::optional<std::filesystem::path> LogFilePath();

}  // namespace Journal
