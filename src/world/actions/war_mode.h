// War mode requests and confirmations, and the small text actions of packet 0x12.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Sends the war-mode request (1 war, 0 peace, -1 the opposite of the confirmed mode) and
// remembers the mode asked for; a dead player first leaves the death screen.
void RequestWarMode(int32_t mode);
// The pending request: -1 none, 0 peace, 1 war.
int32_t GetPendingWarModeRequest();
// The three trailing bytes of the last war-mode packet received, echoed in every request (0
// before any arrives).
void SetWarModeEchoBytes(uint8_t first, uint8_t second, uint8_t third);
std::array<uint8_t, 3> GetWarModeEchoBytes();
// The server's confirmation: ends a matching request, sets the player's stance and refreshes
// the player's status windows.
void ApplyWarMode(int32_t mode);
// Forgets the pending request and the echoed bytes (logout and tests).
void ResetWarMode();

// The text action types of packet 0x12.
inline constexpr uint8_t kTextActionUseSkill = 0x24;
inline constexpr uint8_t kTextActionCastSpell = 0x27;
inline constexpr uint8_t kTextActionCastSpellAlt = 0x56;
inline constexpr uint8_t kTextActionScrollCast = 0x2F;
inline constexpr uint8_t kTextActionOpenSpellbook = 0x43;
inline constexpr uint8_t kTextActionOpenDoor = 0x58;
inline constexpr uint8_t kTextActionAnimation = 0xC7;
inline constexpr uint8_t kTextActionInvokeVirtue = 0xF4;

// Packet 0x12 with that type and 8-bit text.
void SendTextAction(uint8_t type, std::string_view text);
