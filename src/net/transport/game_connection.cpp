/*
 * Handles incoming packets and lost connections for the client, with the loss bookkeeping kept in
 * one file-wide state shared by all connections. A packet is matched to its shard entry first, so
 * its handler runs with that entry as the serviced one. A loss first removes the failed shard and
 * moves to another if one is left. Only when none is left do the message box and the paced retry
 * come into play.
 */
#include "net/transport/game_connection.h"

#include "gfx/world/world_view.h"
#include "gump/core/frame_changes.h"
#include "gump/dialogs/message_box.h"
#include "gump/drag_gump.h"
#include "net/login/connection_loss.h"
#include "net/login/shard_connections.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/packet_dispatch.h"
#include "net/transport/packet_table.h"
#include "platform/clock.h"

namespace {

constexpr int32_t kRetryPeriod = 13;
// Each reported loss sleeps this long, which slows a caller that keeps reporting the same loss.
constexpr uint32_t kLossPauseMs = 76;

struct LossState {
    int32_t retryCounter = 0;
    bool lossReport = false;
    CWaitingGump* frontEndBox = nullptr;
    bool inGame = false;
};

LossState g_loss;

}  // namespace

bool GetConnectionLossReport() {
    return g_loss.lossReport;
}

void SetConnectionLossReport(bool on) {
    g_loss.lossReport = on;
}

CWaitingGump* GetFrontEndMessageBox() {
    return g_loss.frontEndBox;
}

void SetFrontEndMessageBox(CWaitingGump* box) {
    g_loss.frontEndBox = box;
}

bool IsInGame() {
    return g_loss.inGame;
}

void SetInGame(bool on) {
    g_loss.inGame = on;
}

int32_t GetLossRetryCounter() {
    return g_loss.retryCounter;
}

void ResetConnectionLossState() {
    g_loss = LossState{};
}

void CGameConnection::DispatchPacket(std::span<const uint8_t> packet) {
    SetServicedShard(FindShardEntry(this));
    const uint8_t id = packet[0];
    // During the game phase a connection other than the current one may deliver only the secondary
    // packet ids; its other packets are dropped before they mark a gump change.
    if (this != GetCurrentConnection() && IsGamePhase() && !IsSecondaryConnectionPacket(id))
        return;
    // What a packet changes may show in any window.
    NoteGumpChange();
    if (id == kPausePacket) {
        if (packet.size() > 1 && packet[1] != 0)
            SetPaused(true);
        // The pause packet never reaches the handler table, even when its flag is zero or absent.
        return;
    }
    if (PacketHandler handler = FindPacketHandler(id))
        handler(packet);
}

void CGameConnection::OnConnectionLost() {
    // A loss met during a poll pass drops the record of the connection that failed (which is
    // the serviced one, unless another connection failed while it was being serviced).
    CShardEntry* shard = GetServicedShard();
    if (shard != nullptr && shard->connection != this)
        shard = FindShardEntry(this);
    if (shard != nullptr) {
        // The pointer is copied out because the entry is removed before the connection is closed.
        CGameConnection* connection = shard->connection;
        RemoveShardEntry(shard);
        SetServicedShard(nullptr);
        if (connection != nullptr) {
            connection->Close();
            QueueConnectionDelete(connection);
        }
        if (this != GetCurrentConnection())
            return;
        if (!GetShardList().empty()) {
            ClearWorldForShardSwitch();
            ActivateShard(0);
            return;
        }
    }
    if (!g_loss.lossReport)
        return;
    if (g_loss.frontEndBox == nullptr) {
        DestroyDragGump();
        g_loss.frontEndBox = ShowMessageBox("Connection lost", nullptr, 0, true);
    }
    // The counter starts at 0, so the first reported loss acts at once and sets it to 13; the next
    // action comes 13 calls later.
    if (--g_loss.retryCounter <= 0) {
        g_loss.retryCounter = kRetryPeriod;
        if (!g_loss.inGame)
            CloseGameConnection();
    }
    UpdateWorldView();
    platform::SleepMs(kLossPauseMs);
}
