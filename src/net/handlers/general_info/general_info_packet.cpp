/*
 * Routes an incoming 0xBF packet to its reader and starts outgoing ones. The first table row with
 * the packet's sub-command receives the bytes after it, and a sub-command without a row is
 * ignored. The party is tested ahead of the table because its handler takes the whole packet,
 * which does not fit the readers' signature.
 */
#include "net/handlers/general_info/general_info_packet.h"

#include "chat/help/help_index.h"
#include "net/handlers/general_info/general_info_subcommands.h"
#include "net/handlers/general_info/party_packets.h"
#include "net/handlers/packet_body.h"
#include "world/actions/spells.h"
#include "world/actions/weapon_abilities.h"
#include "world/view/context_menu.h"

namespace {

using SubcommandReader = void (*)(GeneralInfoFields fields);

struct SubcommandRow {
    uint16_t subCommand;
    SubcommandReader reader;
};

// Gives ClearAbility the signature the table needs; any fields sent along are ignored.
void ReadClearAbility(GeneralInfoFields) {
    ClearAbility();
}

// Sub-commands 0x27 and 0x29 are read and not used; the party reads the whole packet.
constexpr SubcommandRow kSubcommands[] = {
    {0x01, ReadFastWalkKeys},
    {0x02, ReadAddFastWalkKey},
    {0x03, ReadHelpMail},
    {0x04, ReadCloseGenericGump},
    {0x08, ReadFacetChange},
    {0x10, ReadItemInformation},
    {0x11, ReadTwoFacetDiffCounts},
    {0x14, HandleContextMenuPacket},
    {0x16, ReadCloseWindow},
    {0x17, HandleHelpTopicSubcommand},
    {0x18, ReadFacetDiffCounts},
    {0x19, ReadExtendedStatus},
    {0x1B, ReadSpellbookContent},
    {0x1D, ReadHouseRevision},
    {0x20, ReadHouseDesign},
    {0x21, ReadClearAbility},
    {0x22, ReadDamage},
    {0x25, ReadSpellIconState},
    {0x26, ReadSpeedMode},
    {0x2A, ReadRaceChange},
    {0x2B, ReadTypedAnimation},
};

constexpr uint16_t kParty = 0x06;

}  // namespace

void HandleGeneralInfoPacket(std::span<const uint8_t> packet) {
    const std::span<const uint8_t> body = VariablePacketBody(packet);
    // Guards the two indexed reads below.
    if (body.size() < 2) {
        return;
    }
    // Big-endian: the bytes 00 1D give 0x1D, which selects ReadHouseRevision.
    const auto subCommand = static_cast<uint16_t>(body[0] << 8 | body[1]);
    if (subCommand == kParty) {
        HandlePartyPacket(packet);
        return;
    }
    for (const SubcommandRow& row : kSubcommands) {
        if (row.subCommand == subCommand) {
            // The span may be empty here, so each reader has to check its own fields.
            row.reader(body.subspan(2));
            return;
        }
    }
}

PacketWriter BeginGeneralInfoPacket(std::span<uint8_t> buffer, uint16_t subCommand) {
    // The writer fills the caller's buffer, which must therefore outlive it.
    PacketWriter w = PacketBegin(buffer, 0xBF);
    PacketWriteShort(w, subCommand);
    return w;
}
