// Login packets handed to their handlers as the dispatcher does: the change-character list's
// old-style server choice, the player update and the server change, and the passwords of the
// character lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/settings/config_values.h"
#include "frontend/logout.h"
#include "gfx/world/lighting.h"
#include "gfx/world/seasons.h"
#include "net/login/shard_entry.h"
#include "net/transport/packet_dispatch.h"
#include "tests/net/login/login_fixture.h"
#include "windows/character/items/container_gump.h"
#include "world/movement/walking.h"
#include "world/objects/item.h"
#include "world/terrain/terrain_view.h"

namespace {

using logintest::Bytes;

// 0x81: count, key, records, servers {id, name 16}, locations {index, city 31, building 31}.
Bytes ChangeCharacterPacket(const std::vector<std::pair<int8_t, std::string>>& servers,
                            const std::vector<testkit::LocationSpec>& locations) {
    // Bytes 1 and 2 hold the packet length and stay zero until the whole packet is built. The 9 is
    // the login key that the first test expects back in g_NextLoginKey.
    Bytes p = {0x81, 0, 0, 1, 9};
    auto text = [&](const std::string& s, size_t n) {
        // Fields have a fixed width: shorter text is padded with zeros, longer text is cut at n,
        // and a text of exactly n bytes gets no closing zero.
        for (size_t i = 0; i < n; ++i)
            p.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
    };
    text("Bram", 30);
    text("secret", 30);
    // Five records of 60 bytes go out although the count byte says 1. The last four are blank, so
    // only "Bram" can become a character entry.
    for (int i = 1; i < 5; ++i)
        text("", 60);
    p.push_back(static_cast<uint8_t>(servers.size()));
    for (const auto& [id, name] : servers) {
        // The id is one signed byte on the wire: -2 goes out as 0xFE.
        p.push_back(static_cast<uint8_t>(id));
        text(name, 16);
    }
    p.push_back(static_cast<uint8_t>(locations.size()));
    for (const auto& l : locations) {
        p.push_back(l.index);
        text(l.city, 31);
        text(l.building, 31);
    }
    // The length goes high byte first and can only be known here. Without servers and locations it
    // is 5 + 300 + 1 + 1 = 307 bytes, or 0x0133, so p[1] is 0x01 and p[2] is 0x33.
    p[1] = static_cast<uint8_t>(p.size() >> 8);
    p[2] = static_cast<uint8_t>(p.size());
    return p;
}

class LoginPackets : public logintest::LoginTest {
protected:
    // Picks the handler by the packet's first byte and calls it directly, so a test needs neither
    // a server nor an open connection. The packet must hold at least its id byte.
    void Dispatch(const Bytes& packet) { FindPacketHandler(packet[0])(packet); }
};

TEST_F(LoginPackets, ChangeCharacterListOffersTheOldServerChoiceWithShuffledRuns) {
    Dispatch(ChangeCharacterPacket({{-2, "Velmaren"}, {3, ""}, {4, "Orrin"}},
                                   {{0, "Town", "Inn"}, {1, "Town", "Bank"}, {2, "Port", "Dock"}}));
    const LoginState& login = GetLoginState();
    ASSERT_EQ(login.servers.size(), 3u);
    // The byte 0xFE is widened with its sign to 16 bits, which gives 0xFFFE and not 0x00FE.
    EXPECT_EQ(login.servers[0].id, 0xFFFE);
    // A server without a name keeps its row, so "Orrin" is still found at index 2.
    EXPECT_TRUE(login.servers[1].name.empty());
    EXPECT_EQ(login.servers[2].name, "Orrin");
    EXPECT_EQ(login.servers[2].timeZoneDistance, 0);
    EXPECT_EQ(g_NextLoginKey, 9);
    // Not in the game-server phase: no character is taken over, and the server choice opens.
    EXPECT_EQ(login.slots[0].slot, -1);
    EXPECT_NE(GetServerSelection(), nullptr);
    ASSERT_EQ(login.locations.size(), 3u);
    // The Town run stays in order wherever it was drawn; each row keeps its index.
    for (size_t i = 0; i < 3; ++i) {
        // The runs are placed at random, so the test looks for the Inn row instead of fixing its
        // index. It may stand at 0 (Inn, Bank, Dock) or at 1 (Dock, Inn, Bank). At 2 the run would
        // be broken, and the assert stops the test before it reads past the list.
        if (login.locations[i].text == "Town: Inn") {
            ASSERT_LT(i + 1, 3u);
            EXPECT_EQ(login.locations[i + 1].text, "Town: Bank");
            EXPECT_EQ(login.locations[i + 1].index, 1);
        }
    }
}

TEST_F(LoginPackets, ChangeCharacterListWithALocationOutsideItsTableIsDropped) {
    // The list has a single location, so index 5 points outside it. The server row before it is
    // valid, yet it must not be taken over either.
    Dispatch(ChangeCharacterPacket({{1, "Velmaren"}}, {{5, "Town", "Inn"}}));
    EXPECT_TRUE(GetLoginState().servers.empty());
    EXPECT_EQ(GetServerSelection(), nullptr);
}

TEST_F(LoginPackets, InTheGamePhaseItFillsTheCharacterSelectionAndLogoutWipesThem) {
    // The phase decides what the handler does with the list, so it must be set before the
    // dispatch. In the login phase the same kind of packet leaves the slots alone and opens the
    // server choice.
    SetGameServerPhase(true);
    Dispatch(ChangeCharacterPacket({}, {}));
    ASSERT_EQ(CharacterSelectionEntries().size(), 1u);
    // Checked before the logout, so that the empty password afterwards proves a wipe and not a
    // slot that was never filled.
    EXPECT_EQ(GetLoginState().slots[0].password, "secret");
    LogoutToLoginScreen();
    EXPECT_TRUE(GetLoginState().slots[0].password.empty());
    EXPECT_TRUE(GetLoginState().slots[0].name.empty());
}

TEST_F(LoginPackets, PlayerUpdateMovesOnlyThePlayer) {
    g_Player->SetSerial(0x77);
    // This update names serial 0x78 while the player is 0x77, so the player must stay at x 0.
    Dispatch(testkit::PlayerUpdatePacket(0x78, 0x190, 0, 0, 5, 6, 2, 1));
    EXPECT_EQ(g_Player->x, 0);
    // The graphic 0x4191 must arrive as 0x0191, without its 0x4000 bit, and the height -7 must
    // keep its sign.
    Dispatch(testkit::PlayerUpdatePacket(0x77, 0x4191, 0x21, 0x04, 40, 50, 3, -7));
    EXPECT_EQ(g_Player->x, 40);
    EXPECT_EQ(g_Player->y, 50);
    EXPECT_EQ(g_Player->z, -7);
    EXPECT_EQ(g_Player->graphic, 0x0191);
    EXPECT_EQ(g_Player->direction, 3);
    EXPECT_EQ(g_Player->statusFlags, 0x04);
    EXPECT_EQ(GetViewCentre().x, 40);
}

TEST_F(LoginPackets, PlayerUpdateClosesTheBankWindowOnly) {
    g_Player->SetSerial(0x77);
    CItem* bank = CreateItem(0x40000003, 0x0E7C, 0);
    CItem* box = CreateItem(0x40000004, 0x0E7C, 0);
    ASSERT_TRUE(bank && box);
    // Both items have the same graphic, so their windows differ only in the owner: layer 29 of the
    // player is what marks the bank.
    g_Player->layers[29] = bank;
    for (CItem* owner : {bank, box})
        (new CContainerGump(0, 0, nullptr, owner, 1, 10, 10, 60, 0))->Link(nullptr);
    Dispatch(testkit::PlayerUpdatePacket(0x77, 0x190, 0, 0, 40, 50, 3, 0));
    std::vector<const CItem*> open;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling)
        if (g->IsContainerGump())
            open.push_back(g->owner);
    EXPECT_EQ(open, (std::vector<const CItem*>{box}));
    // The order matters: the layer lets go of the bank first, then the windows are deleted while
    // their owners still exist, and the items go last. Otherwise the player or a window would be
    // left pointing at a destroyed item.
    g_Player->layers[29] = nullptr;
    while (CGump* g = GetTopLevelGumps())
        delete g;
    bank->Destroy();
    box->Destroy();
}

TEST_F(LoginPackets, ServerChangeTakesNewBoundsAndLeavesThePlayer) {
    // Player and view start at places the packet does not name, so a handler that moved either of
    // them would show.
    g_Player->x = 12;
    SetViewCentre(12, 14, 0, 1);
    // After the id come the words 1, 2 and 3, the area byte 7, and the four bounds as words with
    // the high byte first: 16, 32, 0x1C00 and 0x1000.
    Dispatch({0x76, 0, 1, 0, 2, 0, 3, 7, 0, 16, 0, 32, 0x1C, 0x00, 0x10, 0x00});
    EXPECT_EQ(GetTerrainView().mapBounds, (std::array<int32_t, 4>{16, 32, 0x1C00, 0x1000}));
    EXPECT_EQ(GetTerrainView().areaByte, 7);
    EXPECT_EQ(GetViewCentre().x, 12);
    EXPECT_EQ(GetViewCentre().y, 14);
    EXPECT_EQ(g_Player->x, 12);
    EXPECT_TRUE(IsInWorld());
}

TEST_F(LoginPackets, LoginConfirmMakesThePlayerAgainWhenItIsGone) {
    // SetUp has already made a player, so it is removed here to force the handler to make one.
    DestroyPlayerMobile();
    Dispatch(testkit::LoginConfirmPacket(0x99, 0x190, 30, 40, 2, 1));
    ASSERT_NE(g_Player, nullptr);
    EXPECT_EQ(g_Player->serial, 0x99u);
    EXPECT_EQ(g_Player->graphic, 0x190);
    EXPECT_EQ(g_Player->x, 30);
    EXPECT_EQ(g_Player->y, 40);
    EXPECT_EQ(g_Player->detached, 0);
    // The new player must also be registered among the world's objects, not just stand in
    // g_Player.
    EXPECT_EQ(FindObjectBySerial(0x99), g_Player);
}

// The current shard's login confirm places the view where the server put it, on a world
// reset to its start: facet 0, season 0, no light, an empty walk queue.
TEST_F(LoginPackets, LoginConfirmOfTheCurrentShardResetsTheWorldAndPlacesTheView) {
    // The season is global and the fixture does not put it back, so the test keeps it and restores
    // it at the end.
    const int32_t season = GetSeason();
    auto entry = std::make_unique<CShardEntry>();
    entry->connection = NewGameConnection();
    CShardEntry* shard = AppendShardEntry(std::move(entry));
    // The confirm counts as the current shard's because the serviced shard holds the current
    // connection. With another shard serviced, it would fill only that shard's record.
    SetCurrentConnection(shard->connection);
    SetServicedShard(shard);
    // Each value is moved away from its start first, since a reset could not be told from an
    // untouched value otherwise.
    SetSeason(3);
    SetOverallLight(12);
    SetWorldLightLevel(5);
    GetWalkQueue().nextSequence = 9;
    ChangeFacet(2);
    Bytes packet = testkit::LoginConfirmPacket(0x99, 0x190, 30, 40, 2, 1, 6144, 4096);
    // The area byte and the first two bounds are written into the finished packet. Offsets 24 and
    // 26 are the low bytes of their words, so 16 and 8 are read as they stand.
    packet[18] = 5;   // area byte
    packet[24] = 16;  // map bound x
    packet[26] = 8;   // map bound y
    Dispatch(packet);
    EXPECT_EQ(GetSeason(), 0);
    EXPECT_EQ(GetOverallLight(), 0);
    EXPECT_EQ(GetWorldLightLevel(), 0);
    EXPECT_EQ(GetWalkQueue().nextSequence, 0);
    EXPECT_EQ(CurrentFacet, 0);
    EXPECT_EQ(GetTerrainView().facet, 0);
    EXPECT_EQ(GetTerrainView().mapBounds, (std::array<int32_t, 4>{16, 8, 6144, 4096}));
    EXPECT_EQ(GetTerrainView().areaByte, 5);
    EXPECT_EQ(GetViewCentre().x, 30);
    EXPECT_EQ(GetViewCentre().y, 40);
    EXPECT_EQ(g_Player->serial, 0x99u);
    SetSeason(season);
}

// A login confirm for a shard in the background fills its record only: the world and the
// player stay, and nothing is sent.
TEST_F(LoginPackets, LoginConfirmOfABackgroundShardFillsOnlyItsRecord) {
    auto make = [] {
        auto entry = std::make_unique<CShardEntry>();
        entry->connection = NewGameConnection();
        return AppendShardEntry(std::move(entry));
    };
    CShardEntry* current = make();
    CShardEntry* background = make();
    SetCurrentConnection(current->connection);
    g_Player->SetSerial(0x55);
    SetServicedShard(background);
    Dispatch(testkit::LoginConfirmPacket(0x99, 0x190, 30, 40, 2, 1));
    EXPECT_EQ(background->playerSerial, 0x99u);
    EXPECT_EQ(background->x, 30);
    EXPECT_TRUE(background->connection->HasEnteredWorld());
    EXPECT_EQ(g_Player->serial, 0x55u);
    EXPECT_FALSE(IsInWorld());
    EXPECT_TRUE(current->connection->SendQueue().empty());
    EXPECT_TRUE(background->connection->SendQueue().empty());
}

// A player who keeps the tips asks for the one after the last seen with the world entry
// reports, as the last packet; one who turned them off sends nothing more.
TEST_F(LoginPackets, LoginConfirmAsksForTheNextTipWhileTipsAreShown) {
    const uint8_t showTips = g_ShowTips;
    const int32_t lastTip = g_LastTip;
    std::vector<Bytes> queues;
    // The run with tips off comes first and gives the queue to compare with. Each run has a new
    // connection, so no packet of the first run is in the second queue.
    for (const uint8_t on : {uint8_t{0}, uint8_t{1}}) {
        auto entry = std::make_unique<CShardEntry>();
        entry->connection = NewGameConnection();
        CShardEntry* shard = AppendShardEntry(std::move(entry));
        SetCurrentConnection(shard->connection);
        SetServicedShard(shard);
        g_ShowTips = on;
        g_LastTip = 0x0105;
        Dispatch(testkit::LoginConfirmPacket(0x99, 0x190, 30, 40, 2, 1));
        const std::span<const uint8_t> queue = shard->connection->SendQueue();
        // Copied, because the span only looks into the connection's own queue.
        queues.emplace_back(queue.begin(), queue.end());
    }
    // The settings go back before the assert, which would leave the test at once and let changed
    // values reach later tests.
    g_ShowTips = showTips;
    g_LastTip = lastTip;
    ASSERT_EQ(queues[1].size(), queues[0].size() + 4);
    // The size check above also guards this comparison, which reads as many bytes from the second
    // queue as the first one holds. Equal beginnings show that the request is only appended.
    EXPECT_TRUE(std::equal(queues[0].begin(), queues[0].end(), queues[1].begin()));
    // The last tip 0x0105 goes out as 0x01, 0x05 between the id 0xA7 and a closing 0x01, which
    // makes the four extra bytes.
    EXPECT_EQ(Bytes(queues[1].end() - 4, queues[1].end()), (Bytes{0xA7, 0x01, 0x05, 0x01}));
}

TEST(GamePlayWindowSize, ReadsWidthAndHeightOrFallsBackTo640x480) {
    struct Case {
        const char* text;
        int32_t width, height;
    };
    // The text counts as a whole: "x600" does not keep its height, and one trailing "x" makes
    // "800x600x" fall back for both numbers.
    for (Case c : {Case{"800x600", 800, 600}, Case{"640x480", 640, 480}, Case{"x600", 640, 480},
                   Case{"800x600x", 640, 480}, Case{"0x0", 640, 480}, Case{"", 640, 480}}) {
        const ScreenSize size = ParseGamePlayWindowSize(c.text);
        EXPECT_EQ(size.width, c.width) << c.text;
        EXPECT_EQ(size.height, c.height) << c.text;
    }
}

}  // namespace
