/*
 * Keeps no state of its own: the style and its values live in the war-mode echo bytes, which are
 * overwritten just before the packet goes out.
 */
#include "windows/world/fighting_style.h"

#include <array>

#include "net/transport/packet_builders.h"
#include "world/actions/war_mode.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"

FightingStyle GetFightingStyle() {
    const std::array<uint8_t, 3> bytes = GetWarModeEchoBytes();
    return {bytes[0], bytes[1], bytes[2]};
}

void SendFightingStyle(uint8_t style, uint8_t value1, uint8_t value2) {
    SetWarModeEchoBytes(style, value1, value2);
    // Without a player the war flag is sent as 0.
    const uint8_t war = g_Player && g_Player->warMode ? 1 : 0;
    std::array<uint8_t, 5> packet{};
    SendWorldPacket(BuildWarModePacket(packet, war, style, value1, value2));
}
