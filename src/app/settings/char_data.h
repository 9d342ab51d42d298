// The per-character colour file "chardata.mul": the speech and emote hue of each of the six
// character slots, kept in a folder of the character under Desktop/.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

inline constexpr int kCharacterSlots = 6;
inline constexpr uint16_t kDefaultSlotSpeechHue = 52;
inline constexpr uint16_t kDefaultSlotEmoteHue = 549;

struct CharDataHues {
    std::array<uint16_t, kCharacterSlots> speech;
    std::array<uint16_t, kCharacterSlots> emote;
};

CharDataHues DefaultCharDataHues();

// Reads the file's bytes over the defaults: the current form " ver 1\n" + six speech + six emote
// hues (u16 little-endian), or the old 20-byte form of five and five. Another version reads no
// hues, and a short file gives only its complete hues.
CharDataHues ParseCharData(std::span<const uint8_t> bytes);
// The current form, 31 bytes.
std::vector<uint8_t> SerializeCharData(const CharDataHues& hues);

// The hues of the current character, per slot, and the slot (the setting DefaultChar).
extern CharDataHues g_CharDataHues;
extern int32_t g_CurrentCharacterSlot;

// Reads the current character's file (or the bare "chardata.mul") into g_CharDataHues and sets
// the current speech and emote hue from the current slot.
void LoadCharData();
// Writes g_CharDataHues to the current character's file.
void SaveCharData();
