// The staff help-queue text commands: packet 0x12 of command type 0xF7, which the escalation
// window and the help-queue tools send, and of type 0xEF, which escalates a numbered call.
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

// The reason in decimal and its NUL, then the note's byte length and its units least
// significant byte first, with no zero unit.
PacketWriter BuildEscalationPacket(std::span<uint8_t> buffer, int32_t reason,
                                   std::u16string_view note);
