// The server's speech and message packets: Unicode speech (0xAE), ASCII speech and system text
// (0x1C), localized messages with tab-separated arguments (0xC1) and with an affix (0xCC), and
// the group notices (0x39). Every field is read inside the packet; a packet whose fixed fields
// do not fit in it, or whose length field reaches past the bytes, is dropped. Texts stop at their
// terminator or at the packet's end.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Longest text of 0xAE, in units; a longer one is cut there.
inline constexpr size_t kMaxUnicodeSpeechUnits = 5000;
// Localized texts are cut to this many units.
inline constexpr size_t kMaxLocalizedTextUnits = 1023;
// At most this many argument units of 0xCC are read.
inline constexpr size_t kMaxAffixArgumentUnits = 512;
// The localized text that shows ASCII speech without a speaker.
inline constexpr uint32_t kAsciiSystemSpeechCliloc = 3000265;

void HandleUnicodeSpeechPacket(std::span<const uint8_t> packet);
void HandleAsciiSpeechPacket(std::span<const uint8_t> packet);
void HandleLocalizedMessagePacket(std::span<const uint8_t> packet);
void HandleLocalizedAffixMessagePacket(std::span<const uint8_t> packet);
void HandleGroupPacket(std::span<const uint8_t> packet);

// Shows ASCII speech by its type: over the speaker, as a label, or on the system line. The text
// may be changed by the word filter.
void DisplayAsciiSpeech(uint32_t serial, uint16_t graphic, uint8_t type, uint16_t hue,
                        uint16_t font, std::string_view name, std::string& text);
