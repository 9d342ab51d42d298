// Switching between shard connections, as the connection-loss handling uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

struct CShardEntry;

// Empties the world before another shard becomes current.
void ClearWorldForShardSwitch();
// Makes the record at this position of the shard list current.
void ActivateShard(size_t position);
// The record of the shard in use, or null.
CShardEntry* GetCurrentShardEntry();

// The speech line's shard commands: open a further connection to the address text, close the
// current shard from the menu, switch to the shard of a socket (-1: the next one).
void AddShardConnection(std::string_view address);
void DisconnectShardFromMenu();
void SwitchShardBySocket(int32_t socket);
