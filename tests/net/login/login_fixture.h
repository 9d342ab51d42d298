// What the login tests share: a client set up as for the login road (one LoginServer entry,
// an account, the player object, free pinger ports), loopback servers for the login and game
// servers, and the pumping of both sides.
#pragma once

#include <functional>

#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "frontend/login_screens.h"
#include "gump/dialogs/waiting_gump.h"
#include "net/login/cafe_session.h"
#include "net/login/connection_loss.h"
#include "net/login/in_world.h"
#include "net/login/login_boxes.h"
#include "net/login/login_flow.h"
#include "net/login/login_state.h"
#include "net/login/server_pinger.h"
#include "net/login/shard_connections.h"
#include "net/transport/packet_builders.h"
#include "testkit/login_packet_writer.h"
#include "testkit/temp_user_dirs.h"
#include "tests/net/transport/net_fixture.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"

namespace logintest {

using nettest::Bytes;

class LoginTest : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        InitWorldObjects();
        CreatePlayerMobile();
        g_AccountName = "alice";
        g_AccountPassword = "pw";
        SetServerPingerPorts(0, 9);
    }
    void TearDown() override {
        DestroyServerPinger();
        DeleteCharacterSelection();
        DeleteServerSelection();
        ResetLoginState();
        ShutdownIGRSessions();
        // The world goes as it goes when the player leaves it: what a test's shard sent must not
        // stand, with the links of its old lists, among the next test's objects.
        RemoveAllWorldObjects();
        DestroyPlayerMobile();
        EXPECT_EQ(GetWorldObjectList(), nullptr) << "an object outlived the world";
        while (CItem* left = GetWorldObjectList())
            left->Destroy();
        FreeWorldObjectTables();
        g_LoginServers.clear();
        g_SelectedLoginServer = -1;
        g_AccountName.clear();
        g_AccountPassword.clear();
        g_ShardName.clear();
        InWorldFlag = 0;
        SetShardMenuChooser(nullptr);
        SetServerPingerPorts(CServerPinger::kPingPort, CServerPinger::kPingPort);
        NetTest::TearDown();
    }

    void UseLoginServer(const testkit::LoopbackServer& server) {
        LoginServerEntry entry;
        entry.address = {testkit::LoopbackServer::kAddress, server.Port()};
        g_LoginServers = {entry};
        g_SelectedLoginServer = 0;
    }

    bool Pump(std::initializer_list<testkit::LoopbackServer*> servers,
              const std::function<bool()>& done) {
        return testkit::PumpUntil(done, [&] {
            PollConnections();
            for (testkit::LoopbackServer* s : servers)
                s->Poll();
        });
    }

    // The text of the front-end message box, 8-bit or wide as it was made.
    static std::string BoxText() {
        CWaitingGump* box = GetFrontEndMessageBox();
        if (box == nullptr)
            return {};
        if (!box->GetText().empty())
            return box->GetText();
        return std::string(box->GetWideText().begin(), box->GetWideText().end());
    }

    testkit::TempUserDirs userDirs;
};

// An account login packet as the login server must receive it.
inline Bytes AccountLogin(uint8_t key) {
    Bytes p = {0x80};
    auto text = [&](std::string_view s) {
        for (size_t i = 0; i < 30; ++i)
            p.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
    };
    text("alice");
    text("pw");
    p.push_back(key);
    return p;
}

}  // namespace logintest
