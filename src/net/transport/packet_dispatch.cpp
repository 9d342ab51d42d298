#include "net/transport/packet_dispatch.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "net/handlers/generic_gump_packets.h"
#include "net/handlers/picker_packets.h"
#include "net/login/cafe_session.h"
#include "net/login/in_world.h"
#include "net/login/login_flow.h"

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
