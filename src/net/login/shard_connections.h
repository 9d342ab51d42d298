// Switching between shard connections, as the connection-loss handling uses it.
#pragma once

#include <cstddef>

struct CShardEntry;

// Empties the world before another shard becomes current.
void ClearWorldForShardSwitch();
// Makes the record at this position of the shard list current.
void ActivateShard(size_t position);
// The record of the shard in use, or null.
CShardEntry* GetCurrentShardEntry();
