// What the handler tests of the world-content packets share: the world fixture on a data set
// with multis, a current connection whose send queue shows what the client answered, and the
// house cache emptied after each test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/data/data_files.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/multi_writer.h"
#include "testkit/temp_user_dirs.h"
#include "testkit/world_fixture.h"
#include "world/houses/house_design_cache.h"

namespace handlertest {

using Bytes = std::vector<uint8_t>;

class HandlerTest : public ::testing::Test {
protected:
    // Multi 10 spans x -2..2 and y -1..1.
    static constexpr uint32_t kMulti = 10;

    void SetUp() override {
        testkit::WriteRequiredDataFiles(world.dir);
        testkit::MultiWriter()
            .Add(kMulti, {{testkit::kTileApple, 0, 0, 0, 1},
                          {testkit::kTileBox, -2, -1, 0, 1},
                          {testkit::kTileBox, 2, 1, 0, 1}})
            .Reserve(20)
            .WriteTo(world.dir);
        OpenDataFiles();
        SetCurrentConnection(NewGameConnection());
    }
    void TearDown() override {
        CHouseDesignCache::Clear();
        ShutdownConnections();
        CloseDataFiles();
    }

    Bytes Sent() const {
        const auto queue = GetCurrentConnection()->SendQueue();
        return Bytes(queue.begin(), queue.end());
    }

    testkit::TempUserDirs userDirs;
    testkit::WorldFixture world;
};

}  // namespace handlertest
