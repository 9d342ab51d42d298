// Short server packets that each make one change: damage numbers (0x0B), a forced step (0x97),
// a web address (0xA5), tips and notices (0xA6), the current combatant (0xAA), a death (0xAF),
// object help (0xB7), the pointer arrow (0xBA), the season (0xBC), version queries (0xBD,
// 0xBE), the update range (0xC8) and the hostile list (0xDE); 0xBB, 0xC9 and 0xCA are read and
// ignored. The text entry (0xAB) is with the picker packets, the server-kept settings files
// (0xD0) and the log-out answer (0xD1) with the server-kept settings. Every length is bounded by
// its packet.
#pragma once

#include <cstdint>
#include <span>

void HandleDamagePacket(std::span<const uint8_t> packet);
void HandleMovePlayerPacket(std::span<const uint8_t> packet);
// Only http and https addresses without control characters are opened; others are logged.
void HandleOpenUrlPacket(std::span<const uint8_t> packet);
void HandleTipWindowPacket(std::span<const uint8_t> packet);
void HandleCurrentCombatantPacket(std::span<const uint8_t> packet);
void HandleDeathAnimationPacket(std::span<const uint8_t> packet);
void HandleObjectHelpPacket(std::span<const uint8_t> packet);
void HandlePointerArrowPacket(std::span<const uint8_t> packet);
void HandleIgnoredTwoWordPacket(std::span<const uint8_t> packet);
void HandleSeasonPacket(std::span<const uint8_t> packet);
void HandleClientVersionRequestPacket(std::span<const uint8_t> packet);
void HandleVersionQueryPacket(std::span<const uint8_t> packet);
void HandleUpdateRangePacket(std::span<const uint8_t> packet);
void HandleIgnoredByteWordPacket(std::span<const uint8_t> packet);
void HandleMobileSerialListPacket(std::span<const uint8_t> packet);

// The serial of the current combatant, 0 for none.
uint32_t GetCurrentCombatantSerial();
void SetCurrentCombatantSerial(uint32_t serial);

// Tip lines are pieces of at most this many pixels in ASCII font 6, kept as 80-byte lines.
inline constexpr int32_t kTipLineWidth = 214;
inline constexpr int32_t kTipFont = 6;
inline constexpr size_t kTipLineBytes = 80;
