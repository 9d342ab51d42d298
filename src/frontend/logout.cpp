/*
 * Leads a quit or a return to the login screen, in two passes when the settings are kept on the
 * server. In that case the first QuitGame or LogoutToLoginScreen hands the settings over, shows
 * the notice and returns early. ContinueAfterLogoutConfirmed then calls the same function again,
 * and g_settingsHandedOver tells this second pass to go on with the teardown.
 */
#include "frontend/logout.h"

#include "app/language/cliloc.h"
#include "app/settings/game_state.h"
#include "app/settings/server_config_files.h"
#include "app/shell/main_window.h"
#include "chat/messenger/gm_chat_link.h"
#include "frontend/igr_save_gump.h"
#include "frontend/main_menu_gump.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_positions.h"
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "net/handlers/general_info/party_table.h"
#include "net/login/cafe_session.h"
#include "net/login/connection_loss.h"
#include "net/login/in_world.h"
#include "net/login/login_flow.h"
#include "net/login/login_state.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_builders.h"
#include "world/actions/buff_repository.h"
#include "world/view/target_lists.h"

namespace {

constexpr uint32_t kSavingSettingsNotice = 1043327;
// True between the pass that hands the settings over and the one that goes on.
bool g_settingsHandedOver = false;

// The notice that stays until the server's answer goes on with the log-out.
void ShowSavingSettingsNotice() {
    (new CIGRSaveGump(ClilocText(kSavingSettingsNotice, true)))->Link(nullptr);
}

// With the settings kept on the server, the first pass hands them over and waits for the
// server's 0xD1 (true); the second pass goes on.
bool WaitForServerSettings(bool quitting) {
    // Without server files there is no answer to wait for: a quit saves the desktop, and both ways
    // go straight on.
    if (!CServerConfigFiles::UsesServerFiles()) {
        if (quitting)
            SaveDesktop();
        return false;
    }
    if (IsInGame() && IsGameConnectionOpen()) {
        if (!g_settingsHandedOver) {
            if (quitting)
                SaveDesktop();
            CServerConfigFiles::CheckForChanges(true);
            g_settingsHandedOver = true;
            // Records which way was chosen, quit or logout, before the notice goes out.
            CServerConfigFiles::Get().quitRequest = quitting ? 1 : 0;
            CServerConfigFiles::SendLogoutNotice();
            CloseAllGumpsExceptPersistent();
            ShowSavingSettingsNotice();
            return true;
        }
        g_settingsHandedOver = false;
        CServerConfigFiles::SetUseServerFiles(false);
        if (quitting)
            SetInGame(false);
    }
    g_AccountName.clear();
    return false;
}

// Says goodbye on each open connection, closes it and empties the shard list. A packet that could
// not be built is left out, but the connection closes all the same.
void CloseEveryShard() {
    auto& shards = GetShardList();
    for (auto& shard : shards) {
        CGameConnection* connection = shard->connection;
        if (connection == nullptr)
            continue;
        uint8_t buffer[8];
        PacketWriter w = BuildDisconnectPacket(buffer);
        if (w.Ok())
            connection->SendPacket(w.Packet());
        connection->Close();
        // The current connection must be let go before its object is queued for deletion, or it
        // would point to a deleted one.
        if (GetCurrentConnection() == connection)
            SetCurrentConnection(nullptr);
        QueueConnectionDelete(connection);
        shard->connection = nullptr;
    }
    shards.clear();
}

}  // namespace

void ContinueAfterLogoutConfirmed(int32_t quitRequest) {
    if (quitRequest)
        QuitGame();
    else
        LogoutToLoginScreen();
}

void QuitGame() {
    // Comes before the wait, so a quit in two passes runs it twice; a logout ends the sessions
    // only after its wait.
    EndAllIGRSessions();
    if (WaitForServerSettings(true))
        return;
    ResetWorldStateForLogout();
    CloseAllGumpsExceptPersistent();
    WaitIGRSessionsEnded();
    // The window's end runs the program's orderly shutdown with exit code 0.
    DestroyMainWindow();
}

void LogoutToLoginScreen() {
    if (WaitForServerSettings(false))
        return;
    EndAllIGRSessions();
    CloseEveryShard();
    // The old connections are gone by now, so the login screen gets its game connection here.
    EnsureGameConnection();
    InWorldFlag = 0;
    SetInGame(false);
    SetConnectionLossReport(false);
    SetGameServerPhase(false);
    ResetWorldStateForLogout();
    CloseAllGumpsExceptPersistent();
    ClearSavedGumpPositions();
    SetWindowTitle("");
    g_ShardName.clear();
    g_CharacterName.clear();
    ResetMessengerLink();
    ResetLoginState();
    ClearBackBuffer();
    // The new menu comes after the names and the login state are cleared and the old gumps closed.
    ReplaceMainMenu();
    CPartyTable::Clear();
    TargetLists::ClearAll();
    CDataRepository::Clear();
}
