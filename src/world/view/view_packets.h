// The requests the world view's windows send: the general-information sub-commands of status
// bars (0x0C), context menus (0x13, 0x15) and property revisions (0x10), and the batched
// property-list request 0xD6.
#pragma once

#include <cstdint>
#include <span>

#include "net/transport/packet_codec.h"

PacketWriter BuildStatusBarClosedPacket(std::span<uint8_t> buffer, uint32_t serial);
PacketWriter BuildContextMenuRequestPacket(std::span<uint8_t> buffer, uint32_t serial);
PacketWriter BuildContextMenuChoicePacket(std::span<uint8_t> buffer, uint32_t serial, uint16_t tag);
PacketWriter BuildPropertyRevisionRequestPacket(std::span<uint8_t> buffer, uint32_t serial);
PacketWriter BuildPropertyListRequestPacket(std::span<uint8_t> buffer,
                                            std::span<const uint32_t> serials);
