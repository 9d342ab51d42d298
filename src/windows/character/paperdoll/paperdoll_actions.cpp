// What the paperdoll's buttons and the macros ask for, and the redraw of a mobile's paperdolls.
#include <array>

#include "frontend/logout.h"
#include "frontend/yes_no_question.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "gump/desktop/desktop.h"
#include "net/handlers/encoded_command.h"
#include "net/transport/packet_builders.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "windows/character/skills/skill_gump.h"
#include "world/actions/war_mode.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"

namespace {

// Does nothing while there is no player, so the callers need no test of their own.
void SendPlayerCommand(uint16_t command) {
    if (g_Player) {
        std::array<uint8_t, 16> buffer{};
        SendWorldPacket(BuildEncodedCommandPacket(buffer, g_Player->serial, command));
    }
}

void SendMobileQuery(uint8_t kind, uint32_t serial) {
    std::array<uint8_t, 16> buffer{};
    SendWorldPacket(BuildMobileQueryPacket(buffer, kind, serial));
}

// Compares object pointers, not serials. Without a player it is false, even for a window that has
// no owner.
bool OwnedByPlayer(const CGump* window) {
    return g_Player && window->owner == static_cast<const CItem*>(g_Player);
}

}  // namespace

void SendOpenOwnPaperdoll() {
    if (g_Player) {
        std::array<uint8_t, 8> buffer{};
        // The top bit is added to the serial, so 0x1234 goes out as 0x80001234, which sets this
        // request apart from a plain use of the same object.
        SendWorldPacket(BuildUsePacket(buffer, g_Player->serial | 0x80000000u));
    }
}

void SendPlayerCommand40() {
    SendPlayerCommand(40);
}

void SendPlayerCommand50() {
    SendPlayerCommand(50);
}

void MarkPaperdollsDirty(CItem* mobile) {
    if (!mobile) {
        return;
    }
    // Runs through the whole list, since more than one paperdoll can have the same owner. Only a
    // flag is set; the redraw waits for each window's next Draw.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsPaperdollGump() && g->owner == mobile) {
            static_cast<CPaperdollGump*>(g)->MarkDirty();
        }
    }
}

void TogglePlayerWarMode(CGump* paperdoll) {
    if (OwnedByPlayer(paperdoll)) {
        RequestWarMode(-1);
    }
}

void OpenStatusFromPaperdoll(CGump* paperdoll) {
    CItem* mobile = paperdoll->owner;
    if (!mobile) {
        return;
    }
    CGump* bar = FindGumpForOwner(mobile, false, false, GetTopLevelGumps(), true);
    // The search goes by owner and may return another kind of window, so the kind is checked
    // before the casts. Any other result leads to a new status window.
    if (bar && bar->IsStatusGump()) {
        // Only the player's own bar is restored here; another mobile's minimized bar stays
        // minimized.
        if (bar->minimized && OwnedByPlayer(paperdoll)) {
            bar->Restore();
        }
        static_cast<CStatusGump*>(bar)->MoveToPartySlot();
        bar->visible = 1;
        bar->ClampToScreen();
        bar->ClampToScreen();
        bar->BringToFront(false);
        static_cast<CStatusGump*>(bar)->LeaveGroup();
    } else {
        (new CStatusGump(mobile, !OwnedByPlayer(paperdoll)))->Link(nullptr);
    }
    // Sent for a reused bar as well as for a new one, so both cases ask for the mobile's current
    // values.
    SendMobileQuery(4, mobile->serial);
}

void RequestSkillsWindow(CGump*) {
    // The query and the flag go together: without a player neither happens.
    if (g_Player) {
        SendMobileQuery(5, g_Player->serial);
        SetSkillListFlag(true);
    }
}

void ConfirmQuit(CGump*) {
    // Saved before the question is put, so the layout is stored whatever the answer is.
    SaveDesktop();
    AskYesNo(kQuitQuestion, LogoutToLoginScreen, nullptr);
}
