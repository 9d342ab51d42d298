/*
 * Moves the one player and world between several shard connections, each described by a record. A
 * switch empties the world, makes the target's connection current and puts back the state its
 * record kept; the position is not set locally but requested with a spoken command. The shard menu
 * saves the current record before it opens and again before its callback runs, and that callback
 * may come long after the call has returned. Connections are opened and flagged for closing here,
 * while the connection poll closes and frees them.
 */
#include "net/login/shard_connections.h"

#include <algorithm>
#include <memory>

#include "app/settings/config_text.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/shell/main_window.h"
#include "gfx/world/seasons.h"
#include "gump/dialogs/popup_menu.h"
#include "net/login/login_flow.h"
#include "net/login/login_state.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "world/movement/walking.h"
#include "world/objects/player_mobile.h"
#include "world/objects/update_range.h"
#include "world/objects/world_objects.h"
#include "world/speech/speech.h"
#include "world/speech/system_message.h"
#include "world/terrain/terrain_view.h"

namespace {

ShardMenuChooser g_chooser;

// Case is ignored, so asking for "north" finds a record named "North" and ConnectToShard opens no
// second connection.
CShardEntry* FindByName(std::string_view name) {
    for (auto& shard : GetShardList()) {
        if (EqualsNoCase(shard->name, name))
            return shard.get();
    }
    return nullptr;
}

// Handles are compared only on open connections, so a record whose socket is closed cannot match.
CShardEntry* FindBySocket(int32_t socket) {
    for (auto& shard : GetShardList()) {
        if (shard->connection != nullptr && shard->connection->IsOpen() &&
            shard->connection->Handle() == socket)
            return shard.get();
    }
    return nullptr;
}

// An entry that is not listed gives the list's size, which ActivateShard rejects as out of range.
size_t PositionOf(const CShardEntry* entry) {
    auto& list = GetShardList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == entry)
            return i;
    }
    return list.size();
}

// Null is accepted, so a failed lookup can be passed straight in; choosing the shard already in
// use leaves the world as it is.
void SwitchTo(CShardEntry* target) {
    if (target == nullptr || target->connection == GetCurrentConnection())
        return;
    // The clearing comes first because it resets the player's update range, which ActivateShard
    // then sets from the record.
    ClearWorldForShardSwitch();
    ActivateShard(PositionOf(target));
}

// The test chooser answers at once; else the popup menu at the cursor answers when it closes.
void ChooseFromMenu(const std::vector<ShardMenuItem>& items, PopupMenuChoice then) {
    if (g_chooser) {
        then(g_chooser(items));
        return;
    }
    std::vector<PopupMenuItem> menu;
    for (const ShardMenuItem& item : items)
        menu.push_back({item.text, item.greyed});
    TrackPopupMenu(menu, std::move(then));
}

// The current record keeps the player's state and z.
void SaveCurrentShard() {
    CShardEntry* current = GetCurrentShardEntry();
    if (current == nullptr)
        return;
    // Without a player this changes nothing, and z32 then just repeats the z saved earlier.
    SaveShardPosition();
    current->z32 = current->z;
}

}  // namespace

CShardEntry* GetCurrentShardEntry() {
    return FindShardEntry(GetCurrentConnection());
}

uint32_t GetMapFileMask() {
    return g_MapPresenceMask;
}

void SetShardMenuChooser(ShardMenuChooser chooser) {
    g_chooser = std::move(chooser);
}

void SaveShardPosition() {
    CShardEntry* shard = GetCurrentShardEntry();
    if (shard == nullptr || g_Player == nullptr)
        return;
    shard->x = g_Player->x;
    shard->y = g_Player->y;
    shard->z = g_Player->z;
    shard->direction = g_Player->direction;
    shard->updateRange = static_cast<uint8_t>(g_Player->GetUpdateRange());
    shard->mapNumber = CurrentFacet;
    shard->season = GetSeason();
    // Both arrays need the same length: this copy is bounded by the player's keys, the one back in
    // ActivateShard by the record's five.
    std::copy(g_Player->walkKeys.begin(), g_Player->walkKeys.end(), shard->fastWalkKeys);
}

void ShowShardMenu(bool greyCurrent, std::function<void(CShardEntry*)> chosen) {
    std::vector<ShardMenuItem> items;
    std::vector<const CShardEntry*> records;
    SaveCurrentShard();
    for (auto& shard : GetShardList()) {
        ShardMenuItem item{shard->name, false};
        if (shard->connection != nullptr && shard->connection == GetCurrentConnection())
            item.greyed = greyCurrent;
        // Tested after the current shard, so it wins: a shard that has not entered the world is
        // greyed even when greyCurrent is false.
        if (shard->connection == nullptr || !shard->connection->HasEnteredWorld()) {
            item.text += " (connecting)";
            item.greyed = true;
        }
        records.push_back(shard.get());
        items.push_back(std::move(item));
    }
    std::vector<bool> greyed;
    for (const ShardMenuItem& item : items)
        greyed.push_back(item.greyed);
    // The callback owns its flags, pointers and follow-up, since the popup menu can call it after
    // the locals here are gone.
    ChooseFromMenu(items, [greyed = std::move(greyed), records = std::move(records),
                           then = std::move(chosen)](int32_t index) {
        // The flags are checked again because a chooser may return the index of a greyed item.
        if (index < 0 || static_cast<size_t>(index) >= records.size() || greyed[index])
            return;
        // The menu may have stayed open while the player moved, and records may have gone.
        CShardEntry* record = nullptr;
        for (auto& shard : GetShardList()) {
            // The remembered pointer is only compared, never followed, as its record may have been
            // freed while the menu was open.
            if (shard.get() == records[static_cast<size_t>(index)])
                record = shard.get();
        }
        if (record == nullptr)
            return;
        SaveCurrentShard();
        then(record);
    });
}

void ConnectToShard(std::string_view name, int32_t socket) {
    if (CShardEntry* found = FindByName(name)) {
        ShowSystemMessage(0, 3, "You are already connected to that shard!");
        if (socket == -1)
            return;
        found->switchOnConfirmSocket = socket;
        // An open connection becomes current at once; for a closed one the menu lets the player
        // pick another shard.
        if (found->connection != nullptr && found->connection->IsOpen())
            SwitchTo(found);
        else
            ShowShardMenu(true, SwitchTo);
        return;
    }
    auto entry = std::make_unique<CShardEntry>();
    entry->name = std::string(name);
    entry->playerSerial = 0xFFFFFFFF;
    entry->updateRange = 18;
    // The registry owns the connection but frees it at the next poll unless it is current or in a
    // listed record, so the entry must be appended before then.
    CGameConnection* connection = NewGameConnection();
    connection->SetShardConnection(true);
    connection->SetEnteredWorld(false);
    connection->SetGamePhase(false);
    entry->connection = connection;
    const LoginState& login = GetLoginState();
    if (login.selectedAddress != 0)
        connection->Connect(login.selectedAddress, login.selectedPort);
    entry->switchOnConfirmSocket = socket;
    AppendShardEntry(std::move(entry));
    // The entry has been moved into the list, so the login goes through the local connection
    // pointer.
    SendAccountLogin(connection, g_NextLoginKey);
}

void AddShardConnection(std::string_view name) {
    ConnectToShard(name, -1);
}

void SwitchShardBySocket(int32_t socket) {
    if (socket == -1)
        ShowShardMenu(true, SwitchTo);
    else
        SwitchTo(FindBySocket(socket));
}

void DisconnectShardFromMenu() {
    // Only a flag is set; passing false keeps the current shard selectable, so it can be closed
    // too.
    ShowShardMenu(false, [](CShardEntry* chosen) { chosen->closeRequest = true; });
}

void ClearWorldForShardSwitch() {
    if (g_Player != nullptr)
        g_Player->ResetUpdateRange();
    RemoveAllWorldObjects();
    ResetTerrainCache();
    ResetWalkQueue();
    ResetUpdateRange();
}

void ActivateShard(size_t position) {
    auto& list = GetShardList();
    if (position >= list.size())
        return;
    CShardEntry* shard = list[position].get();
    ShowSystemMessage(0, 3, "Switching server!");
    // This must come before the speech below, which is meant for the new shard; it also drops
    // speech lines still queued for the old one.
    SetCurrentConnection(shard->connection);
    SetLoginPlayerSerial(shard->playerSerial);
    if (g_Player != nullptr) {
        g_Player->SetSerial(shard->playerSerial);
        g_Player->SetUpdateRange(shard->updateRange);
        std::copy(std::begin(shard->fastWalkKeys), std::end(shard->fastWalkKeys),
                  g_Player->walkKeys.begin());
    }
    SetSeason(shard->season);
    CurrentFacet = static_cast<uint8_t>(shard->mapNumber);
    // A record at x 1496, y 1628, z 10 produces "=tp (1496 1628 10)".
    const std::string tp = "=tp (" + std::to_string(shard->x) + " " + std::to_string(shard->y) +
                           " " + std::to_string(shard->z) + ")";
    SayAscii(tp, 0);
    const std::string title = (g_AccountName + " (" + shard->name + ")").substr(0, 63);
    SetWindowTitle(title.c_str());
}
