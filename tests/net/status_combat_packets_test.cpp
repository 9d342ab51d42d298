// The status, combat and light packets, fed through the dispatch table into the object manager
// and the windows.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "gfx/world/lighting.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_system.h"
#include "net/handlers/combat_packets.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/status_packet_writer.h"
#include "testkit/world_fixture.h"
#include "windows/character/bars/status_gump.h"
#include "windows/world/maps/radar_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/view/target_gump.h"
#include "world/view/target_reticle.h"
#include "world/view/target_status_gump.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testkit::WorldFixture;

constexpr uint32_t kFighter = 0x00000300;

// The handler comes from the dispatch table by the first byte, so the packet must have at least
// one. A missing handler ends only this function, not the test that called it.
void Feed(const Bytes& packet) {
    PacketHandler handler = FindPacketHandler(packet[0]);
    ASSERT_NE(handler, nullptr) << std::hex << int(packet[0]);
    handler(packet);
}

// Only addresses are compared and the gump itself is never read, so a test may ask about a window
// that the packet has already deleted.
bool IsTopLevel(const CGump* gump) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g == gump) {
            return true;
        }
    }
    return false;
}

// A window the game-window closing keeps, as a modal box must be to tell the two apart.
class KeptGump : public CGump {
public:
    bool IsClosable() const override { return false; }
};

class StatusPackets : public ::testing::Test {
protected:
    void SetUp() override { fighter = world.Mobile(kFighter, 400, 1001, 1001); }
    void TearDown() override {
        // The reticle is not in the window list, so the loop below would miss it.
        delete GetTargetReticle();
        // The modal pointer is cleared before the windows go, so it cannot be left pointing at a
        // deleted one.
        SetModalGump(nullptr);
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        // Light, death screen and last defender are globals that would carry over into the next
        // test.
        SetOverallLight(0);
        SetDeathScreenStep(0);
        ResetLastDefenderSerial();
    }
    // Linking puts the window at the front of the top-level list. The list is what TearDown
    // empties, so a test need not delete what it opens here.
    template <class T, class... Args>
    T* Open(Args&&... args) {
        T* g = new T(std::forward<Args>(args)...);
        g->Link(nullptr);
        return g;
    }

    WorldFixture world;
    CMobile* fighter = nullptr;
};

// The expected bytes are spelled out so that the writers are not checked only against the handlers
// they feed. The maximum precedes the current value: 100 and 90 become 00 64, 00 5A. In the fight
// packet the third argument comes first, ahead of both serials.
TEST(StatusPacketWriters, LayTheFieldsOutInNetworkOrder) {
    EXPECT_EQ(testkit::WriteMobileAttributesPacket({0x01020304, 100, 90, 50, 40, 70, 60}),
              (Bytes{0x2D, 0x01, 0x02, 0x03, 0x04, 0x00, 0x64, 0x00, 0x5A, 0x00, 0x32, 0x00, 0x28,
                     0x00, 0x46, 0x00, 0x3C}));
    EXPECT_EQ(testkit::WriteHitsPacket(0x300, 0x1234, 5),
              (Bytes{0xA1, 0x00, 0x00, 0x03, 0x00, 0x12, 0x34, 0x00, 0x05}));
    EXPECT_EQ(testkit::WriteFightPacket(0x11, 0x22, 1),
              (Bytes{0x2F, 0x01, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0x22}));
    EXPECT_EQ(testkit::WriteDeathScreenPacket(2), (Bytes{0x2C, 0x02}));
    EXPECT_EQ(testkit::WriteOverallLightPacket(9), (Bytes{0x4F, 0x09}));
}

TEST_F(StatusPackets, EachPacketReachesItsWindows) {
    struct Values {
        int32_t hits, maxHits, mana, maxMana, stamina, maxStamina;
        bool operator==(const Values&) const = default;
    };
    // The writers take the maximum first while Values lists the current value first, so 100, 90 in
    // the packet is expected as 90, 100.
    struct Case {
        const char* name;
        Bytes packet;
        bool health;  // the target bar, the reticle and the markers
        Values values;
    } cases[] = {
        {"0x2D",
         testkit::WriteMobileAttributesPacket({kFighter, 100, 90, 50, 40, 70, 60}),
         true,
         {90, 100, 40, 50, 60, 70}},
        {"0xA1", testkit::WriteHitsPacket(kFighter, 80, 20), true, {20, 80, 0, 0, 0, 0}},
        {"0xA2", testkit::WriteManaPacket(kFighter, 30, 10), false, {0, 0, 10, 30, 0, 0}},
        {"0xA3", testkit::WriteStaminaPacket(kFighter, 25, 15), false, {0, 0, 0, 0, 15, 25}},
    };
    // All these windows follow the fighter except otherMarker, which follows the player and must
    // stay as it was. The two status windows show that only the first one found in the list is
    // filled.
    auto* bar = Open<CTargetStatusGump>(kFighter);
    auto* reticle = new CTargetReticle(kFighter);
    auto* marker = Open<CTargetGump>(fighter);
    auto* otherMarker = Open<CTargetGump>(g_Player);
    auto* second = Open<CStatusGump>(fighter, true);
    auto* first = Open<CStatusGump>(fighter, true);  // linked last: the first of the list
    for (const Case& c : cases) {
        // Everything is set back before each packet, so values left by the previous one cannot
        // satisfy the checks.
        fighter->hitPoints = fighter->maxHitPoints = fighter->mana = fighter->maxMana = 0;
        fighter->stamina = fighter->maxStamina = 0;
        for (CStatusGump* s : {first, second}) {
            s->hitPoints = s->maxHitPoints = s->mana = s->maxMana = s->stamina = 0;
            s->maxStamina = 0;
        }
        bar->hitPoints = bar->maxHitPoints = reticle->hitPoints = reticle->maxHitPoints = 0;
        // The markers start at 1 rather than 0, which no packet here sends as hits. A marker still
        // at 1 was therefore not written to, not even with a zero.
        marker->hitPoints = marker->maxHitPoints = otherMarker->hitPoints = 1;
        otherMarker->maxHitPoints = 1;

        Feed(c.packet);
        const Values mobile{fighter->hitPoints, fighter->maxHitPoints, fighter->mana,
                            fighter->maxMana,   fighter->stamina,      fighter->maxStamina};
        const Values window{first->hitPoints, first->maxHitPoints, first->mana,
                            first->maxMana,   first->stamina,      first->maxStamina};
        EXPECT_EQ(mobile, c.values) << c.name;
        EXPECT_EQ(window, c.values) << c.name;
        EXPECT_EQ(second->hitPoints + second->mana + second->stamina, 0) << c.name;
        // Mana and stamina packets must not reach the health displays: the bar and the reticle
        // stay at 0, the marker at 1.
        const int32_t hits = c.health ? c.values.hits : 0;
        const int32_t maxHits = c.health ? c.values.maxHits : 0;
        EXPECT_EQ(bar->hitPoints, hits) << c.name;
        EXPECT_EQ(bar->maxHitPoints, maxHits) << c.name;
        EXPECT_EQ(reticle->hitPoints, hits) << c.name;
        EXPECT_EQ(reticle->maxHitPoints, maxHits) << c.name;
        EXPECT_EQ(marker->hitPoints, c.health ? hits : 1) << c.name;
        EXPECT_EQ(marker->maxHitPoints, c.health ? maxHits : 1) << c.name;
        EXPECT_EQ(otherMarker->hitPoints, 1) << c.name;
    }
}

TEST_F(StatusPackets, AStatusWindowOpenedOnASerialGetsTheValuesOnceTheMobileExists) {
    constexpr uint32_t kLater = 0x00000310;
    auto* window = Open<CStatusGump>(nullptr, true);
    // The window has no mobile pointer, only this serial, so the handler has to find it by serial
    // once the mobile exists.
    window->ownerSerial = kLater;
    const Bytes packet = testkit::WriteMobileAttributesPacket({kLater, 10, 9, 8, 7, 6, 5});
    Feed(packet);  // no such mobile yet: dropped
    EXPECT_EQ(window->hitPoints, 0);
    CMobile* later = world.Mobile(kLater, 400, 1002, 1002);
    ASSERT_NE(later, nullptr);
    Feed(packet);
    // The packet lists 10, 9 for hits, 8, 7 for mana and 6, 5 for stamina, maximum first, so
    // current hits are 9 and the largest stamina is 6.
    EXPECT_EQ(window->hitPoints, 9);
    EXPECT_EQ(window->maxStamina, 6);
    EXPECT_EQ(later->mana, 7);
}

TEST_F(StatusPackets, ItemsUnknownSerialsAndShortPacketsChangeNothing) {
    CItem* apple = world.Item(0x40000400, testkit::kTileApple, 1001, 1001);
    Open<CGump>();  // a closable game window
    // Each thing a packet could change gets a starting value that differs from what the packets
    // would write: stamina 10, light 4, the fighter as defender, and a window that a death screen
    // would close.
    fighter->stamina = 10;
    SetOverallLight(4);
    Feed(testkit::WriteFightPacket(0, kFighter));
    // These two are whole and fail only by their serial: one belongs to an item, the other to
    // nothing.
    const std::vector<Bytes> dropped = {
        testkit::WriteMobileAttributesPacket({apple->serial, 1, 1, 1, 1, 1, 1}),
        testkit::WriteHitsPacket(0x00000999, 1, 1),
    };
    std::vector<Bytes> full = {
        testkit::WriteMobileAttributesPacket({kFighter, 100, 90, 50, 40, 70, 60}),
        testkit::WriteHitsPacket(kFighter, 80, 20),
        testkit::WriteManaPacket(kFighter, 30, 10),
        testkit::WriteStaminaPacket(kFighter, 25, 15),
        testkit::WriteFightPacket(0, 0x00000777),
        testkit::WriteDeathScreenPacket(0),
        testkit::WriteOverallLightPacket(9),
    };
    std::vector<Bytes> packets = dropped;
    // Each packet would take effect if whole, and here lacks its last byte. The death screen
    // packet shrinks to its id alone, so its action must not be read as 0, which would start the
    // screen.
    for (Bytes& p : full) {
        p.pop_back();
        packets.push_back(p);
    }
    for (const Bytes& p : packets) {
        Feed(p);
        EXPECT_EQ(fighter->hitPoints + fighter->maxHitPoints + fighter->mana, 0) << int(p[0]);
        EXPECT_EQ(fighter->stamina, 10) << int(p[0]);
        EXPECT_EQ(GetLastDefenderSerial(), kFighter) << int(p[0]);
        EXPECT_NE(GetTopLevelGumps(), nullptr) << int(p[0]);
        EXPECT_EQ(GetDeathScreenStep(), 0) << int(p[0]);
        EXPECT_EQ(GetOverallLight(), 4) << int(p[0]);
    }
}

TEST_F(StatusPackets, AFightReportNamesTheDefender) {
    // The first serial belongs to no mobile, and the report still counts: the second serial is the
    // one recorded.
    Feed(testkit::WriteFightPacket(0x00000123, kFighter, 1));
    EXPECT_EQ(GetLastDefenderSerial(), kFighter);
    Feed(testkit::WriteFightPacket(kFighter, g_Player->serial));
    EXPECT_EQ(GetLastDefenderSerial(), g_Player->serial);
}

TEST_F(StatusPackets, TheDeathScreenClosesTheGameWindowsAndClearsOverheadTexts) {
    struct Case {
        uint8_t action;
        bool startsDeathScreen;
    } cases[] = {{1, false}, {0, true}, {2, true}};
    // Action 1 closes the windows without starting the death screen, while 0 and 2 do both.
    for (const Case& c : cases) {
        SetDeathScreenStep(0);
        CGump* container = Open<CGump>();
        auto* status = Open<CStatusGump>(fighter, true);
        // Both this and the later KeptGump refuse closing. Only this one is the modal box, so its
        // disappearance shows that the modal box is closed separately from the closable windows.
        auto* modal = Open<KeptGump>();
        SetModalGump(modal);
        auto* text = Open<CBarkGump>();
        // Owner and overhead text are linked by hand in both directions, since Open only puts the
        // text into the window list.
        text->owner = fighter;
        fighter->overheadText = text;
        auto* kept = Open<KeptGump>();

        Feed(testkit::WriteDeathScreenPacket(c.action));
        EXPECT_FALSE(IsTopLevel(container)) << int(c.action);
        EXPECT_TRUE(IsTopLevel(status)) << int(c.action);
        EXPECT_FALSE(IsTopLevel(modal)) << int(c.action);
        EXPECT_EQ(GetModalGump(), nullptr) << int(c.action);
        EXPECT_TRUE(IsTopLevel(kept)) << int(c.action);
        EXPECT_EQ(GetDeathScreenStep(), c.startsDeathScreen ? 1 : 0) << int(c.action);
        // Closing the game windows leaves overhead texts alone; the death screen clears them.
        EXPECT_EQ(IsTopLevel(text), !c.startsDeathScreen) << int(c.action);
        if (c.startsDeathScreen) {
            EXPECT_EQ(fighter->overheadText, nullptr);
        }
        // After action 1 the text is still there and the loop below deletes it, so the fighter's
        // pointer is cleared first.
        fighter->overheadText = nullptr;
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
    }
}

TEST_F(StatusPackets, TheOverallLightTakesNewLevelsUpToThirty) {
    // The radar computes its map once when it opens, then at every new level.
    auto* radar = Open<CRadarGump>(0, 0, 5010);
    struct Case {
        uint8_t level;
        int32_t want;
        int32_t rebuilds;
    } cases[] = {{5, 5, 2}, {5, 5, 2}, {31, 5, 2}, {255, 5, 2}, {30, 30, 3}, {0, 0, 4}};
    for (const Case& c : cases) {
        Feed(testkit::WriteOverallLightPacket(c.level));
        EXPECT_EQ(GetOverallLight(), c.want) << int(c.level);
        EXPECT_EQ(radar->rebuilds, c.rebuilds) << int(c.level);
    }
}

}  // namespace
