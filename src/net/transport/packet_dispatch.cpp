#include "net/transport/packet_dispatch.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "app/settings/server_config_files.h"
#include "chat/conference/chat_packets.h"
#include "chat/help/help_call.h"
#include "chat/help/help_queue.h"
#include "net/handlers/ambience_packets.h"
#include "net/handlers/book_board_packets.h"
#include "net/handlers/combat_packets.h"
#include "net/handlers/editing_packets.h"
#include "net/handlers/effect_packets.h"
#include "net/handlers/general_info/general_info_packet.h"
#include "net/handlers/generic_gump_packets.h"
#include "net/handlers/house_design_packets.h"
#include "net/handlers/mobile_window_packets.h"
#include "net/handlers/overall_light_packet.h"
#include "net/handlers/picker_packets.h"
#include "net/handlers/property_buff_packets.h"
#include "net/handlers/shop_trade_packets.h"
#include "net/handlers/small_packets.h"
#include "net/handlers/speech_packets.h"
#include "net/handlers/status_flag_packets.h"
#include "net/handlers/status_packets.h"
#include "net/handlers/target_packets.h"
#include "net/handlers/transfer_log_packet.h"
#include "net/handlers/walk_packets.h"
#include "net/handlers/world_object_packets.h"
#include "net/login/cafe_session.h"
#include "net/login/in_world.h"
#include "net/login/login_flow.h"
#include "windows/character/paperdoll/profile_packets.h"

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
        // Speech and localized messages.
        {0x1C, HandleAsciiSpeechPacket},
        {0x39, HandleGroupPacket},
        {0xAE, HandleUnicodeSpeechPacket},
        {0xC1, HandleLocalizedMessagePacket},
        {0xCC, HandleLocalizedAffixMessagePacket},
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
        // Walking and dragging.
        {0x21, HandleMoveRejectPacket},
        {0x22, HandleMoveAckPacket},
        {0x23, HandleDragAnimationPacket},
        {0x27, HandlePickUpRejectPacket},
        {0x28, HandleHeldItemResetPacket},
        {0x29, HandleHeldItemDonePacket},
        // Custom house designs.
        {0xD8, HandleCustomHousePacket},
        // Property lists, buffs and mahjong.
        {0xD6, HandlePropertyListPacket},
        {0xDA, HandleMahjongPacket},
        {0xDF, PacketManager::HandlePacket},
        // Shops and secure trades.
        {0x3B, HandleEndBuyPacket},
        {0x6F, HandleSecureTradePacket},
        {0x74, HandleBuyListPacket},
        {0x9E, HandleSellListPacket},
        // Conference chat and the staff's help queue.
        {0xB2, HandleChatPacket},
        {0xB3, HandleChatTextPacket},
        {0xC3, HandleHelpQueueCallPacket},
        {0xCB, HandleHelpQueueCountPacket},
        // Books and bulletin boards.
        {0x66, HandleBookPagesPacket},
        {0x71, HandleBulletinBoardPacket},
        {0x93, HandleBookHeaderPacket},
        {0xD4, HandleNewBookHeaderPacket},
        // Editing mode, and packets read without effect.
        {0x3E, HandleIgnoredPacket},
        {0x3F, HandleIgnoredPacket},
        {0x40, HandleIgnoredPacket},
        {0x41, HandleTiledataUpdatePacket},
        {0x42, HandleArtUpdatePacket},
        {0x43, HandleIgnoredPacket},
        {0x44, HandleIgnoredPacket},
        {0x45, HandleIgnoredPacket},
        {0x57, HandleIgnoredPacket},
        {0x69, HandleIgnoredPacket},
        {0x6A, HandleIgnoredPacket},
        {0x92, HandleMultiDataUpdatePacket},
        {0x94, HandleSkillDataUpdatePacket},
        // General information; status flags, marks, course maps, property revisions and the
        // transfer log.
        {0x16, HandleMobileStatusFlagsPacket},
        {0x17, HandleMobileStatusFlagsChangePacket},
        {0x90, HandleCourseMapPacket},
        {0xBF, HandleGeneralInfoPacket},
        {0xC4, HandleMarkedObjectPacket},
        {0xDB, HandleTransferLogPacket},
        {0xDC, HandlePropertyRevisionPacket},
        // Login flow, login confirm and player placement, internet-cafe sessions.
        {0x1B, HandleLoginConfirmPacket},
        {0x20, HandlePlayerUpdatePacket},
        {0x53, HandleLoginErrorPacket},
        {0x55, HandleLoginCompletePacket},
        {0x76, HandleServerChangePacket},
        {0x81, HandleChangeCharacterPacket},
        {0x82, HandleLoginDeniedPacket},
        {0x85, HandleDeleteCharacterResultPacket},
        {0x86, HandleCharacterListUpdatePacket},
        {0x8C, HandleGameServerAddressPacket},
        {0xA8, HandleServerListPacket},
        {0xA9, HandleCharacterListPacket},
        {0xC6, HandleEnableMapCheckPacket},
        {0xCE, HandleIGRSessionPacket},
        // Target cursors.
        {0x6C, HandleTargetCursorPacket},
        {0x99, HandleMultiPlacementPacket},
        {0xB4, HandleObjectListTargetPacket},
        // Hue pickers and text prompts.
        {0x95, HandleHuePickerPacket},
        {0x9A, HandleAsciiPromptPacket},
        {0xC2, HandleUnicodePromptPacket},
        // Mobile status, skills and the player's windows.
        {0x11, HandleMobileStatusPacket},
        {0x15, HandleFollowPacket},
        {0x30, HandleAttackTargetPacket},
        {0x31, HandleMobileListWithFlagsPacket},
        {0x38, HandlePathfindPacket},
        {0x3A, HandleSkillsPacket},
        {0x56, HandleMapPlotPacket},
        {0x72, HandleWarModePacket},
        {0x73, HandlePingReplyPacket},
        {0x88, HandleOpenPaperdollPacket},
        {0x8B, HandleSignPacket},
        {0xB5, HandlePingReplyPacket},
        {0xB8, HandleProfilePacket},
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
