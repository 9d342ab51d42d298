// The general information packet 0xBF: many small messages in both directions, each named by a
// 16-bit sub-command after the length field. The handler reads the sub-command and hands the
// fields after it to the sub-command's reader; the builders start an outgoing 0xBF and fill the
// client's own small requests.
#pragma once

#include <cstdint>
#include <span>

#include "net/transport/packet_codec.h"

void HandleGeneralInfoPacket(std::span<const uint8_t> packet);

// Starts an 0xBF packet with the sub-command in the caller's buffer; the caller adds the fields
// and sends it.
PacketWriter BeginGeneralInfoPacket(std::span<uint8_t> buffer, uint16_t subCommand);

// These two send only while a game connection exists.
void SendPointerArrowClick(uint8_t value);
void SendStatusBarClosed(uint32_t serial);
// The wrestling requests of servers without the newer combat abilities.
void SendWrestleDisarmRequest();
void SendWrestleStunRequest();
