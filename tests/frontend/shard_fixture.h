// A front-end test against the test shard on 127.0.0.1: the shard (account alice:pw with one
// character, Bram), the client's keys and login server pointed at it, the world objects the
// character list needs, and pumping of both sides; all put back after the test.
#pragma once

#include <functional>
#include <memory>

#include "app/settings/game_state.h"
#include "net/login/cafe_session.h"
#include "net/login/connection_loss.h"
#include "net/login/in_world.h"
#include "net/login/login_flow.h"
#include "net/login/server_pinger.h"
#include "net/transport/connections.h"
#include "net/transport/stream_keys.h"
#include "testkit/loopback_server.h"
#include "tools/testshard/test_shard.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"

namespace fronttest {

template <class Base>
class WithTestShard : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        InitWorldObjects();
        CreatePlayerMobile();
        SetServerPingerPorts(0, 9);
        testshard::ShardOptions options;
        options.loginPort = 0;
        options.ping = false;
        options.gameAddress = testkit::LoopbackServer::kOtherAddress;
        options.keys = testshard::DefaultShardKeys();
        options.accounts["alice"] = {"pw", {"Bram"}};
        shard = std::make_unique<testshard::TestShard>(options);
        ASSERT_TRUE(shard->Listening());
        SetStreamKeys(testkit::ClientKeysOf(options.keys));
        LoginServerEntry entry;
        entry.address = {testkit::LoopbackServer::kAddress, shard->LoginPort()};
        g_LoginServers = {entry};
        g_SelectedLoginServer = 0;
    }
    void TearDown() override {
        ShutdownConnections();
        ResetConnectionLossState();
        DestroyServerPinger();
        ShutdownIGRSessions();
        Base::TearDown();
        ResetLoginState();
        DestroyPlayerMobile();
        FreeWorldObjectTables();
        g_LoginServers.clear();
        g_SelectedLoginServer = -1;
        g_AccountName.clear();
        g_AccountPassword.clear();
        InWorldFlag = 0;
        SetServerPingerPorts(CServerPinger::kPingPort, CServerPinger::kPingPort);
        SetStreamKeys(DefaultStreamKeys());
    }
    bool Run(const std::function<bool()>& done) {
        return testkit::PumpUntil(done, [&] {
            PollConnections();
            shard->Poll();
        });
    }

    std::unique_ptr<testshard::TestShard> shard;
};

}  // namespace fronttest
