/*
 * Handles the fight report and the death screen. A fight report only stores the defender's serial,
 * which stays until the next complete report or a reset; a short packet leaves it as it was. The
 * death packet closes the game windows and the modal gump for every action, and for all but action
 * 1 goes on to set up the death screen.
 */
#include "net/handlers/combat_packets.h"

#include "app/data/byte_reader.h"
#include "audio/music.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_system.h"
#include "gump/drag_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/actions/war_mode.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_lists.h"

namespace {

uint32_t g_lastDefender = 0;

constexpr uint8_t kDeathScreenCloseOnly = 1;
constexpr int32_t kDeathMusic = 42;

void CloseModalGump() {
    // Deleting null does nothing, so having no modal gump needs no test.
    delete GetModalGump();
}

}  // namespace

uint32_t GetLastDefenderSerial() {
    return g_lastDefender;
}

void ResetLastDefenderSerial() {
    g_lastDefender = 0;
}

// A byte at 1 (not used), the attacker at 2 (not used), the defender at 6.
void HandleFightPacket(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    // The reader starts at the packet id: 1 id byte + 1 byte + 4 bytes of attacker serial = 6.
    r.Skip(6);
    const uint32_t defender = r.U32BE();
    if (r.Ok()) {
        g_lastDefender = defender;
    }
}

void HandleDeathScreenPacket(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(1);
    const uint8_t action = r.U8();
    if (!r.Ok()) {
        return;
    }
    CloseGameGumps();
    if (action == kDeathScreenCloseOnly) {
        CloseModalGump();
        return;
    }
    DestroyDragGump();
    CloseModalGump();
    SetDeathScreenStep(1);
    for (CStaticItem* o = GetWorldLists().world.head; o; o = o->worldNext) {
        DeleteOverheadTextsOf(o);
    }
    DeleteAllOverheadTexts();
    PlayMusic(kDeathMusic, 1, 1);
    if (g_Player && g_Player->warMode) {
        RequestWarMode(0);
    }
}
