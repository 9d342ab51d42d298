// The status windows' part of the status-bar table: entries taken for new bars (a party entry
// for a member, else a free or reused entry of the other mobiles), freed and moved to the
// party's entries.
#include <algorithm>
#include <vector>

#include "gump/core/gump_system.h"
#include "net/handlers/general_info/general_info_packet.h"
#include "net/handlers/general_info/party_table.h"
#include "windows/character/bars/status_gump.h"
#include "world/speech/system_message.h"
#include "world/view/target_markers.h"

namespace {

constexpr uint8_t kMessageFont = 3;

// The first entry of the range that is free or already holds the serial; -1 when none.
int32_t FreeOrOwnEntry(uint32_t serial, int32_t first) {
    auto& table = StatusBarSlots();
    for (int32_t i = first; i < first + kFirstOtherStatusSlot; ++i) {
        if (table[static_cast<size_t>(i)] == 0 || table[static_cast<size_t>(i)] == serial) {
            return i;
        }
    }
    return -1;
}

// Every status window of the serial is deleted; false when there was none.
bool CloseStatusWindowsOf(uint32_t serial) {
    std::vector<CStatusGump*> doomed;
    for (CStatusGump* g : AllStatusGumps()) {
        if (g->Serial() == serial) {
            doomed.push_back(g);
        }
    }
    for (CStatusGump* g : doomed) {
        delete g;
    }
    return !doomed.empty();
}

}  // namespace

void TakeStatusBarEntry(uint32_t serial) {
    auto& table = StatusBarSlots();
    if (serial == 0) {
        return;
    }
    if (CPartyTable::IsMember(serial)) {
        if (!MoveStatusBarEntryToParty(serial)) {
            if (const int32_t i = FreeOrOwnEntry(serial, 0); i >= 0) {
                table[static_cast<size_t>(i)] = serial;
            }
        }
        return;
    }
    if (const int32_t i = FreeOrOwnEntry(serial, kFirstOtherStatusSlot); i >= 0) {
        table[static_cast<size_t>(i)] = serial;
        return;
    }
    for (size_t i = kFirstOtherStatusSlot; i < table.size(); ++i) {
        const uint32_t old = table[i];
        if (FindTargetGumpForObject(old)) {
            continue;
        }
        // The entry is the new serial's before the old bars go, so their destructors free
        // nothing of it; each tells the server of its own closing.
        table[i] = serial;
        if (!CloseStatusWindowsOf(old)) {
            SendStatusBarClosed(old);
        }
        ShowSystemMessage(0, kMessageFont, kTooManyStatusBars);
        return;
    }
}

void FreeStatusBarEntries(uint32_t serial) {
    if (serial != 0) {
        std::ranges::replace(StatusBarSlots(), serial, 0u);
    }
}

bool MoveStatusBarEntryToParty(uint32_t serial) {
    auto& table = StatusBarSlots();
    if (serial == 0 || !CPartyTable::IsMember(serial)) {
        return false;
    }
    const auto from = std::find(table.begin() + kFirstOtherStatusSlot, table.end(), serial);
    if (from == table.end()) {
        return false;
    }
    const auto to = std::find(table.begin(), table.begin() + kFirstOtherStatusSlot, 0u);
    if (to == table.begin() + kFirstOtherStatusSlot) {
        return false;
    }
    *to = serial;
    *from = 0;
    return true;
}

bool CStatusGump::MoveToPartySlot() {
    return MoveStatusBarEntryToParty(Serial());
}
