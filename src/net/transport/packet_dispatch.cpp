#include "net/transport/packet_dispatch.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "app/settings/server_config_files.h"
#include "net/handlers/ambience_packets.h"
#include "net/handlers/combat_packets.h"
#include "net/handlers/effect_packets.h"
#include "net/handlers/generic_gump_packets.h"
#include "net/handlers/overall_light_packet.h"
#include "net/handlers/picker_packets.h"
#include "net/handlers/small_packets.h"
#include "net/handlers/status_packets.h"
#include "net/handlers/world_object_packets.h"

namespace {

struct PacketHandlerRow {
    uint8_t id;
    PacketHandler handler;
};

// The handlers of the incoming packets, one row per id, grouped by handler family; each family
// adds its rows in its own block, one row a line.
const std::vector<PacketHandlerRow>& HandlerRows() {
    // clang-format off
    static const std::vector<PacketHandlerRow> rows = {
        // Generic gumps and pickers.
        {0x7C, HandlePickerPacket},
        {0x98, HandleNamePacket},
        {0xAB, HandleTextEntryDialogPacket},
        {0xB0, HandleGenericGumpPacket},
        {0xDD, HandleCompressedGumpPacket},
        // Status, combat and light.
        {0x2C, HandleDeathScreenPacket},
        {0x2D, HandleMobileAttributesPacket},
        {0x2F, HandleFightPacket},
        {0x4F, HandleOverallLightPacket},
        {0xA1, HandleHitsPacket},
        {0xA2, HandleManaPacket},
        {0xA3, HandleStaminaPacket},
        // World objects: items, mobiles, moves, deletions, worn items and containers.
        {0x1A, HandleWorldItemPacket},
        {0x1D, HandleDeleteObjectPacket},
        {0x24, HandleOpenContainerPacket},
        {0x25, HandleContainerItemPacket},
        {0x2E, HandleWornItemPacket},
        {0x3C, HandleContainerContentsPacket},
        {0x77, HandleMobileMovingPacket},
        {0x78, HandleMobileIncomingPacket},
        {0x89, HandleCorpseEquipmentPacket},
        {0xD2, HandleMobileMovingExPacket},
        {0xD3, HandleMobileIncomingExPacket},
        // Sound, music, weather, personal light and game time.
        {0x4E, HandlePersonalLightPacket},
        {0x54, HandlePlaySoundPacket},
        {0x5B, HandleGameTimePacket},
        {0x65, HandleWeatherPacket},
        {0x6D, HandlePlayMusicPacket},
        // Effects, effect sequences and animations.
        {0x6E, HandleAnimationPacket},
        {0x70, HandleGraphicEffectPacket},
        {0x7B, HandleSequencePacket},
        {0xC0, HandleHuedEffectPacket},
        {0xC7, HandleParticleEffectPacket},
        // Small server packets.
        {0x0B, HandleDamagePacket},
        {0x97, HandleMovePlayerPacket},
        {0xA5, HandleOpenUrlPacket},
        {0xA6, HandleTipWindowPacket},
        {0xAA, HandleCurrentCombatantPacket},
        {0xAF, HandleDeathAnimationPacket},
        {0xB7, HandleObjectHelpPacket},
        {0xBA, HandlePointerArrowPacket},
        {0xBB, HandleIgnoredTwoWordPacket},
        {0xBC, HandleSeasonPacket},
        {0xBD, HandleClientVersionRequestPacket},
        {0xBE, HandleVersionQueryPacket},
        {0xC8, HandleUpdateRangePacket},
        {0xC9, HandleIgnoredByteWordPacket},
        {0xCA, HandleIgnoredByteWordPacket},
        {0xD0, HandleConfigFilePacket},
        {0xD1, HandleLogoutOkPacket},
        {0xDE, HandleMobileSerialListPacket},
    };
    // clang-format on
    return rows;
}

std::array<PacketHandler, 256> MakeTable() {
    std::array<PacketHandler, 256> table{};
    for (const PacketHandlerRow& row : HandlerRows())
        table[row.id] = row.handler;
    return table;
}

std::array<PacketHandler, 256> g_handlers = MakeTable();

}  // namespace

PacketHandler FindPacketHandler(uint8_t id) {
    return g_handlers[id];
}

PacketHandler SetPacketHandler(uint8_t id, PacketHandler handler) {
    PacketHandler old = g_handlers[id];
    g_handlers[id] = handler;
    return old;
}

bool IsSecondaryConnectionPacket(uint8_t id) {
    // Login confirm, pause, keep-alive echo, game-server address, character list, the two
    // version packets, general information, the two help-queue packets, and two ids that no
    // handler takes.
    static constexpr uint8_t kWhitelist[] = {0x0E, 0x1B, 0x33, 0x35, 0x73, 0x8C,
                                             0xA9, 0xBD, 0xBE, 0xBF, 0xC3, 0xCB};
    return std::find(std::begin(kWhitelist), std::end(kWhitelist), id) != std::end(kWhitelist);
}
