// The staff help-queue text command: packet 0x12 of command type 0xF7, which the escalation
// window and the help-queue tools send.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "net/transport/packet_codec.h"

// The command text and its NUL; the name with a u16 length before it; each text with its byte
// length (zero unit included) before it and its units least significant byte first.
PacketWriter BuildHelpQueueCommandPacket(std::span<uint8_t> buffer, std::string_view command,
                                         std::string_view name, std::u16string_view firstText,
                                         std::u16string_view secondText);
