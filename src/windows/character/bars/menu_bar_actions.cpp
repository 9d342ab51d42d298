/*
 * Turns each menubar button press into its action, ignoring the bar passed in. Radar and journal
 * are opened by gump id through the factory, while the paperdoll, backpack and help buttons send a
 * request instead of building a window here.
 */
#include "windows/character/bars/menu_bar_actions.h"

#include <array>
#include <cstdint>

#include "chat/conference/chat_gump.h"
#include "chat/help/context_help_gump.h"
#include "chat/help/help_request.h"
#include "gump/core/gump_factory.h"
#include "net/transport/packet_builders.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"

namespace {
constexpr int32_t kRadarGumpId = 5010;
constexpr int32_t kJournalGumpId = 7;
}  // namespace

void OpenRadarFromMenubar(CGump*) {
    OpenGump(nullptr, kRadarGumpId, nullptr, false, false);
}

void OpenPaperdollFromMenubar(CGump*) {
    SendOpenOwnPaperdoll();
}

void UseOwnBackpack(CGump*) {
    if (!g_Player) {
        return;
    }
    // The layer is empty when no backpack is worn, and then no packet is sent.
    if (const CItem* pack = g_Player->layers[kBackpackLayer]) {
        std::array<uint8_t, 8> buffer{};
        SendWorldPacket(BuildUsePacket(buffer, pack->serial));
    }
}

void OpenJournalFromMenubar(CGump*) {
    OpenGump(nullptr, kJournalGumpId, nullptr, false, false);
}

void OpenSkillsFromMenubar(CGump*) {
    RequestSkillsWindow(nullptr);
}

void OpenChatFromMenubar(CGump*) {
    // An open window is reused: it is raised, brought back within the screen, and the early return
    // keeps a second request from going out.
    if (CChatGump* chat = GetChatGump()) {
        chat->BringToFront(false);
        chat->ClampToScreen();
        return;
    }
    SendOpenChatRequest(u"");
}

void RequestHelpFromMenubar(CGump*) {
    SendHelpRequest();
}

void OpenContextHelp(CGump*) {
    OpenContextHelpGump();
}
