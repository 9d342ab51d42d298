// Several game-server connections at once, one shard record each: opening a further shard by
// name, the shard menu, switching the world between shards and closing one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CShardEntry;

// Empties the world before another shard becomes current.
void ClearWorldForShardSwitch();
// Makes the record at this position of the shard list current.
void ActivateShard(size_t position);
// The record of the shard in use, or null.
CShardEntry* GetCurrentShardEntry();

// Opens a further shard's connection, or switches to the shard when it is open already and a
// socket handle (not -1) asks for it.
void ConnectToShard(std::string_view name, int32_t socket);
// The speech line's "con".
void AddShardConnection(std::string_view name);
// Makes the shard of the connection with this socket handle current; -1 asks with the menu.
void SwitchShardBySocket(int32_t socket);
// The menu without greying; the chosen shard's connection is closed by the next poll.
void DisconnectShardFromMenu();
// Saves the player's state into the record of the current connection.
void SaveShardPosition();
// Bit i: map i is present; sent in the client block and the map-file report.
uint32_t GetMapFileMask();

// One item of the shard menu.
struct ShardMenuItem {
    std::string text;
    bool greyed = false;
};
// Shows the items and returns the index of the chosen one, or -1 when the menu was dismissed.
using ShardMenuChooser = std::function<int32_t(const std::vector<ShardMenuItem>&)>;
// Tests answer the menu themselves; an empty chooser restores the popup menu.
void SetShardMenuChooser(ShardMenuChooser chooser);
// The popup menu over the shard records. The current record saves the player's state first and
// is greyed when `greyCurrent` is set; records still logging in show " (connecting)" and are
// greyed. When a record is chosen and is still on the list, the current record saves the
// player's state again and `chosen` runs with the record; a dismissed menu runs nothing.
void ShowShardMenu(bool greyCurrent, std::function<void(CShardEntry*)> chosen);
