// Writers of the server's short packets, from their wire layouts: damage (0x0B), forced step
// (0x97), web address (0xA5), tips (0xA6), combatant (0xAA), death (0xAF), object help (0xB7),
// pointer arrow (0xBA), the ignored 0xBB, 0xC9 and 0xCA, season (0xBC), version queries (0xBD,
// 0xBE), update range (0xC8), settings file (0xD0), log-out answer (0xD1) and hostile list
// (0xDE). Fields are big-endian; the help text is UTF-16 in network order.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace testkit {

std::vector<uint8_t> DamagePacket(uint32_t serial, uint16_t amount);
std::vector<uint8_t> MovePlayerPacket(uint8_t direction);
std::vector<uint8_t> OpenUrlPacket(std::string_view url);
// The length field says the text's length unless `saidLength` is given.
std::vector<uint8_t> TipWindowPacket(uint8_t kind, uint32_t number, std::string_view text,
                                     int32_t saidLength = -1);
std::vector<uint8_t> CombatantPacket(uint32_t serial);
std::vector<uint8_t> DeathAnimationPacket(uint32_t serial, uint32_t corpse, uint32_t flag);
std::vector<uint8_t> ObjectHelpPacket(uint32_t serial, std::u16string_view text);
std::vector<uint8_t> PointerArrowPacket(uint8_t on, uint16_t x, uint16_t y);
std::vector<uint8_t> IgnoredTwoWordPacket(uint32_t a, uint32_t b);
std::vector<uint8_t> IgnoredByteWordPacket(uint8_t id, uint8_t a, uint32_t b);
std::vector<uint8_t> SeasonPacket(uint8_t season, uint8_t force);
std::vector<uint8_t> ClientVersionRequestPacket();
std::vector<uint8_t> VersionQueryPacket(uint32_t value);
std::vector<uint8_t> UpdateRangePacket(uint8_t range);
std::vector<uint8_t> ConfigFilePacket(uint8_t fileNumber, std::span<const uint8_t> bytes);
std::vector<uint8_t> LogoutOkPacket();
std::vector<uint8_t> MobileSerialListPacket(std::span<const uint32_t> serials);

}  // namespace testkit
