// The short server packets through the dispatch table: the web-address rule, tips and notices,
// the combatant, deaths, object help, the season (current and secondary shard), the version
// answers byte for byte, the update range, the log-out answer, the hostile list, and truncated
// packets that change nothing.
#include <algorithm>
#include <memory>

#include "app/settings/config_values.h"
#include "app/settings/server_config_files.h"
#include "chat/help/text_popup_gump.h"
#include "gfx/world/seasons.h"
#include "gump/controls/text_pane_control.h"
#include "gump/dialogs/popup_help.h"
#include "net/handlers/small_packets.h"
#include "net/login/shard_entry.h"
#include "platform/process.h"
#include "testkit/small_packet_writer.h"
#include "testkit/temp_user_dirs.h"
#include "testkit/world_packet_writer.h"
#include "tests/net/handlers/world_handler_fixture.h"
#include "windows/character/bars/status_gump.h"
#include "windows/world/tips_gump.h"
#include "world/objects/world_objects.h"
#include "world/terrain/terrain_view.h"
#include "world/view/target_lists.h"

namespace {

using handlertest::Bytes;
using testkit::WorldFixture;

constexpr uint32_t kOther = 0x200;

// Many of these packets write to globals. The fixture keeps the earlier values in its members and
// puts them back after each case.
class SmallPackets : public handlertest::WorldHandlerTest {
protected:
    void SetUp() override {
        handlertest::WorldHandlerTest::SetUp();
        // The cases start from season 0 (the world reset's), not the start-up season.
        SetSeason(0);
        // Replaces the real program starter with a recorder, so an accepted address starts no
        // browser. Each call keeps its argument vector and reports success.
        platform::SetProgramStarter(
            [this](const std::vector<std::string>& argv, const std::string&) {
                started.push_back(argv);
                return platform::StartResult::Started;
            });
    }
    void TearDown() override {
        // The recorder captured this fixture, so it must be removed before the fixture is
        // destroyed.
        platform::SetProgramStarter(nullptr);
        SetSeason(0);
        SetCurrentCombatantSerial(0);
        TargetLists::SetHostileSerials({});
        CServerConfigFiles::Reset();
        g_PopupHelp = popupHelp_;
        g_Desolation = desolation_;
        g_LastTip = lastTip_;
        g_CurrentVer = currentVer_;
        handlertest::WorldHandlerTest::TearDown();
    }

    // Returns the frontmost top-level window of type T, or null. Windows linked under another are
    // not searched.
    template <typename T>
    T* FindTopLevel() {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (auto* found = dynamic_cast<T*>(g)) {
                return found;
            }
        }
        return nullptr;
    }

    testkit::TempUserDirs userDirs;
    std::vector<std::vector<std::string>> started;

private:
    // These initialisers run when the fixture is built, before SetUp, so they hold the values from
    // before the case.
    PopupHelpState popupHelp_ = g_PopupHelp;
    uint8_t desolation_ = g_Desolation;
    int32_t lastTip_ = g_LastTip;
    int32_t currentVer_ = g_CurrentVer;
};

TEST_F(SmallPackets, OnlyWebAddressesAreOpenedAndThenWithAnArgumentVector) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme is matched without regard to case. Other schemes are refused, as are a line break
    // within the address, text that a program would take as an option, and an empty string.
    for (const Case& c : {Case{"http://example.org/a?b=1", true}, Case{"HTTPS://example.org", true},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"http://a\nb", false}, Case{"-help", false}, Case{"", false}}) {
        SCOPED_TRACE(c.url);
        started.clear();
        Dispatch(testkit::OpenUrlPacket(c.url));
        if (c.opened) {
            ASSERT_EQ(started.size(), 1u);
            // The address is a single argument and reaches the program unchanged, with no shell
            // command line built from it.
            EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(started.empty());
        }
    }
    // The text ends at a NUL inside the packet.
    started.clear();
    // The length 17 counts the NUL and the four bytes behind it. Without it the view would end at
    // the NUL, and the bytes after it would never be sent.
    Dispatch(testkit::OpenUrlPacket(std::string_view("http://a.org\0; rm", 17)));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0][1], "http://a.org");
}

TEST_F(SmallPackets, TipsOpenTheirWindowAndNoticesOnlyRememberTheirVersion) {
    Dispatch(testkit::TipWindowPacket(0, 42, "First line\rSecond line"));
    auto* tips = FindTopLevel<CTipsGump>();
    ASSERT_NE(tips, nullptr);
    // A carriage return splits the text into lines and is not kept.
    EXPECT_EQ(tips->lines, (std::vector<std::string>{"First line", "Second line"}));
    EXPECT_TRUE(tips->isTip);
    EXPECT_EQ(tips->GetX(), 200);
    EXPECT_EQ(tips->GetY(), 100);
    EXPECT_EQ(g_LastTip, 42);
    // Closed here so that finding no window after the next packet means the notice opened none.
    delete tips;

    // Kind 1 opens no window and stores its number as the current version, leaving the last tip at
    // 42.
    Dispatch(testkit::TipWindowPacket(1, 7, "Notice"));
    EXPECT_EQ(FindTopLevel<CTipsGump>(), nullptr);
    EXPECT_EQ(g_CurrentVer, 7);
    EXPECT_EQ(g_LastTip, 42);

    // Kind 2 opens the window but is not a tip, and its number 9 is stored nowhere. The 200
    // letters have no break, so the text has to be split by length.
    Dispatch(testkit::TipWindowPacket(2, 9, std::string(200, 'x')));
    tips = FindTopLevel<CTipsGump>();
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(tips->isTip);
    // Without this check an empty list would pass the loop below unseen.
    ASSERT_FALSE(tips->lines.empty());
    for (const std::string& line : tips->lines) {
        EXPECT_LT(line.size(), kTipLineBytes) << "each piece fits an 80-byte line";
    }
    EXPECT_EQ(g_LastTip, 42);
    EXPECT_EQ(g_CurrentVer, 7);
}

TEST_F(SmallPackets, TheCombatantIsRememberedAndZeroClearsIt) {
    world.Mobile(kOther, 0x190, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
    Dispatch(testkit::CombatantPacket(kOther));
    EXPECT_EQ(GetCurrentCombatantSerial(), kOther);
    // Serial 0 belongs to no mobile, and it must clear the stored value and not be dropped as
    // unknown.
    Dispatch(testkit::CombatantPacket(0));
    EXPECT_EQ(GetCurrentCombatantSerial(), 0u);
}

TEST_F(SmallPackets, ADeathPlaysOnKnownMobilesAndClosesTheirStatusWindow) {
    CMobile* mobile =
        world.Mobile(kOther, 0x190, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
    (new CStatusGump(mobile, false))->Link(nullptr);
    // Names the dying mobile and then its corpse, whose item need not exist yet.
    Dispatch(testkit::DeathAnimationPacket(kOther, 0x40000099, 0));
    // The mobile lives on under a changed serial while it falls, so the pointer stays good
    // although the old serial is free.
    EXPECT_EQ(mobile->serial, kOther | kDyingSerialBit);
    EXPECT_EQ(FindObjectBySerial(kOther), nullptr) << "the plain serial finds it no longer";
    // Accepts the record under either form of the serial, since the case does not fix which one is
    // kept.
    EXPECT_TRUE(IsInDeathAnimation(0x40000099, kOther | kDyingSerialBit) ||
                IsInDeathAnimation(0x40000099, kOther));
    EXPECT_EQ(FindTopLevel<CStatusGump>(), nullptr);

    // Serial 0x777 was never created. The fingerprint before and after must match, so no corpse or
    // record is left behind.
    const std::string before = Fingerprint();
    Dispatch(testkit::DeathAnimationPacket(0x777, 0x40000097, 0));
    EXPECT_EQ(Fingerprint(), before) << "an unknown serial changes nothing";

    // The player falls too, and stays the player under its own serial.
    Dispatch(testkit::DeathAnimationPacket(WorldFixture::kPlayerSerial, 0x40000098, 0));
    EXPECT_EQ(FindObjectBySerial(WorldFixture::kPlayerSerial), g_Player);
    // Unlike other mobiles, the player is marked by this member and not by a changed serial, so
    // lookups of the player go on working.
    EXPECT_EQ(g_Player->dying, 1);
    EXPECT_TRUE(IsInDeathAnimation(0x40000098, 0));
}

TEST_F(SmallPackets, ObjectHelpOpensOnePopupWithTheText) {
    world.Item(0x40000010, testkit::kTileApple, WorldFixture::kCentreX, WorldFixture::kCentreY);
    const PopupHelpState saved = g_PopupHelp;
    // Switches help on with both sticky and persistent off, so that a second text may replace the
    // first.
    g_PopupHelp.active = 1;
    g_PopupHelp.configDecided = 1;
    g_PopupHelp.sticky = 0;
    g_PopupHelp.persistent = 0;
    // Reads the last line of the popup. With none open it gives "(none)", so a failure shows as a
    // wrong text and not as a null pointer.
    auto shown = [] {
        auto* popup = static_cast<CTextPopupGump*>(GetTextPopupGump());
        return popup ? popup->text->Lines().back().text : std::u16string(u"(none)");
    };
    Dispatch(testkit::ObjectHelpPacket(0x40000010, u"An apple"));
    ASSERT_NE(GetTextPopupGump(), nullptr);
    EXPECT_EQ(shown(), u"An apple");
    EXPECT_EQ(GetTextPopupGump()->width, 160);
    // Help for the same object again must replace the popup. The count of one below shows that the
    // old window is gone.
    Dispatch(testkit::ObjectHelpPacket(0x40000010, u"Again"));
    EXPECT_EQ(shown(), u"Again");
    EXPECT_EQ(TopLevelGumpCount(), 1) << "the old popup closed";

    // A persistent popup keeps its text; an unknown object opens nothing.
    g_PopupHelp.persistent = 1;
    Dispatch(testkit::ObjectHelpPacket(0x40000010, u"Persistent"));
    EXPECT_EQ(shown(), u"Again");
    // The persistent popup would otherwise stay open and hide whether the unknown object opened
    // one.
    delete GetTextPopupGump();
    Dispatch(testkit::ObjectHelpPacket(0x40000777, u"Unknown"));
    EXPECT_EQ(GetTextPopupGump(), nullptr);
    g_PopupHelp = saved;
}

TEST_F(SmallPackets, SeasonChangesRebuildTheViewOnlyWhenTheShownSeasonChanges) {
    struct Case {
        const char* name;
        int32_t stored;
        int16_t playerX;
        uint8_t desolation;
        uint8_t season, force;
        int32_t storedAfter;
        bool rebuilt;
    };
    // Season 4 is desolation. With the setting off a packet for 4 is ignored; with it on, 4 is
    // stored. Once stored, 4 is left only by a forced packet. Season 9 is out of range and becomes
    // 0. In the last case the player is at x 6200, where a stored 4 is shown as 1. A packet for 1
    // then matches what is shown, so even the force flag changes nothing.
    const Case cases[] = {
        {"a new season", 0, 1000, 1, 2, 0, 2, true},
        {"the same season", 2, 1000, 1, 2, 0, 2, false},
        {"desolation off leaves it", 2, 1000, 0, 4, 0, 2, false},
        {"desolation on", 2, 1000, 1, 4, 0, 4, true},
        {"out of range is season 0", 3, 1000, 1, 9, 0, 0, true},
        {"desolate needs the force flag", 4, 1000, 1, 1, 0, 4, false},
        {"forced out of desolation", 4, 1000, 1, 1, 1, 1, true},
        {"desolate shows as 1 in the east", 4, 6200, 1, 1, 0, 4, false},
    };
    world.Item(0x40000010, testkit::kTileApple, WorldFixture::kCentreX, WorldFixture::kCentreY);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the starting state directly, so each row stands on its own and does not depend on
        // the season the row before left.
        SetSeason(c.stored);
        g_Desolation = c.desolation;
        g_Player->x = c.playerX;
        // Only the recorded centre moves away (no terrain reload), so a rebuild shows as its
        // return.
        GetTerrainView().centreX = 1;
        Dispatch(testkit::SeasonPacket(c.season, c.force));
        EXPECT_EQ(GetSeason(), c.storedAfter);
        // The rebuild centres the view on the player again and places it in the world.
        EXPECT_EQ(GetViewCentre().x == c.playerX, c.rebuilt);
        if (c.rebuilt) {
            EXPECT_EQ(g_Player->detached, 0);
            EXPECT_EQ(g_Player->x, c.playerX);
            EXPECT_EQ(g_Player->y, WorldFixture::kCentreY);
        }
        // Far in the east the grid window moves off the item, which then goes with its cell.
        if (c.playerX == WorldFixture::kCentreX) {
            EXPECT_NE(FindObjectBySerial(0x40000010), nullptr) << "items stay for their cells";
        }
    }
}

TEST_F(SmallPackets, ASecondaryShardOnlyKeepsItsSeason) {
    auto entry = std::make_unique<CShardEntry>();
    entry->connection = NewGameConnection();
    // The list takes ownership of the entry. The returned pointer stays in use because the test
    // needs to set and read its season.
    CShardEntry* shard = AppendShardEntry(std::move(entry));
    struct Case {
        int32_t saved;
        uint8_t season, force;
        int32_t savedAfter;
    };
    g_Desolation = 1;
    // With desolation on, 3 and 4 are stored as they come, and 7 is out of range and becomes 0.
    for (const Case& c : {Case{0, 3, 0, 3}, Case{0, 4, 0, 4}, Case{1, 7, 0, 0}}) {
        shard->season = c.saved;
        // Sent through the shard's own connection. That is how the handler knows the packet is not
        // for the current shard.
        shard->connection->DispatchPacket(testkit::SeasonPacket(c.season, c.force));
        EXPECT_EQ(shard->season, c.savedAfter);
        EXPECT_EQ(GetSeason(), 0) << "the current season stays";
    }
    // With the setting off a packet for desolation is ignored here too, so the record stays at 2.
    g_Desolation = 0;
    shard->season = 2;
    shard->connection->DispatchPacket(testkit::SeasonPacket(4, 0));
    EXPECT_EQ(shard->season, 2);
    // While the current season is desolate, only a forced packet for a desolate record counts.
    g_Desolation = 1;
    SetSeason(4);
    shard->connection->DispatchPacket(testkit::SeasonPacket(2, 0));
    EXPECT_EQ(shard->season, 2);
    // A desolate record is left only when the packet is forced: here 4 becomes 1.
    shard->season = 4;
    shard->connection->DispatchPacket(testkit::SeasonPacket(1, 1));
    EXPECT_EQ(shard->season, 1);
}

TEST_F(SmallPackets, VersionAnswersAreExact) {
    Dispatch(testkit::ClientVersionRequestPacket());
    Dispatch(testkit::VersionQueryPacket(0x01020304));
    // Both answers lie one behind the other in the order asked. The first is 9 bytes: 3 of header,
    // 5 of text and the NUL. The second is 13 (0x0D), because it returns the four bytes of the
    // query before the text.
    EXPECT_EQ(Sent(),
              (Bytes{0xBD, 0x00, 0x09, '5',  '.',  '0',  '.',  '3', 0x00,  //
                     0xBE, 0x00, 0x0D, 0x01, 0x02, 0x03, 0x04, '5', '.',  '0', '.', '3', 0x00}));
}

TEST_F(SmallPackets, UpdateRangeHostilesAndTheLogoutAnswer) {
    Dispatch(testkit::UpdateRangePacket(12));
    EXPECT_EQ(g_Player->GetUpdateRange(), 12);
    // Only the packet number, with no range byte behind it. The range must go to 18, not stay at
    // 12.
    Dispatch(Bytes{0xC8});
    EXPECT_EQ(g_Player->GetUpdateRange(), 18) << "an unreadable range is 18";

    const uint32_t hostiles[] = {0x200, 0x201, 0x202};
    Dispatch(testkit::MobileSerialListPacket(hostiles));
    const auto listed = TargetLists::GetHostileSerials();
    // Copies the list into a vector so that it can be compared in order.
    EXPECT_EQ(std::vector<uint32_t>(listed.begin(), listed.end()),
              (std::vector<uint32_t>{0x200, 0x201, 0x202}));
    // An empty list is valid and replaces the old one, so the earlier serials must go.
    Dispatch(testkit::MobileSerialListPacket({}));
    EXPECT_TRUE(TargetLists::GetHostileSerials().empty());

    CServerConfigFiles::SetUseServerFiles(true);
    // Turned on first, so that finding it off afterwards is the work of the log-out answer.
    CServerConfigFiles::SetUploadEnabled(true);
    Dispatch(testkit::LogoutOkPacket());
    EXPECT_FALSE(CServerConfigFiles::IsUploadEnabled());
}

TEST_F(SmallPackets, TruncatedPacketsAreDroppedWithoutEffect) {
    // The mobile and the item named by the packets exist, so a packet is dropped for its length
    // and not for an unknown serial. For the same reason popup help is switched on.
    world.Mobile(kOther, 0x190, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
    world.Item(0x40000010, testkit::kTileApple, WorldFixture::kCentreX, WorldFixture::kCentreY);
    g_PopupHelp.active = 1;
    CServerConfigFiles::SetUseServerFiles(true);
    const uint32_t hostiles[] = {0x200, 0x201};
    // Two serials are already listed, so a truncated list that cleared them or stored only its
    // first entry would change the size checked below.
    TargetLists::SetHostileSerials(hostiles);
    const uint8_t file[] = {1, 2, 3};
    struct Case {
        const char* name;
        Bytes packet;
        size_t keep;
    };
    // The last number is how many bytes are kept. The tip packet appears twice, cut once within
    // its text and once within its fixed part, since each needs its own length check.
    const Case cases[] = {
        {"0x0B", testkit::DamagePacket(kOther, 5), 6},
        {"0x97", testkit::MovePlayerPacket(2), 1},
        {"0xA6 text", testkit::TipWindowPacket(0, 1, "Tip text"), 12},
        {"0xA6 header", testkit::TipWindowPacket(0, 1, "Tip text"), 6},
        {"0xAA", testkit::CombatantPacket(kOther), 4},
        {"0xAF", testkit::DeathAnimationPacket(kOther, 0x40000099, 0), 12},
        {"0xB7", testkit::ObjectHelpPacket(0x40000010, u"Help"), 6},
        {"0xBA", testkit::PointerArrowPacket(1, 10, 10), 5},
        {"0xBB", testkit::IgnoredTwoWordPacket(1, 2), 8},
        {"0xBC", testkit::SeasonPacket(2, 0), 2},
        {"0xBD", testkit::ClientVersionRequestPacket(), 2},
        {"0xBE", testkit::VersionQueryPacket(5), 6},
        {"0xC9", testkit::IgnoredByteWordPacket(0xC9, 1, 2), 5},
        {"0xD0", testkit::ConfigFilePacket(1, file), 3},
        {"0xDE", testkit::MobileSerialListPacket(hostiles), 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken afresh for each case, so a failure points at the packet that caused it.
        const std::string before = Fingerprint();
        Dispatch(testkit::Truncated(c.packet, c.keep));
        EXPECT_EQ(Fingerprint(), before);
        // Combatant, season, popup, hostile list and file setting are checked by name, so a change
        // to one of them is reported as such.
        EXPECT_EQ(GetCurrentCombatantSerial(), 0u);
        EXPECT_EQ(GetSeason(), 0);
        EXPECT_EQ(GetTextPopupGump(), nullptr);
        EXPECT_EQ(TargetLists::GetHostileSerials().size(), 2u);
        EXPECT_TRUE(CServerConfigFiles::UsesServerFiles());
    }
}

}  // namespace
