// Least forms of network operations whose own code is not built yet.
#include "gump/core/cursor.h"
#include "net/handlers/party_requests.h"
#include "net/handlers/target_cursor.h"
#include "net/login/cafe_session.h"
#include "net/login/in_world.h"
#include "net/login/login_flow.h"
#include "net/login/shard_connections.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"

// The login flow is not built: a reconnect request is consumed and nothing attaches.
void AttachToGameServer(uint32_t, uint16_t) {}

// No shard switching yet: requests go through the current connection.
CShardEntry* GetCurrentShardEntry() {
    return nullptr;
}

// No target cursor has been requested yet.
uint32_t GetTargetCursorId() {
    return 0;
}

// The target request handler is not built: the kind is only what was set.
namespace {
uint8_t g_targetCursorKind = 0;
}  // namespace
uint8_t GetTargetCursorKind() {
    return g_targetCursorKind;
}
void SetTargetCursorKind(uint8_t kind) {
    g_targetCursorKind = kind;
}
void ClearTargetCursorKind() {
    g_targetCursorKind = 0;
}

// Nor its target kind, so it asks for an object; an answer only closes it.
int32_t GetTargetKind() {
    return 0;
}
void SendTargetResponse(CDrawObject* object) {
    if (object) {
        EndTargeting();
    }
}

// The general information packet is not built: party requests are not sent.
void SendPartyAddRequest(uint32_t) {}
void SendPartyRemoveRequest(uint32_t) {}
void SendPartyPrivateMessage(uint32_t, std::u16string_view) {}
void SendPartyPublicMessage(std::u16string_view) {}
void SendPartyAccept() {}
void SendPartyDecline() {}

// No further shard connections are kept yet: the shard commands do nothing.
void AddShardConnection(std::string_view) {}
void DisconnectShardFromMenu() {}
void SwitchShardBySocket(int32_t) {}

// No world to empty yet.
void ClearWorldForShardSwitch() {}

// The record's connection becomes the current connection; the player's state is not restored.
void ActivateShard(size_t position) {
    auto& list = GetShardList();
    if (position < list.size())
        SetCurrentConnection(list[position]->connection);
}

// No login flow yet: the world is never entered.
int32_t InWorldFlag = 0;

namespace {
uint32_t g_loginFlags = 0;
}  // namespace

// The flags as the word carries them; bit 1 belongs to the server-kept settings, not to them.
void SetLoginFlags(uint32_t flags) {
    g_loginFlags = flags & 0x7FD;
}

bool TestLoginFlag(int32_t flag) {
    return flag >= 0 && flag < 32 && (g_loginFlags >> flag & 1) != 0;
}
// No internet-cafe session is reported yet, so there are no values to read.
void LoadIGRRegistrySettings() {}

#include "net/handlers/target_packets.h"

// No cafe sessions, login confirm or target packets yet.
void CreateIGRListMutex() {}
uint32_t GetLoginPlayerSerial() {
    return 0;
}
void SendTargetCancel() {}

#include "net/login/connecting_box.h"

// No login flow shows its box yet.
CGump* ConnectingBox = nullptr;

namespace {
bool g_loginInProgress = false;
}  // namespace

// The log-in flow is not built: the flag is only kept.
bool IsLoginInProgress() {
    return g_loginInProgress;
}

void SetLoginInProgress(bool on) {
    g_loginInProgress = on;
}
