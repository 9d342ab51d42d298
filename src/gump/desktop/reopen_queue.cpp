/*
 * Asks the server again, one by one, for the carried containers and books that were open at the
 * last save, and puts each window back in its saved place when it arrives. Serials are queued
 * first, then the pump sends a use request for the front one at intervals. An arriving window goes
 * through ApplySavedGumpPosition, which takes its serial off the queue and looks up its saved
 * entry. The queue, the done flag and the front's request count are shared by all of these and
 * must change together.
 */
#include "gump/desktop/reopen_queue.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/shell/game_tick.h"
#include "gump/core/gump.h"
#include "gump/desktop/desktop.h"
#include "gump/desktop/saved_entries.h"
#include "net/transport/connections.h"
#include "net/transport/packet_builders.h"
#include "windows/character/books/spellbook_gump.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"

namespace {

constexpr int32_t kBackpackLayer = 21;

std::vector<uint32_t> g_queue;
bool g_done = true;
bool g_backpackOpened = false;
int64_t g_lastRequest = 0;
// Use requests sent for the serial at the front.
int32_t g_frontRequests = 0;

// The request count belongs to the front serial alone, so it starts again from 0 for the next one.
void RemoveFront() {
    g_queue.erase(g_queue.begin());
    g_frontRequests = 0;
    if (g_queue.empty()) {
        g_done = true;
    }
}

bool IsCarried(const CItem* object) {
    return object && g_Player && object->IsInside(g_Player);
}

}  // namespace

void QueueReopen(uint32_t serial) {
    // The first serial into an empty queue starts a new round and forgets whether the backpack
    // came in the last one.
    if (g_queue.empty()) {
        g_frontRequests = 0;
        g_backpackOpened = false;
    }
    g_queue.push_back(serial);
    g_done = false;
}

void RestartReopenClock() {
    g_lastRequest = GetTickSeconds();
}

std::span<const uint32_t> ReopenQueueSerials() {
    // The span looks into the queue itself and holds only until the queue next changes.
    return g_queue;
}

bool WasReopenBackpackOpened() {
    return g_backpackOpened;
}

bool IsReopenQueuePending() {
    return !g_done;
}

void ClearReopenQueue() {
    g_queue.clear();
    g_frontRequests = 0;
    g_done = true;
}

void PumpReopenQueue() {
    const int64_t now = GetTickSeconds();
    // A clock set back counts as time passed.
    if (now >= g_lastRequest && now - g_lastRequest < kReopenIntervalSeconds) {
        return;
    }
    // Set before the checks below, so dropping a serial also uses up a turn and the next one is
    // asked for 3 seconds later.
    g_lastRequest = now;
    if (!IsConnected()) {
        ClearReopenQueue();
        return;
    }
    if (g_queue.empty()) {
        return;
    }
    // A window that never comes is asked for a few times only, then given up.
    if (g_frontRequests >= kReopenRequestsPerSerial || !IsCarried(FindObjectBySerial(g_queue[0]))) {
        RemoveFront();
        return;
    }
    std::array<uint8_t, 16> buffer{};
    SendWorldPacket(BuildUsePacket(buffer, g_queue[0]));
    ++g_frontRequests;
}

bool ApplySavedGumpPosition(uint32_t serial, CGump* container, CGump* spellbook) {
    // Noted before the queue is searched, so it holds even for a backpack that was not queued.
    if (g_Player && g_Player->layers[kBackpackLayer] &&
        g_Player->layers[kBackpackLayer]->serial == serial) {
        g_backpackOpened = true;
    }
    auto found = std::find(g_queue.begin(), g_queue.end(), serial);
    if (found == g_queue.end()) {
        return false;
    }
    // Only the loss of the front serial resets the count; one taken from further back leaves the
    // front's requests as counted.
    if (found == g_queue.begin()) {
        g_frontRequests = 0;
    }
    g_queue.erase(found);
    if (g_queue.empty()) {
        g_done = true;
    }
    // The entries are read and not taken out. If several carry this serial, each is applied in
    // turn and the last one's position stands.
    for (const SavedGumpEntry& entry : SavedEntries()) {
        if (entry.serial != serial) {
            continue;
        }
        if (spellbook) {
            if (spellbook->IsSpellbookGump()) {
                auto* book = static_cast<CSpellbookGump*>(spellbook);
                book->ShowPage(entry.page);
                if (entry.minimized != 0) {
                    book->MinimizeBook();
                }
            } else if (entry.minimized != 0) {
                spellbook->Minimize();
            }
            spellbook->x = entry.x;
            spellbook->y = entry.y;
            spellbook->ClampToScreen();
        } else if (container) {
            PlaceSavedWindow(container, entry.x, entry.y, entry.minimized != 0);
        }
    }
    return true;
}
