// The client against the test shard over 127.0.0.1: the shard (account alice:pw with the
// characters Bram and Cora) started with a scenario, the client logged in to it, both sides
// pumped, and the demo data set opened as the real program opens it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "app/shell/game_tick.h"
#include "frontend/character_select_gump.h"
#include "frontend/server_select_gump.h"
#include "gump/core/gump_system.h"
#include "net/login/shard_entry.h"
#include "net/transport/stream_keys.h"
#include "testkit/temp_dir.h"
#include "tests/net/login/login_fixture.h"
#include "tools/mkdata/demo_set.h"
#include "tools/testshard/test_shard.h"
#include "windows/character/items/container_gump.h"
#include "windows/character/items/item_props.h"
#include "world/objects/item.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_objects.h"

namespace shardtest {

using testshard::Scenario;

// The demo data set, written once for the process: its tile data makes the shard's backpack,
// bag, chest and bank box containers, and its pictures give their windows and items a size.
inline const testkit::TempDir& DemoData() {
    static const testkit::TempDir dir;
    static const bool written = (mkdata::WriteDemoDataDirectory(dir.Path()), true);
    (void)written;
    return dir;
}

class AgainstTestShard : public logintest::LoginTest {
protected:
    void Start(Scenario scenario = Scenario::None, uint8_t value = 0,
               uint32_t gameAddress = testkit::LoopbackServer::kOtherAddress) {
        testshard::ShardOptions options;
        options.loginPort = 0;
        options.ping = false;
        // By default another loopback address than the client's own, so the hand-over
        // reconnects.
        options.gameAddress = gameAddress;
        options.keys = testshard::DefaultShardKeys();
        options.accounts["alice"] = {"pw", {"Bram", "Cora"}};
        options.scenario = scenario;
        options.scenarioValue = value;
        options.dataDir = shardData;
        shard = std::make_unique<testshard::TestShard>(options);
        ASSERT_TRUE(shard->Listening());
        SetStreamKeys(testkit::ClientKeysOf(options.keys));
        LoginServerEntry entry;
        entry.address = {testkit::LoopbackServer::kAddress, shard->LoginPort()};
        g_LoginServers = {entry};
        g_SelectedLoginServer = 0;
        ASSERT_TRUE(ConnectToLoginServer());
        VerifyAccount("alice", password, 0);
    }

    bool Run(const std::function<bool()>& done) {
        return testkit::PumpUntil(done, [&] {
            PollConnections();
            shard->Poll();
        });
    }

    // Polls both sides a while: the client must go on without falling over.
    void TearDown() override {
        if (demoDataOpen_) {
            while (CGump* g = GetTopLevelGumps())
                delete g;
            ItemProps::Reset();
            CloseDataFiles();
            FileManager::Shutdown();
        }
        logintest::LoginTest::TearDown();
    }

    // The client reads the demo data set as the real program does at start-up.
    void OpenDemoData() {
        FileManager::Shutdown();
        const std::string base = DemoData().Path().string();
        const char* argv[] = {"qm", "-r", base.c_str()};
        FileManager::Init(3, argv);
        OpenDataFiles();
        LoadTiledata();
        demoDataOpen_ = true;
    }

    // Both sides run as in play: the client's game tick too (hover waits, queued requests,
    // the frames drawn).
    bool RunPlaying(const std::function<bool()>& done) {
        return testkit::PumpUntil(done, [&] {
            PollConnections();
            shard->Poll();
            GameTick(false);
        });
    }

    void RunAWhile() {
        for (int i = 0; i < 200; ++i) {
            PollConnections();
            shard->Poll();
        }
    }

    void ChooseShard(uint16_t id) {
        ASSERT_TRUE(Run([] { return GetServerSelection() != nullptr; }));
        // The screen's own choice: it sends 0xA0 and closes.
        static_cast<CServerSelectGump*>(GetServerSelection())->SelectServer(id, {});
        ASSERT_EQ(GetServerSelection(), nullptr);
    }

    void EnterWorld() {
        ChooseShard(1);
        ASSERT_TRUE(Run([] { return !CharacterSelectionEntries().empty(); }));
        PlayCharacter("Cora", {}, 1);
        ASSERT_TRUE(Run([] { return InWorldFlag == 1; }));
    }

    std::unique_ptr<testshard::TestShard> shard;
    std::string password = "pw";
    // The data the shard reads its world from; none gives it a flat plain.
    std::filesystem::path shardData;

private:
    bool demoDataOpen_ = false;
};

// The open window of a container, or null.
inline CContainerGump* WindowOf(uint32_t serial) {
    CItem* item = FindObjectBySerial(serial);
    if (!item || !item->IsContainer())
        return nullptr;
    CGump* window = static_cast<CContainerItem*>(item)->containerGump;
    return window && window->IsContainerGump() ? static_cast<CContainerGump*>(window) : nullptr;
}

}  // namespace shardtest
