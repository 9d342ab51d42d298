/*
 * Keeps two lists in memory, words to mask and ignored serials, and moves them to and from
 * settings files. Loading replaces both lists, saving writes the one asked for, and the parsers
 * and serializers must stay exact opposites in shift and byte order. The filters mask text in
 * place without changing its length, so a caller's buffer need not grow.
 */
#include "world/speech/word_filter.h"

#include <cstring>
#include <string_view>

#include "app/data/byte_reader.h"
#include "app/settings/settings_files.h"
#include "app/text/wide_text.h"
#include "world/speech/game_files.h"

namespace {

constexpr std::string_view kWordFile = "qmbscene.lst";
constexpr std::string_view kIgnoreFile = "ignore.lst";
constexpr size_t kIgnoreRecordBytes = kIgnoreNameBytes + 4;
constexpr char kMaskCharacters[] = "!@#$%&*";

std::vector<std::u16string> g_words;
std::vector<IgnoreEntry> g_ignored;

bool IsLineEnd(uint16_t unit) {
    return unit == 10 || unit == 13;
}

// Masks each occurrence of the word, going on after every masked span: a word whose masked
// form still holds it ("@" masks to itself) must not be found again.
void MaskWord(std::u16string_view word, char16_t* text) {
    size_t from = 0;
    for (;;) {
        const std::u16string_view rest(text + from);
        const int32_t found = WStrFindNoCase(word, rest);
        if (found < 0) {
            return;
        }
        char16_t* span = text + from + found;
        for (size_t i = 0; i < word.size(); ++i) {
            // The mask depends on the text's own character, not the word's: "ab" (97, 98) gives 6
            // and 0, so "*!", while "A" (65) gives 2, so "#".
            span[i] = static_cast<char16_t>(kMaskCharacters[span[i] % 7]);
        }
        from += static_cast<size_t>(found) + word.size();
    }
}

}  // namespace

std::vector<std::u16string>& GetFilterWords() {
    return g_words;
}

std::vector<IgnoreEntry>& GetIgnoreList() {
    return g_ignored;
}

std::u16string ReadFilterWord(ByteReader& reader) {
    std::u16string word;
    while (reader.Remaining() >= 2) {
        // Undoes the shift added on saving; the cast wraps at 16 bits in both directions, so each
        // unit survives the round trip.
        const uint16_t unit = static_cast<uint16_t>(reader.U16LE() - kFilterWordShift);
        if (IsLineEnd(unit)) {
            // A CR LF or LF CR pair ends one word: the second unit is taken as stored.
            if (reader.Remaining() >= 2) {
                const size_t at = reader.Position();
                const uint16_t next = reader.U16LE();
                // The same line end twice is no pair: the reader steps back, and the second one
                // ends an empty word, which ParseFilterWords drops.
                if (!IsLineEnd(next) || next == unit) {
                    reader.Seek(at);
                }
            }
            return word;
        }
        // Units beyond the limit are still read but dropped, so the tail of a long word is not
        // taken for the next word.
        if (word.size() < kMaxFilterWordUnits) {
            word.push_back(static_cast<char16_t>(unit));
        }
    }
    // Input that stops without a line end still yields its last word.
    return word;
}

void ParseFilterWords(std::span<const uint8_t> bytes) {
    g_words.clear();
    ByteReader reader(bytes);
    while (reader.Remaining() >= 2 && g_words.size() < kMaxFilterWords) {
        std::u16string word = ReadFilterWord(reader);
        if (!word.empty()) {
            g_words.push_back(std::move(word));
        }
    }
}

void ParseIgnoreList(std::span<const uint8_t> bytes) {
    g_ignored.clear();
    ByteReader reader(bytes);
    // Whole records alone are read; a shorter tail is ignored.
    while (reader.Remaining() >= kIgnoreRecordBytes && g_ignored.size() < kMaxIgnoreEntries) {
        IgnoreEntry entry;
        std::memcpy(entry.name, reader.Bytes(kIgnoreNameBytes).data(), kIgnoreNameBytes);
        // Ends the name even if the stored bytes fill the field.
        entry.name[kIgnoreNameBytes - 1] = 0;
        entry.serial = reader.U32LE();
        g_ignored.push_back(entry);
    }
}

std::vector<uint8_t> SerializeFilterWords() {
    std::vector<uint8_t> out;
    auto put = [&out](uint16_t unit) {
        const uint16_t stored = static_cast<uint16_t>(unit + kFilterWordShift);
        out.push_back(static_cast<uint8_t>(stored));
        out.push_back(static_cast<uint8_t>(stored >> 8));
    };
    for (const std::u16string& word : g_words) {
        for (char16_t unit : word) {
            put(unit);
        }
        put(10);
    }
    return out;
}

std::vector<uint8_t> SerializeIgnoreList() {
    std::vector<uint8_t> out;
    for (const IgnoreEntry& entry : g_ignored) {
        out.insert(out.end(), entry.name, entry.name + kIgnoreNameBytes);
        // Low byte first, as U32LE reads it back: 0x12345678 is written 78 56 34 12.
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<uint8_t>(entry.serial >> shift));
        }
    }
    return out;
}

// A file that cannot be read is parsed as empty bytes, so its list ends up empty instead of
// keeping the old entries.
void LoadFilterLists() {
    const auto words = ReadSettingsFile(kWordFile);
    ParseFilterWords(words ? std::span<const uint8_t>(*words) : std::span<const uint8_t>());
    const auto ignored = ReadSettingsFile(kIgnoreFile);
    ParseIgnoreList(ignored ? std::span<const uint8_t>(*ignored) : std::span<const uint8_t>());
}

// 0 saves the words and 1 the ignore list; other values write nothing.
void SaveFilterLists(int32_t which) {
    if (which == 0) {
        WriteUserSettingsFile(kWordFile, SerializeFilterWords());
    } else if (which == 1) {
        WriteUserSettingsFile(kIgnoreFile, SerializeIgnoreList());
    }
}

void ClearFilterLists() {
    g_words.clear();
    g_ignored.clear();
}

bool IsIgnored(uint32_t serial) {
    for (const IgnoreEntry& entry : g_ignored) {
        if (entry.serial == serial) {
            return true;
        }
    }
    return false;
}

void FilterWordsW(char16_t* text) {
    if (!text) {
        return;
    }
    // Words are applied in list order, so a later word is matched against text that earlier ones
    // have already masked.
    for (const std::u16string& word : g_words) {
        if (!word.empty()) {
            MaskWord(word, text);
        }
    }
}

void FilterWordsA(char* text) {
    if (!text || g_words.empty()) {
        return;
    }
    // Text beyond kMaxFilterTextA bytes is left unfiltered.
    const size_t length = strnlen(text, kMaxFilterTextA);
    std::u16string wide(length, u'\0');
    for (size_t i = 0; i < length; ++i) {
        wide[i] = static_cast<unsigned char>(text[i]);
    }
    // The string's data ends in a zero, which the wide filter relies on to find the end.
    FilterWordsW(wide.data());
    for (size_t i = 0; i < length; ++i) {
        // Narrowing restores the bytes exactly: each unit is a widened byte or an ASCII mask
        // character, and the length has not changed.
        text[i] = static_cast<char>(wide[i]);
    }
}
