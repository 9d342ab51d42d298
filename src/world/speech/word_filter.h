// The word filter and the ignore list: the player's list of words masked in incoming text, and
// the characters whose speech is not shown. Both are read from the user's settings files
// ("qmbscene.lst", "ignore.lst"), which the server may also hand back, so both readers treat the
// files as outside input and stop at the lists' limits. Main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class ByteReader;

inline constexpr size_t kMaxFilterWords = 120;
inline constexpr size_t kMaxFilterWordUnits = 29;
inline constexpr size_t kMaxIgnoreEntries = 20;
inline constexpr size_t kIgnoreNameBytes = 30;
// Added to every stored unit of "qmbscene.lst" so that the words do not stand readable there.
inline constexpr uint16_t kFilterWordShift = 0x13;
// The longest 8-bit text FilterWordsA masks; the rest is left as it is.
inline constexpr size_t kMaxFilterTextA = 8191;

struct IgnoreEntry {
    char name[kIgnoreNameBytes] = {};  // zero-terminated within the field
    uint32_t serial = 0;
};

// The lists as the options window reads and rebuilds them.
std::vector<std::u16string>& GetFilterWords();
std::vector<IgnoreEntry>& GetIgnoreList();

// The next word of a "qmbscene.lst" image (at most kMaxFilterWordUnits units kept); empty at
// the end of the bytes.
std::u16string ReadFilterWord(ByteReader& reader);
// Replace the lists from file images: non-empty words up to the limit; whole 34-byte records up
// to the limit (a cut-off record is dropped).
void ParseFilterWords(std::span<const uint8_t> bytes);
void ParseIgnoreList(std::span<const uint8_t> bytes);
// The file images of the current lists.
std::vector<uint8_t> SerializeFilterWords();
std::vector<uint8_t> SerializeIgnoreList();

// 0 writes "qmbscene.lst", 1 writes "ignore.lst"; any other value does nothing.
void SaveFilterLists(int32_t which);
// Both lists empty (the state before the first load).
void ClearFilterLists();
bool IsIgnored(uint32_t serial);

// Masks every word of the filter list in the text, in place.
void FilterWordsW(char16_t* text);
// The same for an 8-bit text, in place.
void FilterWordsA(char* text);
