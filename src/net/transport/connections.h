// The connection registry: the current connection that every SendPacket uses, the shard list,
// the record being serviced, deferred deletion, the connection seed, editing mode and the
// in-world flag; and the per-pass poll of every connection, the keep-alive and the life cycle of
// the current connection. Main thread only.
//
// Connection objects belong to the registry. A connection that a record or a flow drops is
// queued for deletion and deleted at the start of the next poll, never while a poll or a
// dispatch may still use it; a connection that is neither current nor held by a record is
// deleted there as well.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CGameConnection;
class CPacketConnection;
struct CShardEntry;

CGameConnection* GetCurrentConnection();
void SetCurrentConnection(CGameConnection* connection);
// A new connection, owned by the registry.
CGameConnection* NewGameConnection();
void QueueConnectionDelete(CGameConnection* connection);

// The shard list in order; a record is removed by RemoveShardEntry.
std::vector<std::unique_ptr<CShardEntry>>& GetShardList();
CShardEntry* AppendShardEntry(std::unique_ptr<CShardEntry> entry);
// Takes the record off the list and frees it (its connection is left alone).
void RemoveShardEntry(CShardEntry* entry);
// The record whose connection is `connection`, or none.
CShardEntry* FindShardEntry(const CPacketConnection* connection);
bool IsShardEntryListed(const CShardEntry* entry);
CShardEntry* GetServicedShard();
void SetServicedShard(CShardEntry* entry);

// The seed the next connection sends; set from the game-server-address packet, and by Connect
// to the local address while it is 0.
uint32_t GetConnectionSeed();
void SetConnectionSeed(uint32_t seed);

// Editing mode is on while the EditServer setting names an address (not 0): new connections
// then send no seed and nothing is scrambled, enciphered or padded.
bool IsEditingMode();

// Set once the world is entered; it keeps the keep-alive running.
bool IsInWorld();
void SetInWorld(bool on);

void CreateGameConnection();
void EnsureGameConnection();
bool IsGameConnectionOpen();
bool IsConnected();
bool ConnectGameConnection(uint32_t address, uint16_t port);
void CloseGameConnection();
void SetGameCipherPlainSeed(bool on);
void SetGamePhase(bool on);
// Asks the next poll to attach the serviced record's connection to this game server.
void SetPendingGameServer(uint32_t address, uint16_t port);

// Services every connection once: deferred deletes, then one poll over all sockets with a 1 ms
// timeout, then for each ready one its exception, write and read steps. Only one lost
// connection is handled per pass.
void PollConnections();
// Every 75 ms from the game tick: packet 0x73 goes out once 61 seconds have passed since the
// last one, while in the world or in the game phase.
void SendKeepAlive();
uint32_t GetLocalIPv4();

void DestroyGameConnection();
void DestroyAllConnections();
// Deletes every record and connection and clears the registry's state (shutdown and tests).
void ShutdownConnections();
