// Editing-mode packets and packets read without effect. In editing mode (an editing server is
// set) the server may rewrite data files as the client runs: a tile-data group 0x41, an art
// record 0x42, a multi 0x92 and a skill record 0x94. Outside editing mode they change nothing;
// in it each id is checked against its index and each length against the bytes present. The
// map, statics, hue and other editing packets, and a few others, are consumed and ignored.
#pragma once

#include <cstdint>
#include <span>

inline constexpr size_t kTiledataPacketGroupBytes = 1284;
inline constexpr uint32_t kArtLengthNone = 0xFFFFFFFF;

void HandleTiledataUpdatePacket(std::span<const uint8_t> packet);
void HandleArtUpdatePacket(std::span<const uint8_t> packet);
void HandleMultiDataUpdatePacket(std::span<const uint8_t> packet);
void HandleSkillDataUpdatePacket(std::span<const uint8_t> packet);
// 0x3E, 0x3F, 0x40, 0x43, 0x44, 0x45, 0x57, 0x69 and 0x6A: the connection has already taken the
// packet by its length, and nothing in it is used, in any mode.
void HandleIgnoredPacket(std::span<const uint8_t> packet);
