// Choosing and connecting to a login server, the account login and the hand-over to a game
// server.
#include <cstdlib>
#include <memory>

#include "app/report/report.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/settings/server_address.h"
#include "app/shell/main_window.h"
#include "frontend/acct_login_gump.h"
#include "net/login/cafe_session.h"
#include "net/login/connection_loss.h"
#include "net/login/login_boxes.h"
#include "net/login/login_flow.h"
#include "net/login/login_state.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_builders.h"
#include "platform/clock.h"
#include "world/speech/system_message.h"

namespace {

// Takes the client from no connection to a game server. ConnectToLoginServer tries the configured
// servers in turn and gives the one that answers a shard entry, VerifyAccount stores the account
// and sends the login, and AttachToGameServer moves on to the address of the chosen game server.
// The selected address passes between them in the login state, and the serviced shard entry names
// the connection in use.
constexpr int kGameServerAttempts = 3;
constexpr uint32_t kNoAddressCliloc = 3000015;

// The caller's buffer is wiped whether or not the packet was sent, so login data does not stay on
// the stack. A null connection or a packet that did not fit gives false without a send.
bool SendOn(CGameConnection* connection, PacketWriter& w, std::span<uint8_t> buffer) {
    const bool sent = connection != nullptr && w.Ok() && connection->SendPacket(w.Packet());
    WipePacket(buffer);
    return sent;
}

void SendGameLogin(CGameConnection* connection) {
    uint8_t buffer[65];
    PacketWriter w = BuildGameLoginPacket(buffer);
    SendOn(connection, w, buffer);
}

}  // namespace

void SelectLoginServerAddress() {
    LoginState& login = GetLoginState();
    SetInWorld(false);
    EnsureGameConnection();
    GetCurrentConnection()->SetGamePhase(false);
    GetCurrentConnection()->SetPlainSeed(false);
    // Cleared first, so that each early return leaves address 0, which ConnectToLoginServer counts
    // as a failed attempt.
    login.selectedAddress = 0;
    login.selectedPort = 0;
    if (IsEditingMode()) {
        login.selectedAddress = g_EditServer.address;
        login.selectedPort = g_EditServer.port;
        return;
    }
    // Without an entry nothing is selected, and every connect attempt fails.
    if (g_SelectedLoginServer < 0 || g_LoginServers.empty())
        return;
    // The remainder keeps an index from a longer list within bounds: 7 with three entries picks
    // entry 1.
    const LoginServerEntry& entry =
        g_LoginServers[static_cast<size_t>(g_SelectedLoginServer) % g_LoginServers.size()];
    ServerAddress address = entry.address;
    // The host text is parsed only when the entry has no numeric address yet.
    if (address.address == 0)
        address = ParseServerAddress(entry.host);
    login.selectedAddress = address.address;
    login.selectedPort = address.port;
}

bool ConnectToLoginServer() {
    SetConnectionLossReport(true);
    if (IsGameConnectionOpen())
        return true;
    std::srand(platform::GetTickCount());
    const int32_t count = static_cast<int32_t>(g_LoginServers.size());
    // Starting at a random entry spreads clients over the servers.
    g_SelectedLoginServer = count > 0 ? std::rand() % count : 0;

    CGameConnection* connection = NewGameConnection();
    bool connected = false;
    // Makes up to count + 1 attempts. With three servers and a start at 2 it tries 2, 0, 1 and
    // then 2 again. An empty list still gets one attempt, which editing mode needs because its
    // address does not come from the list.
    for (int32_t attempt = 0; attempt <= count && !connected; ++attempt) {
        SelectLoginServerAddress();
        const LoginState& login = GetLoginState();
        connected = login.selectedAddress != 0 &&
                    connection->Connect(login.selectedAddress, login.selectedPort);
        if (!connected && count > 0)
            g_SelectedLoginServer = (g_SelectedLoginServer + 1) % count;
    }
    if (!connected) {
        QueueConnectionDelete(connection);
        return false;
    }
    connection->SetShardConnection(false);
    connection->SetEnteredWorld(false);
    connection->SetGamePhase(false);
    // The shard entry is made only after a connection succeeded, so a failed round adds nothing to
    // the list.
    auto entry = std::make_unique<CShardEntry>();
    entry->connection = connection;
    CShardEntry* shard = AppendShardEntry(std::move(entry));
    SetServicedShard(shard);
    SetCurrentConnection(connection);
    return true;
}

void VerifyAccount(std::string_view account, std::string_view password, uint8_t nextLoginKey) {
    // The login fields hid themselves for the attempt: as the box's opener they come back with
    // its OK, which is all the player has when the login server goes away without an answer.
    CGump* fields = GetAcctLoginGump();
    ShowLoginBox("Verifying Account... ", fields != nullptr ? fields : MainMenuOwner());
    if (g_AccountName != account)
        g_AccountName = account;
    if (g_AccountPassword != password)
        g_AccountPassword = password;
    // The account and password are stored before this point because SendAccountLogin is not given
    // them.
    EnsureGameConnection();
    SendAccountLogin(GetCurrentConnection(), nextLoginKey);
}

void SendAccountLogin(CGameConnection* connection, uint8_t nextLoginKey) {
    uint8_t buffer[82];
    if (IsIGRMode()) {
        std::array<uint8_t, 16> cafeId{};
        const std::string& id = GetIGRId();
        // At most 16 bytes of the id are copied; a shorter one is padded with zeros, and one of 16
        // or more has no terminator.
        std::copy_n(id.begin(), std::min(id.size(), cafeId.size()), cafeId.begin());
        PacketWriter w = BuildIGRAccountLoginPacket(buffer, nextLoginKey, cafeId);
        SendOn(connection, w, buffer);
        return;
    }
    PacketWriter w = BuildAccountLoginPacket(buffer, nextLoginKey);
    SendOn(connection, w, buffer);
}

// There are three outcomes: no address shows a message and closes the shard's connection, a
// further shard gets a connection of its own, and the ordinary login replaces the current
// connection. In the last case the window title changes and failures are shown in a box.
void AttachToGameServer(uint32_t address, uint16_t port) {
    CShardEntry* shard = GetServicedShard();
    if (address == 0) {
        ShowLoginClilocBox(kNoAddressCliloc, MainMenuOwner());
        if (shard != nullptr && shard->connection != nullptr)
            shard->connection->Close();
        return;
    }
    if (shard != nullptr && shard->connection != nullptr &&
        shard->connection->IsShardConnection()) {
        // A further shard: a fresh connection, keyed with the plain seed and enciphered from its
        // first packet on.
        CGameConnection* old = shard->connection;
        old->Close();
        QueueConnectionDelete(old);
        CGameConnection* connection = NewGameConnection();
        // The seed kind, shard mark and game phase are set before Connect, so they already hold
        // when the first bytes go out.
        connection->SetPlainSeed(true);
        connection->SetShardConnection(true);
        connection->SetGamePhase(true);
        shard->connection = connection;
        connection->Connect(address, port);
        SendGameLogin(connection);
        ShowSystemMessage(0, 3, "Logging into " + shard->name + ".");
        return;
    }

    SetWindowTitle("Connecting...");
    // When the address is this machine's own, the current connection is kept and the game login
    // goes out on it.
    if (address != GetLocalIPv4()) {
        CGameConnection* current = GetCurrentConnection();
        // Both marks are read before the close and carried over to the connection used afterwards.
        const bool shardFlag = current != nullptr && current->IsShardConnection();
        const bool entered = current != nullptr && current->HasEnteredWorld();
        CloseGameConnection();
        EnsureGameConnection();
        current = GetCurrentConnection();
        current->SetShardConnection(shardFlag);
        current->SetEnteredWorld(entered);
        bool connected = false;
        for (int attempt = 0; attempt < kGameServerAttempts && !connected; ++attempt) {
            // Set again for every attempt, before the connect that depends on it.
            SetGameCipherPlainSeed(true);
            connected = ConnectGameConnection(address, port);
        }
        if (!connected) {
            ShowLoginBox(
                "The client could not attach to the game server. It must have been "
                "taken down, please wait a few minutes and try again.",
                MainMenuOwner());
            CloseGameConnection();
            // The box above has already told the player, so the loss report is switched off and
            // the client leaves the game server phase.
            SetConnectionLossReport(false);
            SetGameServerPhase(false);
            return;
        }
        // The shard entry must follow the replacement, or it would go on pointing at the
        // connection closed above.
        if (shard != nullptr && shard->connection != current) {
            shard->connection = current;
        }
    }
    // The game login goes through the login scrambler of the new seed; the game phase then
    // enciphers it as well when the queue is written.
    SetGameCipherPlainSeed(true);
    SendGameLogin(GetCurrentConnection());
    SetGameServerPhase(true);
    SetGamePhase(true);
}
