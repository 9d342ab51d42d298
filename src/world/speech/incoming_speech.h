// Incoming speech: how the server's speech is shown by its type, over its speaker (or over the
// window that holds a labelled item) or on the system line, or as a guild, alliance or staff
// line with its prefix and hue; the ignore list and the word filter apply, and foreign speech
// can go to the translation client first. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr uint32_t kNoSpeaker = 0xFFFFFFFF;
// The localized notice shown once at the start of a run of staff lines.
inline constexpr uint32_t kStaffRunNotice = 1074834;
inline constexpr uint16_t kStaffHue = 34;

// The text may be changed by the word filter. The name is taken up to 29 characters.
void ShowIncomingSpeech(uint32_t serial, uint16_t graphic, uint8_t type, uint16_t hue,
                        uint16_t font, std::string_view language, std::string_view name,
                        std::u16string& text);

// A run of staff lines is going on: a type 15 line was seen and no type 16 since.
bool IsStaffRunActive();
void ResetStaffRun();
