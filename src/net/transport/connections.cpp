/*
 * Owns the connections and shard records and drives them with one poll per pass. A pass frees
 * dropped connections, makes sure a current one exists, handles close and reconnect requests, then
 * waits on the open sockets and lets each ready connection run its steps. Those steps can remove
 * records or connections, so pointers are checked against the registry again before use. All
 * functions share one registry object without a lock.
 */
#include "net/transport/connections.h"

#include <algorithm>

#include "app/report/report.h"
#include "app/settings/config_values.h"
#include "app/shell/game_tick.h"
#include "app/shell/main_window.h"
#include "chat/messenger/gm_chat_link.h"
#include "net/login/login_flow.h"
#include "net/login/shard_entry.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_builders.h"
#include "net/transport/wait_sockets.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "world/speech/speech.h"

namespace {

// The two unique_ptr lists own their objects; the other pointers, and the connection inside each
// record, only refer to them and must be cleared when the object goes.
struct Registry {
    std::vector<std::unique_ptr<CGameConnection>> connections;
    CGameConnection* current = nullptr;
    std::vector<std::unique_ptr<CShardEntry>> shards;
    // The record being worked on, so that a packet handler's SetPendingGameServer knows which one
    // to mark.
    CShardEntry* serviced = nullptr;
    std::vector<CGameConnection*> deferredDeletes;
    uint32_t seed = 0;
    bool inWorld = false;
    int64_t lastKeepAlive = 0;
};

Registry g;

// Clears the current pointer and the records that refer to the connection before freeing it, so
// neither is left dangling. A pointer the registry no longer owns is only compared and frees
// nothing.
void DeleteConnection(CGameConnection* connection) {
    if (connection == nullptr)
        return;
    if (g.current == connection)
        g.current = nullptr;
    for (auto& shard : g.shards) {
        if (shard->connection == connection)
            shard->connection = nullptr;
    }
    std::erase_if(g.connections, [&](const auto& c) { return c.get() == connection; });
}

bool IsHeld(const CGameConnection* connection) {
    if (connection == g.current)
        return true;
    return std::any_of(g.shards.begin(), g.shards.end(),
                       [&](const auto& shard) { return shard->connection == connection; });
}

// Step 1 of the poll: the queued connections, and those nothing holds any more.
void DeleteDroppedConnections() {
    std::vector<CGameConnection*> queued;
    // Swapping empties the queue first, so a deletion queued while these run waits for the next
    // pass.
    queued.swap(g.deferredDeletes);
    for (CGameConnection* connection : queued)
        DeleteConnection(connection);
    // Queued connections went even if a record still held them; this sweep takes only those that
    // nothing holds.
    std::erase_if(g.connections, [](const auto& c) { return !IsHeld(c.get()); });
}

// A server that stopped in the middle of a packet, or left a keep-alive unanswered, for the
// configured time is treated as gone: its socket is closed so that the loss path runs.
void CloseStalledConnection(CGameConnection& connection) {
    // A timeout of zero or less turns the check off.
    if (g_ServerTimeout <= 0 || IsTearingDown())
        return;
    // The cap keeps the product within 32 bits: a setting of 5000 becomes 3600 s, or 3,600,000 ms.
    const uint32_t timeoutMs = static_cast<uint32_t>(std::min(g_ServerTimeout, 3600)) * 1000u;
    if (!connection.IsOpen() || !connection.HasStalled(platform::GetTickCount(), timeoutMs))
        return;
    ReportError(
        "The server sent nothing for %d s while a packet or an answer was due: "
        "connection closed",
        static_cast<int>(timeoutMs / 1000));
    connection.Close();
}

// Entry i describes the same socket as poll item i. The three values are a snapshot that
// StillServiceable compares with the present state.
struct Gathered {
    CShardEntry* shard;
    CGameConnection* connection;
    platform::SocketHandle handle;
};

// Step 3 of the poll: close requests, reconnect requests, closed sockets, and the sockets to
// wait on.
void GatherSockets(std::vector<Gathered>& gathered, std::vector<platform::PollItem>& items) {
    // Walks by index and reads the size each time, since attaching to a game server can change the
    // list.
    for (size_t i = 0; i < g.shards.size(); ++i) {
        CShardEntry* shard = g.shards[i].get();
        g.serviced = shard;
        // The closed socket is then found by the IsOpen test below, so a requested close takes the
        // same path as a lost connection.
        if (shard->closeRequest && shard->connection != nullptr)
            shard->connection->Close();
        if (shard->reconnect) {
            // Cleared before attaching, so the request runs once and one made during the attach is
            // kept.
            shard->reconnect = false;
            AttachToGameServer(shard->reconnectAddress, shard->reconnectPort);
            // The attach may have freed the record; only its address is compared before the walk
            // stops.
            if (!IsShardEntryListed(shard))
                return;
        }
        CGameConnection* connection = shard->connection;
        if (connection == nullptr)
            continue;
        CloseStalledConnection(*connection);
        if (!connection->IsOpen()) {
            // Losing a connection drops its record, so the rest wait for the next pass.
            if (!IsTearingDown())
                connection->OnConnectionLost();
            // Sockets gathered before this one are still polled in this pass.
            return;
        }
        gathered.push_back({shard, connection, connection->Handle()});
        items.push_back({connection->Handle(), connection->HasPendingOutput()});
    }
}

// The order of the tests matters: the record must be listed before it is read, and must still hold
// the connection before that is used. The handle differs if the connection was reopened on another
// socket.
bool StillServiceable(const Gathered& entry) {
    return IsShardEntryListed(entry.shard) && entry.shard->connection == entry.connection &&
           entry.connection->IsOpen() && entry.connection->Handle() == entry.handle;
}

}  // namespace

CGameConnection* GetCurrentConnection() {
    return g.current;
}

void SetCurrentConnection(CGameConnection* connection) {
    // Lines queued by the speech throttle were typed for the shard being left.
    if (g.current != connection)
        ClearSpeechQueue();
    g.current = connection;
}

// The pointer stays valid as the list grows. The caller must make the connection current or give
// it to a listed record before the next poll, which otherwise frees it.
CGameConnection* NewGameConnection() {
    g.connections.push_back(std::make_unique<CGameConnection>());
    return g.connections.back().get();
}

void QueueConnectionDelete(CGameConnection* connection) {
    if (connection != nullptr && std::find(g.deferredDeletes.begin(), g.deferredDeletes.end(),
                                           connection) == g.deferredDeletes.end())
        g.deferredDeletes.push_back(connection);
}

std::vector<std::unique_ptr<CShardEntry>>& GetShardList() {
    return g.shards;
}

CShardEntry* AppendShardEntry(std::unique_ptr<CShardEntry> entry) {
    g.shards.push_back(std::move(entry));
    return g.shards.back().get();
}

void RemoveShardEntry(CShardEntry* entry) {
    // Without this, a later SetPendingGameServer would write into the freed record.
    if (g.serviced == entry)
        g.serviced = nullptr;
    std::erase_if(g.shards, [&](const auto& shard) { return shard.get() == entry; });
}

CShardEntry* FindShardEntry(const CPacketConnection* connection) {
    for (auto& shard : g.shards) {
        if (shard->connection == connection)
            return shard.get();
    }
    return nullptr;
}

// Compares addresses without following the pointer, so it can be asked about a record that may
// already be freed.
bool IsShardEntryListed(const CShardEntry* entry) {
    return std::any_of(g.shards.begin(), g.shards.end(),
                       [&](const auto& shard) { return shard.get() == entry; });
}

CShardEntry* GetServicedShard() {
    return g.serviced;
}

void SetServicedShard(CShardEntry* entry) {
    g.serviced = entry;
}

uint32_t GetConnectionSeed() {
    return g.seed;
}

void SetConnectionSeed(uint32_t seed) {
    g.seed = seed;
}

bool IsEditingMode() {
    return g_EditServer.address != 0;
}

bool IsInWorld() {
    return g.inWorld;
}

void SetInWorld(bool on) {
    g.inWorld = on;
}

// A previous current connection is not closed here; the next poll frees it if no record holds it.
void CreateGameConnection() {
    g.current = NewGameConnection();
}

void EnsureGameConnection() {
    if (g.current == nullptr)
        CreateGameConnection();
}

bool IsGameConnectionOpen() {
    return g.current != nullptr && g.current->IsOpen();
}

bool IsConnected() {
    return IsGameConnectionOpen();
}

bool ConnectGameConnection(uint32_t address, uint16_t port) {
    return g.current != nullptr && g.current->Connect(address, port);
}

void CloseGameConnection() {
    if (IsGameConnectionOpen())
        g.current->Close();
}

void SetGameCipherPlainSeed(bool on) {
    if (g.current != nullptr)
        g.current->SetPlainSeed(on);
}

void SetGamePhase(bool on) {
    if (g.current != nullptr)
        g.current->SetGamePhase(on);
}

// Only notes the request, because it can arrive while the connection is still dispatching packets;
// GatherSockets carries it out on a later pass.
void SetPendingGameServer(uint32_t address, uint16_t port) {
    if (g.serviced == nullptr) {
        ReportError("Game server address received outside a shard connection: ignored");
        return;
    }
    g.serviced->reconnect = true;
    g.serviced->reconnectAddress = address;
    g.serviced->reconnectPort = port;
}

// Adds the open sockets to wait on and returns false when the poll has work that no socket would
// signal: a queued deletion, a close or reconnect request, or a closed connection awaiting its
// loss handling.
bool GatherWaitSockets(std::vector<platform::PollItem>& items) {
    bool quiet = g.deferredDeletes.empty();
    for (const auto& shard : g.shards) {
        CGameConnection* connection = shard->connection;
        if (shard->closeRequest || shard->reconnect) {
            quiet = false;
        }
        if (connection == nullptr) {
            continue;
        }
        if (!connection->IsOpen()) {
            quiet = false;
            continue;
        }
        platform::PollItem item;
        item.socket = connection->Handle();
        item.wantWrite = connection->HasPendingOutput();
        items.push_back(item);
    }
    return quiet;
}

void PollConnections() {
    DeleteDroppedConnections();
    EnsureGameConnection();

    std::vector<Gathered> gathered;
    std::vector<platform::PollItem> items;
    GatherSockets(gathered, items);

    if (!items.empty() && platform::PollSockets(items, 1) > 0) {
        for (size_t i = 0; i < gathered.size(); ++i) {
            const Gathered& entry = gathered[i];
            const platform::PollItem& item = items[i];
            // Handlers of an earlier entry may have closed, replaced or removed this one.
            if (!StillServiceable(entry))
                continue;
            g.serviced = entry.shard;
            // A step that returns false ends this connection's turn, so the later steps do not run
            // on it.
            if (item.exception && !entry.connection->OnException())
                continue;
            if (item.writable && !entry.connection->OnWritable())
                continue;
            if (item.readable)
                entry.connection->OnReadable();
        }
    }
    // From here on a game server address is refused, as it would belong to no record.
    g.serviced = nullptr;
    PollGmChatLink();
}

void SendKeepAlive() {
    const int64_t now = GetTickSeconds();
    if (!g.inWorld && (g.current == nullptr || !g.current->IsGamePhase())) {
        // Moving the time along while idle makes the first ping wait a full interval after play
        // starts.
        g.lastKeepAlive = now;
        return;
    }
    // Whole seconds and a strict comparison: after a ping at 100, nothing goes out at 160 and the
    // next is sent at 161.
    if (now - g.lastKeepAlive > 60) {
        g.lastKeepAlive = now;
        uint8_t buffer[2];
        SendPacket(BuildPingPacket(buffer, 0));
    }
}

uint32_t GetLocalIPv4() {
    return platform::LocalIPv4();
}

bool SendPacket(std::span<const uint8_t> packet) {
    return g.current != nullptr && g.current->SendPacket(packet);
}

// Frees the connection at once instead of queueing it, so no step of that connection may still be
// running.
void DestroyGameConnection() {
    CGameConnection* current = g.current;
    if (current == nullptr)
        return;
    if (current->IsOpen())
        current->Close();
    DeleteConnection(current);
}

// Covers the queued connections and the current one; those held only by other records stay until
// ShutdownConnections.
void DestroyAllConnections() {
    std::vector<CGameConnection*> queued;
    queued.swap(g.deferredDeletes);
    for (CGameConnection* connection : queued)
        DeleteConnection(connection);
    DestroyGameConnection();
}

void ShutdownConnections() {
    // Records go before the connections they point to; the assignment below then resets the
    // remaining pointers, seed and flags.
    g.shards.clear();
    g.connections.clear();
    g = Registry{};
}
