// The login flow's small rules: time-zone distances, the client block, the LoginServer forms,
// and the shard list's menu and switching.
#include <gtest/gtest.h>

#include "app/settings/config_file.h"
#include "app/settings/server_address.h"
#include "gfx/world/seasons.h"
#include "gump/core/cursor.h"
#include "gump/core/input_routing.h"
#include "gump/dialogs/popup_menu.h"
#include "net/login/shard_entry.h"
#include "tests/net/login/login_fixture.h"
#include "world/movement/walking.h"

namespace {

TEST(TimeZoneDistance, GoesTheShorterWayAroundTheDay) {
    struct Case {
        int zone, bias, distance;
    };
    for (Case c : {Case{5, -5, 10}, Case{-5, 5, 10}, Case{11, -11, 2}, Case{-11, 11, 2},
                   Case{0, 0, 0}, Case{3, 1, 2}}) {
        EXPECT_EQ(TimeZoneDistance(c.zone, c.bias), c.distance) << c.zone << " " << c.bias;
    }
}

// A 4 x 3 buffer whose view (3 x 3) starts two pixels before the end: its first row runs on at
// the buffer's beginning (10, 11, 0), the next rows follow one width further (2-4, 6-8), and the
// pixel after each row keeps its value.
TEST(ClearViewArea, WrapsRowsPastTheEndToTheBeginning) {
    std::vector<uint16_t> pixels(12, 7);
    ClearCircularView(pixels, 4, 10, 3, 3);
    const std::vector<uint16_t> expected = {0, 7, 0, 0,  //
                                            0, 7, 0, 0,  //
                                            0, 7, 0, 0};
    EXPECT_EQ(pixels, expected);
}

TEST(LoginServerSetting, OutOfRangeBytesAndPortsAreRefused) {
    for (const char* bad : {"256.0.0.1,2593", "1.2.3.4,0", "1.2.3.4,70000"})
        EXPECT_FALSE(IsValidAddressAndPort(bad)) << bad;
    EXPECT_TRUE(IsValidAddressAndPort("10.0.0.255,2593"));
}

class LoginTables : public logintest::LoginTest {};

TEST_F(LoginTables, ClientBlockCountsTheLoginAndCarriesTheMapMask) {
    g_MapPresenceMask = 0x0103;
    g_ClientLogin = 0x01020304;
    const std::array<uint8_t, 30> block = BuildClientBlock(false);
    EXPECT_EQ(block[5], 0x03);
    EXPECT_EQ(block[6], 0x01);
    EXPECT_EQ((std::vector<uint8_t>(block.begin() + 10, block.begin() + 14)),
              (std::vector<uint8_t>{1, 2, 3, 5}));
    EXPECT_EQ(ReadConfigValue(ConfigKind::ClientLogin), "16909061");
    g_MapPresenceMask = 0;
}

// Two shard records, both in the world: the menu greys the current one for a switch, and a
// switch there and back restores each shard's place, range, keys and season.
TEST_F(LoginTables, ShardMenuAndSwitchingRestoreEachShardsState) {
    auto add = [](std::string name, int16_t x) {
        auto entry = std::make_unique<CShardEntry>();
        entry->name = std::move(name);
        entry->connection = NewGameConnection();
        entry->connection->SetEnteredWorld(true);
        entry->x = x;
        entry->playerSerial = 0x100u + static_cast<uint32_t>(x);
        return AppendShardEntry(std::move(entry));
    };
    CShardEntry* first = add("Velmaren", 10);
    CShardEntry* second = add("Orrin", 20);
    second->updateRange = 12;
    second->fastWalkKeys[0] = 99;
    second->season = 3;
    SetCurrentConnection(first->connection);
    g_Player->x = 33;
    g_Player->updateRange = 15;
    const int32_t season = GetSeason();
    SetSeason(2);
    GetWalkQueue().nextSequence = 9;

    std::vector<ShardMenuItem> shown;
    SetShardMenuChooser([&](const std::vector<ShardMenuItem>& items) {
        shown = items;
        return 1;
    });
    SwitchShardBySocket(-1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0].greyed);
    EXPECT_FALSE(shown[1].greyed);
    EXPECT_EQ(GetCurrentConnection(), second->connection);
    EXPECT_EQ(first->x, 33);
    EXPECT_EQ(first->updateRange, 15);
    EXPECT_EQ(g_Player->GetUpdateRange(), 12);
    EXPECT_EQ(g_Player->walkKeys[0], 99u);
    EXPECT_EQ(g_Player->serial, 0x114u);
    EXPECT_EQ(first->season, 2);
    EXPECT_EQ(GetSeason(), 3);
    EXPECT_EQ(GetWalkQueue().nextSequence, 0);

    ActivateShard(0);
    EXPECT_EQ(GetCurrentConnection(), first->connection);
    EXPECT_EQ(g_Player->GetUpdateRange(), 15);
    EXPECT_EQ(GetSeason(), 2);
    SetSeason(season);

    SetShardMenuChooser([&](const std::vector<ShardMenuItem>& items) {
        shown = items;
        return 0;
    });
    DisconnectShardFromMenu();
    EXPECT_FALSE(shown[0].greyed);
    EXPECT_TRUE(first->closeRequest);
}

TEST_F(LoginTables, ANewShardStartsConnectingAndADuplicateOpensNothing) {
    ConnectToShard("Orrin", -1);
    ASSERT_EQ(GetShardList().size(), 1u);
    const CShardEntry* shard = GetShardList()[0].get();
    EXPECT_EQ(shard->updateRange, 18);
    EXPECT_EQ(shard->playerSerial, 0xFFFFFFFFu);
    EXPECT_TRUE(shard->connection->IsShardConnection());
    AddShardConnection("orrin");
    EXPECT_EQ(GetShardList().size(), 1u);
    std::vector<ShardMenuItem> shown;
    SetShardMenuChooser([&](const std::vector<ShardMenuItem>& items) {
        shown = items;
        return -1;
    });
    SwitchShardBySocket(-1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Orrin (connecting)");
    EXPECT_TRUE(shown[0].greyed);
}

// The default wiring: without a chooser the popup menu opens at the pointer; a press away from
// it changes nothing, and a press on a shard's item switches to it ("sw") or closes it ("dis").
TEST_F(LoginTables, TheShardMenuAtThePointerSwitchesOrClosesTheChosenShard) {
    auto add = [](std::string name) {
        auto entry = std::make_unique<CShardEntry>();
        entry->name = std::move(name);
        entry->connection = NewGameConnection();
        entry->connection->SetEnteredWorld(true);
        return AppendShardEntry(std::move(entry));
    };
    CShardEntry* first = add("Velmaren");
    CShardEntry* second = add("Orrin");
    SetCurrentConnection(first->connection);
    const int32_t season = GetSeason();
    auto press = [](int32_t x, int32_t y) {
        StoreMousePosition(x, y);
        HandleLButtonDown(x, y);
        HandleLButtonUp(x, y);
    };
    auto item = [](int32_t index, int32_t& x, int32_t& y) {
        const CPopupMenuGump* menu = GetPopupMenu();
        x = menu->x + 10;
        y = menu->y + menu->RowTop(index) + kListRowHeight / 2;
    };
    StoreMousePosition(100, 100);
    SwitchShardBySocket(-1);
    ASSERT_NE(GetPopupMenu(), nullptr);
    EXPECT_EQ(GetPopupMenu()->x, 100);
    EXPECT_EQ(GetPopupMenu()->count, 2);
    int32_t x = 0, y = 0;
    item(0, x, y);
    press(x, y);  // the current shard, greyed
    ASSERT_NE(GetPopupMenu(), nullptr);
    press(5, 5);
    EXPECT_EQ(GetPopupMenu(), nullptr);
    EXPECT_EQ(GetCurrentConnection(), first->connection);

    g_Player->x = 42;
    StoreMousePosition(100, 100);
    SwitchShardBySocket(-1);
    ASSERT_NE(GetPopupMenu(), nullptr);
    g_Player->x = 43;  // a step while the menu is open
    item(1, x, y);
    press(x, y);
    EXPECT_EQ(GetCurrentConnection(), second->connection);
    EXPECT_EQ(first->x, 43) << "the place when the choice was made";

    StoreMousePosition(100, 100);
    DisconnectShardFromMenu();
    ASSERT_NE(GetPopupMenu(), nullptr);
    item(0, x, y);
    press(x, y);
    EXPECT_TRUE(first->closeRequest);
    EXPECT_FALSE(second->closeRequest);
    SetSeason(season);
}

}  // namespace
