/*
 * Carries the player's war stance between client and server. A request only records and sends the
 * wanted mode; the player's own flag changes in ApplyWarMode, which also puts the player back into
 * the grid and updates the open windows. The pending mode and the echo bytes live here between
 * those calls until ResetWarMode drops them.
 */
#include "world/actions/war_mode.h"

#include <array>

#include "gfx/world/world_view.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/transport/packet_builders.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "world/objects/item.h"
#include "world/objects/marked_mobiles.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/view/world_view_gump.h"

namespace {

int32_t g_requested = -1;
std::array<uint8_t, 3> g_echo{};

// The player's status windows in full, and the war button of the player's paperdolls.
// The world view's highlighted mobile is forgotten and drawn without its highlight.
void ForgetHighlightedMobile() {
    auto* view = static_cast<CWorldViewGump*>(GetWorldViewGump());
    if (!view || view->highlightedSerial == 0) {
        return;
    }
    CItem* mobile = FindObjectBySerial(view->highlightedSerial);
    // Forgotten even when the mobile no longer exists, and before the redraw is asked for.
    view->highlightedSerial = 0;
    if (mobile) {
        InvalidateDrawObject(mobile);
    }
}

// Touches only windows owned by the player, so the status bars and paperdolls of others keep their
// look.
void RefreshPlayerWindows(bool war) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (!g_Player || g->owner != g_Player) {
            continue;
        }
        if (g->IsStatusGump()) {
            static_cast<CStatusGump*>(g)->UpdateFromStatus(true, true, true, true);
        } else if (g->IsPaperdollGump()) {
            // The button takes three consecutive arts: 2024 to 2026 for war, 2021 to 2023 for
            // peace.
            const int32_t first = war ? 2024 : 2021;
            static_cast<CPaperdollGump*>(g)->SetWarButtonArts(first, first + 1, first + 2);
        }
    }
}

}  // namespace

void RequestWarMode(int32_t mode) {
    if (!g_Player) {
        return;
    }
    if (g_Player->IsDead()) {
        std::array<uint8_t, 2> choice{};
        SendWorldPacket(BuildDeathChoicePacket(choice, 0));
    }
    // The opposite is taken from the confirmed mode, not from the pending one: two toggles sent at
    // peace before an answer both ask for war.
    if (mode == -1) {
        mode = g_Player->warMode ? 0 : 1;
    }
    // Folded to 0 or 1, which leaves -1 free to mean that nothing is pending.
    g_requested = mode != 0 ? 1 : 0;
    std::array<uint8_t, 5> packet{};
    SendWorldPacket(BuildWarModePacket(packet, static_cast<uint8_t>(g_requested), g_echo[0],
                                       g_echo[1], g_echo[2]));
    // Marks and highlight go at the request, without waiting for the confirmation.
    ClearMarkedMobiles();
    ForgetHighlightedMobile();
}

int32_t GetPendingWarModeRequest() {
    return g_requested;
}

void SetWarModeEchoBytes(uint8_t first, uint8_t second, uint8_t third) {
    g_echo = {first, second, third};
}

std::array<uint8_t, 3> GetWarModeEchoBytes() {
    return g_echo;
}

void ApplyWarMode(int32_t mode) {
    // Done before the player check, so a request ends even when there is no player. An answer with
    // the other mode leaves it pending.
    if (mode == g_requested) {
        g_requested = -1;
    }
    if (!g_Player) {
        return;
    }
    g_Player->warMode = mode != 0 ? 1 : 0;
    // A player outside the grid only gets the flag and is not inserted here.
    if (g_Player->inGrid) {
        // Taken out and put back so that it is drawn in its new stance.
        g_Player->RemoveFromGrid();
        g_Player->InsertIntoGrid();
    }
    RefreshPlayerWindows(g_Player->warMode != 0);
}

void ResetWarMode() {
    g_requested = -1;
    g_echo = {};
}

void SendTextAction(uint8_t type, std::string_view text) {
    std::array<uint8_t, 512> packet{};
    SendWorldPacket(BuildTextCommandPacket(packet, type, text));
}
