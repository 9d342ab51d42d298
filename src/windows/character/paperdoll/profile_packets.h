// The profile packets (0xB8): the ask for a character's profile, the server's answer that opens
// the profile window, and the update of the player's own profile text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Texts of a profile keep at most this many characters; the rest are read and dropped.
inline constexpr size_t kProfileTextMax = 1023;

// The fields of a server's profile answer.
struct ProfileAnswer {
    uint32_t serial = 0;
    std::u16string title;
    std::u16string fixedText;
    std::u16string editText;
};

// Asks the server for the profile of the character with that serial.
void SendProfileRequest(uint32_t serial);
// Sends the new text of the player's own profile (no terminator).
void SendProfileUpdate(uint32_t serial, std::u16string_view text);

// Reads an answer: the serial, the 8-bit title up to a zero byte, then two texts of big-endian
// 16-bit units each up to a zero unit; each stops at the packet's end. False when the packet
// is too short to hold the serial.
bool ParseProfileAnswer(std::span<const uint8_t> packet, ProfileAnswer& answer);
// Opens the profile window of the answer; an open one for the serial only stays on screen.
void HandleProfilePacket(std::span<const uint8_t> packet);
