// The client against the test shard over 127.0.0.1: the whole login to the world on one shard
// and on two, walking, speech and a status query there, a character deleted, a switch of
// shards, and the shard's scripted refusals, disconnects, garbage, huge lengths and stalls,
// after which the client is still running.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "app/language/language.h"
#include "app/report/memory.h"
#include "app/settings/server_config_files.h"
#include "app/settings/settings.h"
#include "app/shell/game_tick.h"
#include "app/shell/main_loop.h"
#include "chat/messenger/messenger_gump.h"
#include "frontend/character_dialogs.h"
#include "frontend/character_select_gump.h"
#include "frontend/igr_save_gump.h"
#include "frontend/logout.h"
#include "frontend/main_menu_gump.h"
#include "frontend/server_select_gump.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/input_control.h"
#include "gump/controls/text_pane_control.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "gump/core/input_routing.h"
#include "gump/desktop/desktop.h"

#include "gfx/world/lighting.h"
#include "gfx/world/seasons.h"
#include "gfx/world/world_view.h"
#include "net/handlers/general_info/party_requests.h"
#include "net/handlers/general_info/party_table.h"
#include "net/handlers/mobile_window_packets.h"
#include "net/handlers/target_cursor.h"
#include "net/login/shard_entry.h"
#include "net/transport/stream_keys.h"
#include "platform/input_state.h"
#include "testkit/temp_dir.h"
#include "tests/net/login/against_test_shard.h"
#include "tests/net/login/login_fixture.h"
#include "tools/mkdata/demo_set.h"
#include "tools/testshard/test_shard.h"
#include "windows/character/bars/buff_icons_gump.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/books/spellbook_gump.h"
#include "windows/character/items/container_gump.h"
#include "windows/character/items/item_info_gump.h"
#include "windows/character/items/item_prop_gump.h"
#include "windows/character/items/item_props.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "windows/character/paperdoll/profile_gump.h"
#include "windows/character/paperdoll/profile_packets.h"
#include "windows/character/skills/skill_gump.h"
#include "windows/world/fighting_style.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "windows/world/overlays/damage_numbers_gump.h"
#include "windows/world/overlays/name_label_gump.h"
#include "windows/world/overlays/pointer_gump.h"
#include "windows/world/party/party_gump.h"
#include "windows/world/trade/bill_gump.h"
#include "windows/world/trade/shop_gump.h"
#include "windows/world/trade/trade_gump.h"
#include "world/actions/buff_repository.h"
#include "world/actions/macros.h"
#include "world/actions/spells.h"
#include "world/movement/walking.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_objects.h"
#include "world/speech/speech.h"
#include "world/terrain/terrain_view.h"
#include "world/view/property_list.h"
#include "world/view/target_lists.h"
#include "world/view/target_markers.h"
#include "world/view/target_reticle.h"

namespace {

using logintest::Bytes;
using testshard::Scenario;

using shardtest::AgainstTestShard;
using shardtest::DemoData;
using shardtest::WindowOf;

TEST_F(AgainstTestShard, LogsInToTheWorldWalksAndSpeaks) {
    nettest::RecordingHandlers speech{0x1C, 0x22, 0x21};
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(IsInWorld());
    EXPECT_EQ(GetLoginState().servers.size(), 2u);
    EXPECT_EQ(GetLoginState().servers[1].name, "Orrin");
    ASSERT_NE(g_Player, nullptr);
    EXPECT_NE(g_Player->serial, 0u);

    // A turn, then a step: the shard answers both from its own map.
    uint8_t walk[7];
    ASSERT_TRUE(SendPacket(BuildMoveRequestPacket(walk, 2, 1, 0)));
    ASSERT_TRUE(SendPacket(BuildMoveRequestPacket(walk, 2, 2, 0)));
    ASSERT_TRUE(Run([&] { return shard->WalksAcknowledged() == 2; }));
    ASSERT_TRUE(Run([] { return nettest::Dispatched().size() >= 2; }));
    EXPECT_EQ(nettest::Dispatched()[0], (Bytes{0x22, 1, 1}));

    SayAscii("hello there", 0);
    ASSERT_TRUE(Run([] {
        for (const Bytes& p : nettest::Dispatched()) {
            if (p[0] == 0x1C)
                return true;
        }
        return false;
    }));
    const Bytes& echo = nettest::Dispatched().back();
    EXPECT_EQ(std::string(echo.begin() + 44, echo.end() - 1), "hello there");
    EXPECT_EQ(echo[3] << 24 | echo[4] << 16 | echo[5] << 8 | echo[6],
              static_cast<int>(g_Player->serial));
}

TEST_F(AgainstTestShard, ADeletedCharacterLeavesTheListTheShardSendsBack) {
    Start();
    ChooseShard(1);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Run([] { return CharacterSelectionEntries().size() == 2; }));
    CCharacterSelectGump* screen = GetCharacterSelectGump();
    ASSERT_NE(screen, nullptr);
    screen->Select(0);
    OnDeleteCharacter(screen);
    auto* dialog = dynamic_cast<CDeleteCharGump*>(GetTopLevelGumps());
    ASSERT_NE(dialog, nullptr);
    dialog->OnEnter();
    ASSERT_NE(GetFrontEndMessageBox(), nullptr);
    EXPECT_EQ(GetFrontEndMessageBox()->GetText(), "Deleting character... ");
    ASSERT_TRUE(Run([] { return GetFrontEndMessageBox() == nullptr; }));
    ASSERT_EQ(CharacterSelectionEntries().size(), 1u);
    EXPECT_EQ(CharacterSelectionEntries()[0].first, "Cora");
    EXPECT_TRUE(screen->visible);
    EXPECT_EQ(shard->Characters("alice"), (std::vector<std::string>{"Cora"}));
}

TEST_F(AgainstTestShard, AStatusQueryGetsTheMobilesStatus) {
    nettest::RecordingHandlers status{0x11};
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    uint8_t query[10];
    ASSERT_TRUE(SendPacket(BuildMobileQueryPacket(query, 4, g_Player->serial)));
    ASSERT_TRUE(Run([] {
        for (const Bytes& p : nettest::Dispatched())
            if (p[0] == 0x11)
                return true;
        return false;
    }));
    const Bytes& answer = nettest::Dispatched().back();
    ASSERT_GE(answer.size(), 43u);
    EXPECT_EQ(uint32_t(answer[3]) << 24 | uint32_t(answer[4]) << 16 | uint32_t(answer[5]) << 8 |
                  answer[6],
              g_Player->serial);
    EXPECT_EQ(std::string(answer.begin() + 7, answer.begin() + 11), "Cora");
}

// With the settings kept on the server a log-out first hands them over behind a buttonless
// notice; the shard's confirmation goes on to the main menu.
TEST_F(AgainstTestShard, ALogOutWithServerKeptSettingsWaitsForTheShardsAnswer) {
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    CServerConfigFiles::SetUseServerFiles(true);
    LogoutToLoginScreen();
    auto* notice = dynamic_cast<CIGRSaveGump*>(GetTopLevelGumps());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(GetModalGump(), notice);
    for (CGump* child = notice->firstChild; child != nullptr; child = child->nextSibling)
        EXPECT_FALSE(child->IsButtonGump());
    EXPECT_TRUE(notice->HitTest(-500, 9000)) << "every click is the notice's";
    EXPECT_EQ(GetMainMenuGump(), nullptr);

    ASSERT_TRUE(Run([] { return GetMainMenuGump() != nullptr; }));
    EXPECT_EQ(GetModalGump(), nullptr);
    for (CGump* g = GetTopLevelGumps(); g != nullptr; g = g->nextSibling)
        EXPECT_EQ(dynamic_cast<CIGRSaveGump*>(g), nullptr);
    EXPECT_EQ(InWorldFlag, 0);
    CServerConfigFiles::Reset();
}

// The shard's season and light, a walk sequence, a target and a buff on the first character; a
// log-out and a login to the other shard with the other character leave none of them, and the view
// is where the new shard put the player.
TEST_F(AgainstTestShard, ALogOutAndALoginElsewhereLeaveNothingOfTheFirstCharacter) {
    const int32_t season = GetSeason();
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(shard->Command("season:3"));
    ASSERT_TRUE(shard->Command("light:12"));
    ASSERT_TRUE(Run([] { return GetSeason() == 3 && GetOverallLight() == 12; }));
    GetWalkQueue().nextSequence = 9;
    TargetLists::SetCurrentSerial(g_Player->serial + 1);
    CBuffRecord buff;
    buff.type = 1010;
    CDataRepository::UpdateFromServer(buff, 0, 1);

    LogoutToLoginScreen();
    ASSERT_NE(GetMainMenuGump(), nullptr);
    ASSERT_TRUE(ConnectToLoginServer());
    VerifyAccount("alice", password, 0);
    ChooseShard(2);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Run([] { return !CharacterSelectionEntries().empty(); }));
    PlayCharacter("Bram", {}, 0);
    ASSERT_TRUE(Run([] { return InWorldFlag == 1; }));
    EXPECT_EQ(g_ShardName, "Orrin");
    EXPECT_EQ(GetSeason(), 0);
    EXPECT_EQ(GetOverallLight(), 0);
    EXPECT_EQ(GetWalkQueue().nextSequence, 0);
    EXPECT_EQ(TargetLists::GetCurrentSerial(), 0u);
    EXPECT_TRUE(CDataRepository::Entries().empty());
    EXPECT_EQ(GetViewCentre().x, g_Player->x);
    EXPECT_EQ(GetViewCentre().y, g_Player->y);
    EXPECT_NE(g_Player->x, 0);
    SetSeason(season);
}

// The shard's buff records fill the open buff bar in the order they come; a removal empties the
// slot and the icons after it move up.
TEST_F(AgainstTestShard, TheShardsBuffRecordsFillTheBuffBarAndARemovalEmptiesItsSlot) {
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    OpenBuffIconsGump();
    CBuffIconsGump* bar = GetBuffIconsGump();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(shard->Command("buff:1001:30"));
    ASSERT_TRUE(shard->Command("buff:1002"));
    ASSERT_TRUE(Run([bar] { return bar->icons.size() == 2; }));
    EXPECT_EQ(bar->icons[0].gumpId, 30028);
    EXPECT_EQ(bar->icons[1].gumpId, 30026);
    EXPECT_NE(bar->icons[0].timerId, -1) << "timed";
    EXPECT_EQ(bar->icons[1].timerId, -1) << "untimed";
    ASSERT_TRUE(shard->Command("unbuff:1001"));
    ASSERT_TRUE(Run([bar] { return bar->icons.size() == 1; }));
    EXPECT_EQ(bar->icons[0].gumpId, 30026);
    EXPECT_FALSE(shard->Command("buff:0"));
    delete bar;
    CDataRepository::Clear();
}

// A bar of the mobile beside the player follows the shard: its status names it, an attack
// brings its lower hits, and a new name typed into its rename field reaches the shard.
TEST_F(AgainstTestShard, ABarFollowsTheShardsStatusAndHitsAndItsRenameReachesTheShard) {
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    CItem* ann = FindObjectBySerial(g_Player->serial + 1);
    ASSERT_NE(ann, nullptr);
    auto* bar = new CStatusGump(ann, true);
    bar->Link(nullptr);
    RequestMobileStatus(ann->serial);
    ASSERT_TRUE(Run([bar] { return std::string(bar->status.name) == "Ann"; }));
    EXPECT_EQ(bar->status.hitPoints, 21);
    uint8_t attack[5];
    ASSERT_TRUE(SendPacket(BuildAttackPacket(attack, ann->serial)));
    ASSERT_TRUE(Run([bar] { return bar->status.hitPoints == 10; }));
    EXPECT_EQ(bar->status.maxHitPoints, 25);
    bar->AddNameEdit();
    ASSERT_NE(bar->nameEdit, nullptr);
    bar->nameEdit->SetText("Annie");
    SetKeyboardFocus(bar->nameEdit);
    HandleGameKey(13);
    EXPECT_TRUE(Run([this] { return shard->LastRename() == "Annie"; }));
    delete bar;
    ClearStatusBarSlots();
}

// The overlays from the shard: an attack brings a number over the mobile (0x0B) and one over
// the player (0xBF 0x22), and the control file's arrow commands show the arrow toward the tile
// and hide it, keeping the target.
TEST_F(AgainstTestShard, DamageNumbersAndThePointerArrowComeFromTheShard) {
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    CItem* ann = FindObjectBySerial(g_Player->serial + 1);
    ASSERT_NE(ann, nullptr);

    auto numberOver = [](uint32_t serial) -> CDamageNumbersGump* {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsDamageNumbersGump() && static_cast<CDamageNumbersGump*>(g)->serial == serial) {
                return static_cast<CDamageNumbersGump*>(g);
            }
        }
        return nullptr;
    };
    uint8_t attack[5];
    ASSERT_TRUE(SendPacket(BuildAttackPacket(attack, ann->serial)));
    const uint32_t player = g_Player->serial;
    ASSERT_TRUE(Run([&] { return numberOver(ann->serial) && numberOver(player); }));
    EXPECT_EQ(numberOver(ann->serial)->text, "8");
    EXPECT_EQ(numberOver(player)->text, "3");

    const int32_t x = g_Player->x + 5, y = g_Player->y - 3;
    ASSERT_TRUE(shard->Command("arrow:" + std::to_string(x) + ":" + std::to_string(y)));
    ASSERT_TRUE(Run([] { return GetPointerGump() && GetPointerGump()->visible; }));
    EXPECT_EQ(GetPointerGump()->targetX * 10000 + GetPointerGump()->targetY, x * 10000 + y);
    ASSERT_TRUE(shard->Command("arrow:off"));
    ASSERT_TRUE(Run([] { return !GetPointerGump()->visible; }));
    EXPECT_EQ(GetPointerGump()->targetX * 10000 + GetPointerGump()->targetY, x * 10000 + y);
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
}

// The scripted mobile beside the player accepts the invitation: the party of the player and
// Ann forms with the player leading, Ann's bar takes a party entry, party text comes back as
// hers in the party chat, and a kick ends the party.
TEST_F(AgainstTestShard, AnInvitedMobileJoinsThePartyAnswersItsTextAndLeavesOnAKick) {
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    CItem* ann = FindObjectBySerial(g_Player->serial + 1);
    ASSERT_NE(ann, nullptr);
    auto* bar = new CStatusGump(ann, true);
    bar->Link(nullptr);
    SendPartyAddMember(0);
    ASSERT_TRUE(Run([] { return IsTargeting(); }));
    SendTargetResponse(ann);
    ASSERT_TRUE(Run([ann] { return CPartyTable::IsMember(ann->serial); }));
    EXPECT_TRUE(CPartyTable::IsLeader());
    EXPECT_EQ(CPartyTable::GetMemberSerial(1), g_Player->serial);
    EXPECT_EQ(GetStatusBarSlot(0), ann->serial);
    ASSERT_TRUE(Run([] { return CPartyTable::FindMemberName(g_Player->serial + 1) == "Ann"; }));
    CPartyChatGump* chat = OpenPartyChatGump();
    ASSERT_NE(chat, nullptr);
    SendPartyMessage(u"to the gate");
    ASSERT_TRUE(Run([chat] { return chat->pane->Lines().back().text == u"[Ann]: to the gate"; }));
    SendPartyRemoveMember(ann->serial);
    ASSERT_TRUE(Run([ann] { return !CPartyTable::IsMember(ann->serial); }));
    EXPECT_EQ(CPartyTable::GetMemberCount(), 0);
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    CPartyTable::Clear();
    ClearStatusBarSlots();
    ResetTargetCursor();
}

// The second shard has no property lists: a look at the worn backpack brings the shard's
// information list, shown as a popup over the item.
TEST_F(AgainstTestShard, OnTheSecondShardALookBringsTheItemsInformationPopup) {
    Start();
    ChooseShard(2);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Run([] { return !CharacterSelectionEntries().empty(); }));
    PlayCharacter("Bram", {}, 0);
    ASSERT_TRUE(Run([] { return InWorldFlag == 1; }));
    EXPECT_FALSE(TestLoginFlag(5));
    CItem* pack = FindObjectBySerial(0x40000000u | g_Player->serial);
    ASSERT_NE(pack, nullptr);
    auto popupOverPack = [pack]() -> CItemInfoGump* {
        for (CBarkGump* t = pack->overheadText; t; t = t->chainNext) {
            if (t->IsItemInfoGump()) {
                return static_cast<CItemInfoGump*>(t);
            }
        }
        return nullptr;
    };
    SingleClickObject(pack);
    ASSERT_TRUE(Run([&] { return popupOverPack() != nullptr; })) << "the look was answered";
    const CItemInfoGump* popup = popupOverPack();
    EXPECT_EQ(popup->ownerText, "Bram");
    ASSERT_EQ(popup->count, 2);
    EXPECT_EQ(popup->attributeIds[0], 1061000u);
    EXPECT_EQ(popup->attributeValues[0], 25);
    EXPECT_EQ(popup->attributeValues[1], kItemInfoNoValue);
}

// On the character list as in the world the shard answers the client's keep-alive, which would
// otherwise close the connection, and notes a packet it passes over.
TEST_F(AgainstTestShard, AnswersKeepAlivesAndNotesWhatItPassesOverInEveryStage) {
    nettest::RecordingHandlers replies{0x73};
    Start();
    ChooseShard(1);
    ASSERT_TRUE(Run([] { return !CharacterSelectionEntries().empty(); }));
    const auto keepAliveAnswered = [](uint8_t value) {
        uint8_t ping[2];
        EXPECT_TRUE(SendPacket(BuildPingPacket(ping, value)));
        return [value] {
            for (const Bytes& p : nettest::Dispatched()) {
                if (p == Bytes{0x73, value})
                    return true;
            }
            return false;
        };
    };
    uint8_t range[2];
    // What the shard notes goes to standard output: every step is taken before it is read back,
    // so that a failure is reported outside the capture.
    testing::internal::CaptureStdout();
    std::vector<bool> steps;
    steps.push_back(Run(keepAliveAnswered(7)));
    steps.push_back(SendPacket(BuildUpdateRangePacket(range, 18)));
    steps.push_back(Run(keepAliveAnswered(8)));  // the range packet came before it
    PlayCharacter("Cora", {}, 1);
    steps.push_back(Run([] { return InWorldFlag == 1; }));
    steps.push_back(Run(keepAliveAnswered(9)));
    steps.push_back(SendPacket(BuildUpdateRangePacket(range, 18)));
    steps.push_back(Run(keepAliveAnswered(10)));
    const std::string noted = testing::internal::GetCapturedStdout();
    EXPECT_EQ(steps, std::vector<bool>(7, true)) << noted;
    EXPECT_NE(noted.find("unhandled packet 0xC8 (2 bytes) at the character list"),
              std::string::npos)
        << noted;
    EXPECT_NE(noted.find("unhandled packet 0xC8 (2 bytes) in the world"), std::string::npos)
        << noted;
}

// Handed over to the client's own address, the login connection carries the game on.
TEST_F(AgainstTestShard, LogsInOnTheLoginConnectionWhenHandedOverToItsOwnAddress) {
    ASSERT_NE(GetLocalIPv4(), 0u);
    Start(Scenario::None, 0, GetLocalIPv4());
    ASSERT_TRUE(shard->Listening());
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(IsInWorld());
    EXPECT_EQ(GetShardList().size(), 1u);
}

TEST_F(AgainstTestShard, HoldsTwoShardsAndSwitchesBetweenThem) {
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    CShardEntry* first = GetCurrentShardEntry();
    ASSERT_NE(first, nullptr);
    first->name = "Velmaren";
    g_Player->x = 61;

    AddShardConnection("Orrin");
    ASSERT_EQ(GetShardList().size(), 2u);
    CShardEntry* second = GetShardList()[1].get();
    ASSERT_TRUE(Run(
        [&] { return second->connection != nullptr && second->connection->HasEnteredWorld(); }));
    // The background shard keeps its own player; the world shown stays the first one's.
    EXPECT_EQ(GetCurrentShardEntry(), first);
    EXPECT_NE(second->playerSerial, 0xFFFFFFFFu);
    EXPECT_STREQ(second->characterName, "Bram");

    SetShardMenuChooser([](const std::vector<ShardMenuItem>& items) {
        EXPECT_EQ(items.size(), 2u);
        return 1;
    });
    SwitchShardBySocket(-1);
    EXPECT_EQ(GetCurrentShardEntry(), second);
    EXPECT_EQ(g_Player->serial, second->playerSerial);
    EXPECT_EQ(first->x, 61);
    // The move-back request went to the shard now current, which echoes it.
    const size_t echoed = shard->SpeechEchoed();
    ASSERT_TRUE(Run([&] { return shard->SpeechEchoed() > echoed; }));

    ActivateShard(0);
    EXPECT_EQ(GetCurrentShardEntry(), first);
    EXPECT_EQ(g_Player->serial, first->playerSerial);
}

TEST_F(AgainstTestShard, UnknownAccountIsDenied) {
    password = "wrong";
    Start();
    ASSERT_TRUE(Run([] { return !IsGameConnectionOpen(); }));
    ASSERT_NE(GetFrontEndMessageBox(), nullptr);
    EXPECT_FALSE(GetFrontEndMessageBox()->LogsOutOnOk());
}

struct ShardCase {
    const char* name;
    Scenario scenario;
    uint8_t value;
    // How far the client goes before the shard plays its part.
    enum Reach { Login, Select, Play } reach;
    // What the front-end box says once the connection is gone: a text or a localized text's
    // number (the tests carry no localized strings).
    const char* box;
};

class ShardScenario : public AgainstTestShard, public ::testing::WithParamInterface<ShardCase> {};

TEST_P(ShardScenario, EndsTheLoginAndTheClientGoesOn) {
    const ShardCase c = GetParam();
    Start(c.scenario, c.value);
    if (c.reach >= ShardCase::Select)
        ChooseShard(1);
    if (c.reach >= ShardCase::Play) {
        ASSERT_TRUE(Run([] { return !CharacterSelectionEntries().empty(); }));
        PlayCharacter("Cora", {}, 1);
    }
    ASSERT_TRUE(Run([&] {
        return !IsGameConnectionOpen() && BoxText().find(c.box) != std::string::npos;
    })) << "box: "
        << BoxText();
    RunAWhile();
    EXPECT_FALSE(IsInWorld());
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ShardScenario,
    ::testing::Values(
        ShardCase{"EmptyList", Scenario::EmptyList, 0, ShardCase::Login,
                  "The Quillmoor Online servers are currently down.  Please try again in a few "
                  "moments."},
        ShardCase{"DropAfterSelect", Scenario::DropAfterSelect, 0, ShardCase::Select,
                  "Connection lost"},
        ShardCase{"DropAfterGameLogin", Scenario::DropAfterGame, 0, ShardCase::Select,
                  "Connection lost"},
        ShardCase{"DropAfterPlay", Scenario::DropAfterPlay, 0, ShardCase::Play,
                  "Entering Velmaren..."},
        ShardCase{"GameErrorFive", Scenario::GameError, 5, ShardCase::Select, "3000012"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgainstTestShard, DeniedWithEachReasonShowsItsBox) {
    for (uint8_t reason : {uint8_t{0}, uint8_t{1}, uint8_t{6}}) {
        SCOPED_TRACE(reason);
        Start(Scenario::Deny, reason);
        ASSERT_TRUE(Run([] { return !IsGameConnectionOpen(); }));
        ASSERT_NE(GetFrontEndMessageBox(), nullptr);
        EXPECT_EQ(GetFrontEndMessageBox()->LogsOutOnOk(), reason == 0);
        ShutdownConnections();
        DeleteFrontEndMessageBox();
    }
}

// Garbage, a length far past what follows and half a packet: the client waits or drops the
// connection, and keeps running either way.
TEST_F(AgainstTestShard, GarbageHugeLengthsAndStallsLeaveTheClientRunning) {
    for (Scenario scenario : {Scenario::Garbage, Scenario::HugeLength, Scenario::Stall}) {
        Start(scenario);
        RunAWhile();
        EXPECT_EQ(GetServerSelection(), nullptr);
        EXPECT_FALSE(IsInWorld());
        ShutdownConnections();
        DeleteFrontEndMessageBox();
    }
}

// Paperdolls from the shard: the woman's opens dressed and without leave to lift from it; the
// player's own comes dressed too, and a hat taken off and worn again is put back on by the shard.
TEST_F(AgainstTestShard, PaperdollsOpenDressedAndAWornRequestIsAnsweredWithTheItem) {
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    auto paperdollOf = [](uint32_t serial) -> CPaperdollGump* {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling)
            if (g->IsPaperdollGump() && g->owner && g->owner->serial == serial)
                return static_cast<CPaperdollGump*>(g);
        return nullptr;
    };
    const uint32_t woman = g_Player->serial + 1;
    uint8_t use[5];
    ASSERT_TRUE(SendPacket(BuildUsePacket(use, woman)));
    ASSERT_TRUE(Run([&] { return paperdollOf(woman) != nullptr; }));
    EXPECT_FALSE(paperdollOf(woman)->canLiftItems);
    EXPECT_EQ(paperdollOf(woman)->title, "Ann");
    auto* her = static_cast<CMobile*>(FindObjectBySerial(woman));
    ASSERT_NE(her, nullptr);
    ASSERT_NE(her->layers[5], nullptr);
    EXPECT_EQ(her->layers[5]->graphic, 0x1517);

    SendOpenOwnPaperdoll();
    ASSERT_TRUE(Run([&] { return paperdollOf(g_Player->serial) != nullptr; }));
    CItem* hat = g_Player->layers[6];
    ASSERT_NE(hat, nullptr);
    const uint32_t hatSerial = hat->serial;
    ASSERT_TRUE(PickUpObject(hat, 0));
    EXPECT_EQ(g_Player->layers[6], nullptr);
    uint8_t wear[10];
    ASSERT_TRUE(SendPacket(BuildWearItemPacket(wear, hatSerial, 6, g_Player->serial)));
    ASSERT_TRUE(Run([] { return g_Player->layers[6] != nullptr; }));
    EXPECT_EQ(g_Player->layers[6]->serial, hatSerial);
    EXPECT_EQ(g_Player->layers[6]->graphic, 0x1713);
    ClearHeldItem();
}

// The player's profile from the shard: asked for and shown with the shard's texts; the shard
// stores the update and answers the next request with it.
TEST_F(AgainstTestShard, TheOwnProfileIsShownEditedAndStoredByTheShard) {
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    const uint32_t serial = g_Player->serial;
    SendProfileRequest(serial);
    ASSERT_TRUE(Run([&] { return FindProfileGump(serial) != nullptr; }));
    CProfileGump* profile = FindProfileGump(serial);
    EXPECT_EQ(profile->editable, 1);
    EXPECT_EQ(profile->editText, u"Lights the lamps along the quay.");
    EXPECT_EQ(profile->fixedText, u"Member of the Lamplighters since the first tide.");

    // The update the window sends on closing an edited profile.
    SendProfileUpdate(serial, u"Lights the lamps along the quay. Ahoy");
    delete profile;
    RunAWhile();

    SendProfileRequest(serial);
    ASSERT_TRUE(Run([&] { return FindProfileGump(serial) != nullptr; }));
    EXPECT_EQ(FindProfileGump(serial)->editText, u"Lights the lamps along the quay. Ahoy");
    delete FindProfileGump(serial);
}

// Whether the item is drawn somewhere in the window (found under some point of it).
bool Shows(CContainerGump* window, const CItem* item) {
    for (int32_t y = 0; y < window->height; ++y)
        for (int32_t x = 0; x < window->width; ++x)
            if (window->ItemAt(x, y) == item)
                return true;
    return false;
}

// The pointer over a point of a window, as the window procedure passes it on.
void PointAt(const CGump* window, int32_t x, int32_t y) {
    platform::SetPointerPosition(window->x + x, window->y + y);
    SetMousePosition(window->x + x, window->y + y);
    UpdateMouseHover();
}

// A right click on a window's top edge, brought to the front first as the player's earlier
// click would.
void CloseByRightClick(CContainerGump* window) {
    window->BringToFront(false);
    const int32_t x = window->width / 2, y = 5;
    PointAt(window, x, y);
    HandleRButtonDown(window->x + x, window->y + y);
    HandleRButtonUp(window->x + x, window->y + y);
}

// The held item let go over a point of a window.
void DropAt(const CGump* window, int32_t x, int32_t y) {
    PointAt(window, x, y);
    HandleLButtonDown(window->x + x, window->y + y);
    HandleLButtonUp(window->x + x, window->y + y);
}

// The shard's containers: the backpack opens on use, the bag from it; an item lifted from the
// bag, and one from the chest on the ground, and dropped into the backpack are moved there by
// the shard and shown in its window. Closed, the corpse keeps its contents and the bag loses
// its own; the bank box, opened by saying "bank", goes with its gold.
TEST_F(AgainstTestShard, ContainersOpenOnUseTakeDropsAndForgetTheirContentsOnClosing) {
    OpenDemoData();
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    const uint32_t pack = 0x40000000u | g_Player->serial;
    const uint32_t bag = pack + 4;
    const uint32_t chest = 0x40000000u | (g_Player->serial + 8 + 2);
    // Its barrel follows the bank box's gold.
    const uint32_t chestBarrel = chest + 7 + 3;
    ASSERT_NE(FindObjectBySerial(pack), nullptr);
    UseObject(FindObjectBySerial(pack));
    ASSERT_TRUE(Run([&] { return WindowOf(pack) != nullptr; })) << "the backpack opened";
    EXPECT_EQ(WindowOf(pack)->gumpId, 60);
    // Every window opens at the top right; the player puts the backpack aside.
    WindowOf(pack)->x = 20;
    WindowOf(pack)->y = 240;
    ASSERT_NE(FindObjectBySerial(bag), nullptr);
    EXPECT_EQ(FindObjectBySerial(bag)->container, FindObjectBySerial(pack));
    UseObject(FindObjectBySerial(bag));
    ASSERT_TRUE(Run([&] { return WindowOf(bag) != nullptr; })) << "the bag opened";
    EXPECT_EQ(WindowOf(bag)->gumpId, 61);

    struct Move {
        const char* from;
        uint32_t holder;
        uint32_t item;
    };
    UseObject(FindObjectBySerial(chest));
    ASSERT_TRUE(Run([&] { return WindowOf(chest) != nullptr; })) << "the chest opened";
    for (const Move& m : {Move{"the bag", bag, bag + 2}, Move{"the chest", chest, chestBarrel}}) {
        SCOPED_TRACE(m.from);
        CItem* item = FindObjectBySerial(m.item);
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->container, FindObjectBySerial(m.holder));
        ASSERT_TRUE(PickUpObject(item, 0));
        CContainerGump* window = WindowOf(pack);
        DropAt(window, 100, 80);
        ASSERT_TRUE(Run([&] {
            CItem* moved = FindObjectBySerial(m.item);
            return moved && moved->container == FindObjectBySerial(pack);
        })) << "the shard moved it";
        CItem* moved = FindObjectBySerial(m.item);
        EXPECT_TRUE(Shows(WindowOf(pack), moved)) << "shown in the backpack's window";
        ClearHeldItem();
    }

    // The corpse keeps its contents when its window closes; the bag loses its own.
    const uint32_t corpse = chest + 3;
    const uint32_t corpseGold = chest + 11;  // after the bank box's own items
    const uint32_t table = corpse + 1;       // the mahjong table beside it on the ground
    UseObject(FindObjectBySerial(corpse));
    ASSERT_TRUE(Run([&] { return WindowOf(corpse) && FindObjectBySerial(corpseGold); }))
        << "the corpse opened with its contents";
    ASSERT_NE(FindObjectBySerial(table), nullptr);
    EXPECT_EQ(FindObjectBySerial(table)->container, nullptr) << "the table stays on the ground";
    ASSERT_NE(FindObjectBySerial(bag + 1), nullptr);
    for (uint32_t closed : {corpse, bag}) {
        CloseByRightClick(WindowOf(closed));
        EXPECT_EQ(WindowOf(closed), nullptr) << "a right click closes the window";
    }
    EXPECT_NE(FindObjectBySerial(corpseGold), nullptr) << "the corpse's gold stays";
    EXPECT_EQ(FindObjectBySerial(bag + 1), nullptr) << "the bag's gold goes";

    // The bank box opens when the player says "bank"; closed, it goes with its gold.
    const uint32_t bank = chest + 7;
    SayAscii("bank", 0);
    ASSERT_TRUE(Run([&] { return WindowOf(bank) && FindObjectBySerial(bank + 1); }))
        << "the bank box opened with its gold";
    EXPECT_EQ(g_Player->layers[29], FindObjectBySerial(bank));
    CloseByRightClick(WindowOf(bank));
    EXPECT_EQ(WindowOf(bank), nullptr);
    EXPECT_EQ(FindObjectBySerial(bank), nullptr);
    EXPECT_EQ(FindObjectBySerial(bank + 1), nullptr);
    EXPECT_EQ(g_Player->layers[29], nullptr);
}

// The left button pressed at one screen point, the pointer moved over to another in steps, one
// game tick of hover each, and released there.
void DragOnScreen(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    platform::SetPointerPosition(fromX, fromY);
    SetMousePosition(fromX, fromY);
    UpdateMouseHover();
    HandleLButtonDown(fromX, fromY);
    for (int step = 1; step <= 4; ++step) {
        const int32_t x = fromX + (toX - fromX) * step / 4, y = fromY + (toY - fromY) * step / 4;
        platform::SetPointerPosition(x, y);
        SetMousePosition(x, y);
        UpdateMouseHover();
    }
    HandleLButtonUp(toX, toY);
}

// The screen point of the first pixel where the paperdoll finds the layer, if any.
std::optional<std::pair<int32_t, int32_t>> LayerPoint(CPaperdollGump* doll, int32_t layer) {
    for (int32_t y = 0; y < doll->height; ++y)
        for (int32_t x = 0; x < doll->width; ++x)
            if (doll->LayerAt(x, y, false) == layer)
                return std::pair{doll->x + x, doll->y + y};
    return std::nullopt;
}

// A 640 x 480 back buffer for as long as the test holds it.
struct BackBufferHeld {
    BackBufferHeld() {
        InitBackBuffer();
        SetBackBufferSize(640, 480);
        ResizeBackBuffer();
    }
    ~BackBufferHeld() { ShutdownBackBuffer(); }
};

// One frame of the windows drawn into the back buffer; the pixels of a window's rectangle in it.
std::vector<uint16_t> ShownPixels(const CGump* window) {
    RenderGumps({0, 0, GetBackBufferWidth(), GetBackBufferHeight()}, false);
    const int64_t w = GetBackBufferWidth(), h = GetBackBufferHeight();
    const int64_t start =
        ComputeFrameStart(GetCircularStart(), GetGameAreaOffsetX(), GetGameAreaOffsetY(),
                          static_cast<int32_t>(w), static_cast<int32_t>(h));
    std::vector<uint16_t> out;
    for (int32_t y = window->y; y < window->y + window->height; ++y)
        for (int32_t x = window->x; x < window->x + window->width; ++x)
            out.push_back(GetBackBufferStart()[(start + y * w + x) % (w * h)]);
    return out;
}

// The hat taken off the own paperdoll into the backpack's window and dragged from there back
// onto the paperdoll: the wear request reaches the shard, the shard puts the hat on, and the
// paperdoll draws it again where it was.
TEST_F(AgainstTestShard, AnItemDraggedFromTheBackpackOntoThePaperdollIsWornByTheShard) {
    OpenDemoData();
    // An item under the pointer is drawn in a hue: without the table it would be drawn empty,
    // and a press on it would find no window.
    LoadHues();
    const BackBufferHeld backBuffer;
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    const uint32_t pack = 0x40000000u | g_Player->serial;
    UseObject(FindObjectBySerial(pack));
    ASSERT_TRUE(Run([&] { return WindowOf(pack) != nullptr; })) << "the backpack opened";
    CContainerGump* backpack = WindowOf(pack);
    backpack->x = 20;
    backpack->y = 240;
    SendOpenOwnPaperdoll();
    CPaperdollGump* doll = nullptr;
    ASSERT_TRUE(Run([&] {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling)
            if (g->IsPaperdollGump() && g->owner == g_Player)
                doll = static_cast<CPaperdollGump*>(g);
        return doll && g_Player->layers[6];
    })) << "the paperdoll came dressed";
    const uint32_t hat = g_Player->layers[6]->serial;
    const auto hatAt = LayerPoint(doll, 6);
    ASSERT_TRUE(hatAt) << "the hat is drawn on the figure";
    const std::vector<uint16_t> dressed = ShownPixels(doll);

    // Off, into the backpack's window: the shard moves it there.
    DragOnScreen(hatAt->first, hatAt->second, backpack->x + 100, backpack->y + 80);
    ASSERT_TRUE(Run([&] {
        CItem* moved = FindObjectBySerial(hat);
        return moved && moved->container == FindObjectBySerial(pack);
    })) << "the hat lies in the backpack";
    ClearHeldItem();
    EXPECT_EQ(g_Player->layers[6], nullptr);
    EXPECT_NE(ShownPixels(doll), dressed) << "the figure is drawn without the hat";

    // From the backpack's window onto the figure: worn again.
    std::optional<std::pair<int32_t, int32_t>> inPack;
    for (int32_t y = 0; y < backpack->height && !inPack; ++y)
        for (int32_t x = 0; x < backpack->width && !inPack; ++x)
            if (backpack->ItemAt(x, y) == FindObjectBySerial(hat))
                inPack = std::pair{backpack->x + x, backpack->y + y};
    ASSERT_TRUE(inPack) << "the hat is drawn in the backpack's window";
    testing::internal::CaptureStdout();
    DragOnScreen(inPack->first, inPack->second, hatAt->first, hatAt->second);
    const bool worn =
        Run([&] { return g_Player->layers[6] && g_Player->layers[6]->serial == hat; });
    const std::string noted = testing::internal::GetCapturedStdout();
    char line[64];
    std::snprintf(line, sizeof line, "wear 0x%08X on layer 6 of 0x%08X", hat, g_Player->serial);
    EXPECT_NE(noted.find(line), std::string::npos) << noted;
    ASSERT_TRUE(worn) << "the shard put the hat on" << noted;
    ClearHeldItem();
    EXPECT_NE(FindObjectBySerial(hat)->container, FindObjectBySerial(pack))
        << "out of the backpack";
    EXPECT_EQ(LayerPoint(doll, 6), hatAt);
    EXPECT_EQ(ShownPixels(doll), dressed) << "the figure is drawn with the hat as before";
}

// An item in the bag, hovered in the bag's window while the game ticks: the list request that
// the shard's revision queued goes out with the tick, and after the hover wait the property
// window comes with the shard's list, which names the item.
TEST_F(AgainstTestShard, HoveringAnItemShowsItsPropertiesFromTheShard) {
    OpenDemoData();
    // The hovered item is drawn in a hue: without the table it would be drawn empty, and the
    // pointer would leave it. The lists' lines are texts of the language files.
    LoadHues();
    LoadClilocs();
    const BackBufferHeld backBuffer;
    ItemProps::Reset();
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ArePropertyListsEnabled()) << "the first shard sends property lists";
    const uint32_t pack = 0x40000000u | g_Player->serial;
    const uint32_t bag = pack + 4, barrel = bag + 2;
    UseObject(FindObjectBySerial(pack));
    ASSERT_TRUE(RunPlaying([&] { return WindowOf(pack) != nullptr; })) << "the backpack opened";
    UseObject(FindObjectBySerial(bag));
    ASSERT_TRUE(RunPlaying([&] { return WindowOf(bag) && FindObjectBySerial(barrel); }))
        << "the bag opened with its contents";
    CContainerGump* window = WindowOf(bag);
    window->BringToFront(false);
    int32_t px = -1, py = -1;
    for (int32_t y = 0; y < window->height && px < 0; ++y)
        for (int32_t x = 0; x < window->width && px < 0; ++x)
            if (window->ItemAt(x, y) == FindObjectBySerial(barrel)) {
                px = x;
                py = y;
            }
    ASSERT_GE(px, 0) << "the barrel is drawn in the bag's window";
    testing::internal::CaptureStdout();
    PointAt(window, px, py);
    const bool shown = RunPlaying([&] {
        const CItemPropGump* props = GetItemPropGump();
        return props && ItemProps::GetCurrentSerial() == barrel &&
               props->titleText.find(u"Barrel") != std::u16string::npos;
    });
    const std::string noted = testing::internal::GetCapturedStdout();
    char line[40];
    std::snprintf(line, sizeof line, "properties of 0x%08X", barrel);
    EXPECT_NE(noted.find(line), std::string::npos) << "the request reached the shard" << noted;
    std::string title = GetItemPropGump() ? "" : "no window";
    if (GetItemPropGump())
        for (char16_t c : GetItemPropGump()->titleText + u" / " + GetItemPropGump()->bodyText)
            title += c < 0x80 ? static_cast<char>(c) : '?';
    EXPECT_TRUE(shown) << "the window names the barrel: " << title << "\n" << noted;
}

// The magery book in the backpack opens from the shard's answer to its use, with the spells the
// shard says it holds; a double click on the index's first entry reaches the shard as a cast of
// that spell.
TEST_F(AgainstTestShard, TheBackpacksSpellbookOpensAndADoubleClickedSpellReachesTheShard) {
    OpenDemoData();
    InitSpellTable();
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    const uint32_t book = (0x40000000u | g_Player->serial) + 30;
    SetLastCastSpell(-1);
    ASSERT_TRUE(Run([&] { return FindObjectBySerial(book) != nullptr; })) << "in the backpack";
    UseObject(FindObjectBySerial(book));
    const auto window = [&]() -> CSpellbookGump* {
        CItem* item = FindObjectBySerial(book);
        CGump* g = item && item->IsContainer() ? static_cast<CContainerItem*>(item)->containerGump
                                               : nullptr;
        return g && g->IsSpellbookGump() ? static_cast<CSpellbookGump*>(g) : nullptr;
    };
    ASSERT_TRUE(Run([&] {
        return window() &&
               static_cast<CContainerItem*>(FindObjectBySerial(book))->CountContents() == 8;
    })) << "the book opened with its spells";
    CSpellbookGump* shown = window();
    ASSERT_EQ(shown->currentPage, 1) << "the first circle's index";
    // The first circle's first spell, Clumsy, heads the left page's list: the middle of its
    // line, whose top is 48 pixels down.
    const int32_t x = 60, y = 48 + AsciiLineHeight(9) / 2;
    testing::internal::CaptureStdout();
    for (int click = 0; click < 2; ++click) {
        PointAt(shown, x, y);
        HandleLButtonDown(shown->x + x, shown->y + y);
        HandleLButtonUp(shown->x + x, shown->y + y);
    }
    bool noted = false;
    std::string lines;
    const bool reached = Run([&] {
        lines += testing::internal::GetCapturedStdout();
        noted = lines.find("cast spell 1\n") != std::string::npos;
        testing::internal::CaptureStdout();
        return noted;
    });
    lines += testing::internal::GetCapturedStdout();
    EXPECT_TRUE(reached) << lines;
    EXPECT_EQ(GetLastCastSpell(), 1);
    EXPECT_TRUE(shown->minimized) << "the book is laid down";
}

// The mahjong table beside the player: its use opens the board with the player seated as the
// operator and Ann across the table; a moved tile comes back from the shard and Ann's move
// follows; the dice roll, a score handed to Ann, an option and the fighting style reach the
// shard and come back; leaving the board tells the shard.
TEST_F(AgainstTestShard, TheMahjongTableAnswersMovesDiceScoresAndOptions) {
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    const uint32_t table = 0x40000000u | (g_Player->serial + 8 + 6);
    uint8_t use[5];
    ASSERT_TRUE(SendPacket(BuildUsePacket(use, table)));
    ASSERT_TRUE(Run([] { return GetMahjongGame() && GetMahjongGame()->players.size() == 2; }));
    CMahjongGame& game = *GetMahjongGame();
    ASSERT_TRUE(Run([&] { return game.die1 == 3; }));
    EXPECT_TRUE(game.ViewerIsOperator());
    ASSERT_NE(game.FindSeatedPlayer(3), nullptr);
    EXPECT_EQ(game.FindSeatedPlayer(3)->name, "Ann");
    const CMahjongTile& top = *game.FindTile(81);
    ASSERT_EQ((std::array<int32_t, 3>{top.x, top.y, top.z}), (std::array<int32_t, 3>{180, 200, 1}));

    game.RequestTileMove(81, {180, 400, 0});
    EXPECT_EQ(top.y, 400) << "shown at once";
    const CMahjongTile& anns = *game.FindTile(13);
    ASSERT_TRUE(Run([&] { return anns.x == 150 && anns.FaceUp(); })) << "Ann's move shows";
    EXPECT_EQ((std::array<int32_t, 3>{top.x, top.y, top.z}), (std::array<int32_t, 3>{180, 400, 0}));

    game.SendDiceRoll();
    ASSERT_TRUE(Run([&] { return game.die1 == 6 && game.die2 == 4; }));
    game.SendScoreTransfer(3, 100);
    ASSERT_TRUE(Run([&] { return game.FindSeatedPlayer(3)->score == 1100; }));
    EXPECT_EQ(game.FindOwnPlayer()->score, 900u);
    game.SendSecondOption(true);
    EXPECT_EQ(game.options, 3u);
    game.options = 0;
    ASSERT_TRUE(Run([&] { return game.options == 3; })) << "the shard's state echoes it";

    SendFightingStyle(1, 20, 30);
    ASSERT_TRUE(Run([&] {
        return shard->LastFightingStyle() == std::array<uint8_t, 3>{1, 20, 30};
    }));

    // Leaving the table: the board asks first, and its OK deletes the board.
    ASSERT_NE(GetMahjongBoard(), nullptr);
    GetMahjongBoard()->OnRButtonUp(0, 0);
    auto* box = static_cast<CMessengerGump*>(GetMahjongBoard()->confirmation);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(shard->MahjongBoardsClosed(), 0);
    box->OnButton(kMessengerOk);
    EXPECT_EQ(GetMahjongGame(), nullptr);
    ASSERT_TRUE(Run([&] { return shard->MahjongBoardsClosed() == 1; }));
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
}

}  // namespace

// The player's macro asks for the skills; the shard's full list opens the skills window with
// the shard's values, and the request is noted once.
TEST_F(AgainstTestShard, TheSkillsMacroOpensTheWindowFromTheShardsList) {
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    constexpr int32_t kSkillsWindow = 4;
    MacroEntry macro;
    macro.actions[0] = {MacroActionId::Open, kSkillsWindow, {}};
    macro.actionCount = 1;
    ExecuteMacroAction(macro, 0);
    ASSERT_TRUE(Run([] { return GetSkillGump() != nullptr; }));
    EXPECT_FALSE(GetSkillListFlag());
    EXPECT_EQ(GetSkillTables().value[0], 250);
    EXPECT_EQ(GetSkillGump()->ValueText(1), "42.3");
    delete GetSkillGump();
}

namespace {

template <typename T>
T* TopLevel(bool (CGump::*is)() const) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling)
        if ((g->*is)())
            return static_cast<T*>(g);
    return nullptr;
}

// A press and release at a point of a window, through the mouse routing.
void ClickAt(const CGump* window, int32_t x, int32_t y) {
    PointAt(window, x, y);
    HandleLButtonDown(window->x + x, window->y + y);
    HandleLButtonUp(window->x + x, window->y + y);
}

const CItem* InBackpack(uint16_t graphic) {
    const CItem* pack = FindObjectBySerial(0x40000000u | g_Player->serial);
    if (!pack || !pack->IsContainer())
        return nullptr;
    for (const CStaticItem* o = static_cast<const CContainerItem*>(pack)->firstContent; o;
         o = o->worldNext)
        if (o->graphic == graphic && o->HasSerial())
            return static_cast<const CItem*>(o);
    return nullptr;
}

}  // namespace

// The shard's arrow drawn from the demo set's arts: a left and then a right click on its picture,
// through the mouse routing, reach the shard as 0xBF 0x07 with buttons 0 and 1.
TEST_F(AgainstTestShard, ClicksOnTheShardsPointerArrowReachTheShard) {
    OpenDemoData();
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    const int32_t x = g_Player->x + 12, y = g_Player->y - 9;
    ASSERT_TRUE(shard->Command("arrow:" + std::to_string(x) + ":" + std::to_string(y)));
    ASSERT_TRUE(Run([] { return GetPointerGump() && GetPointerGump()->visible; }));
    CPointerGump* arrow = GetPointerGump();
    arrow->Update();
    int32_t px = -1, py = -1;
    for (int32_t ay = 0; ay < arrow->height && px < 0; ++ay) {
        for (int32_t ax = 0; ax < arrow->width && px < 0; ++ax) {
            if (arrow->HitTest(ax, ay)) {
                px = ax;
                py = ay;
            }
        }
    }
    ASSERT_GE(px, 0) << "the arrow shows a picture";
    ClickAt(arrow, px, py);
    PointAt(arrow, px, py);
    HandleRButtonDown(arrow->x + px, arrow->y + py);
    HandleRButtonUp(arrow->x + px, arrow->y + py);
    EXPECT_TRUE(Run([this] { return shard->ArrowClicks().size() >= 2; }));
    EXPECT_EQ(shard->ArrowClicks(), (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(GetPointerGump(), arrow) << "the arrow is not closed by its right click";
}

// Ctrl and Shift held over a drawn world frame of the demo set: name labels stand over the
// objects in view, and the player's and her neighbour's get the names the shard answers for
// them; let go, the labels go.
TEST_F(AgainstTestShard, NameLabelsWhileCtrlAndShiftAreHeldCarryTheShardsNames) {
    OpenDemoData();
    InitBackBuffer();
    SetScreenSize(640, 480);
    ResizeBackBuffer();
    ResetDirtyRects();
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    RunAWhile();
    RenderDirtyRegions();
    const int32_t handlesWere = g_ObjectHandles;
    g_ObjectHandles = 1;
    platform::SetKeyDown(platform::kVkControl, true);
    platform::SetKeyDown(platform::kVkShift, true);
    UpdateGumps();
    auto labelOf = [](uint32_t serial) -> const CNameLabelGump* {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsNameLabelGump() && static_cast<CNameLabelGump*>(g)->labelledSerial == serial)
                return static_cast<CNameLabelGump*>(g);
        }
        return nullptr;
    };
    const uint32_t player = g_Player->serial;
    // The player and Ann, who stands beside her, are in view; their names come from the shard.
    EXPECT_TRUE(Run([&] {
        const CNameLabelGump* own = labelOf(player);
        const CNameLabelGump* ann = labelOf(player + 1);
        return own && own->name == "Cora" && ann && ann->name == testshard::kNeighbourNames[0];
    })) << "the labels carry the shard's names";
    platform::SetKeyDown(platform::kVkControl, false);
    platform::SetKeyDown(platform::kVkShift, false);
    UpdateGumps();
    EXPECT_EQ(labelOf(player + 1), nullptr) << "the labels go with the keys";
    g_ObjectHandles = handlesWere;
    ResetDirtyRects();
    DestroyBackBuffer();
    InitBackBuffer();
}

// The player says "vendor buy": the vendor's shop opens over its stock with the shard's
// prices; a double click on the first good and the bill's increase button choose two books,
// the accept button signs, and the signed request reaches the shard, which puts the books into
// the backpack for the gold, lowers its stock and closes the shop.
TEST_F(AgainstTestShard, TheVendorSellsThroughTheShopAndTheSignedBill) {
    OpenDemoData();
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    const uint32_t book = (0x4A000000u | (g_Player->serial << 4)) + 2;
    SayAscii("vendor buy", 0);
    ASSERT_TRUE(Run([] {
        const CShopGump* shop = TopLevel<CShopGump>(&CGump::IsShopGump);
        return shop && shop->billGump && !shop->Goods().empty();
    })) << "the shop opened";
    CShopGump* shop = TopLevel<CShopGump>(&CGump::IsShopGump);
    ASSERT_EQ(FindObjectBySerial(book)->shopPrice, 12u);
    ClickAt(shop, 100, 80);
    ClickAt(shop, 100, 80);
    ASSERT_EQ(shop->FindChosenItem(book), 1) << "the double click chose one book";
    CBillGump* bill = shop->billGump;
    ASSERT_EQ(bill->rowButtons.size(), 1u);
    const CGump* up = bill->rowButtons[0].increase;
    ClickAt(bill, up->x + 4, up->y + 4);
    ASSERT_EQ(shop->FindChosenItem(book), 2);
    EXPECT_EQ(bill->total, 24u);

    // Both sides and the windows' updates run, and the shard's notes are gathered.
    std::string lines;
    const auto runNoting = [&](const std::function<bool()>& done) {
        testing::internal::CaptureStdout();
        const bool reached = testkit::PumpUntil(
            [&] {
                lines += testing::internal::GetCapturedStdout();
                testing::internal::CaptureStdout();
                return done();
            },
            [&] {
                PollConnections();
                shard->Poll();
                UpdateGumps();
            });
        lines += testing::internal::GetCapturedStdout();
        return reached;
    };
    ClickAt(bill, 44, 206);
    ASSERT_TRUE(bill->signing);
    ASSERT_TRUE(runNoting([] {
        return TopLevel<CShopGump>(&CGump::IsShopGump) == nullptr && InBackpack(0x0FF0);
    })) << lines;
    EXPECT_NE(lines.find("bought 1 goods for 24 gold"), std::string::npos) << lines;
    EXPECT_EQ(InBackpack(0x0FF0)->amount, 2u);
    EXPECT_EQ(FindObjectBySerial((0x40000000u | g_Player->serial) + 1)->amount, 96u)
        << "the gold paid";

    // "vendor sell" lists the barrel and the chest; the barrel is sold for 4 gold.
    SayAscii("vendor sell", 0);
    ASSERT_TRUE(Run([] {
        const CShopGump* seller = TopLevel<CShopGump>(&CGump::IsShopGump);
        return seller && seller->sellList && seller->billGump;
    })) << "the sell list opened";
    shop = TopLevel<CShopGump>(&CGump::IsShopGump);
    ASSERT_EQ(shop->sellEntries.size(), 2u);
    ClickAt(shop, 100, 80);
    ClickAt(shop, 100, 80);
    ClickAt(shop->billGump, 44, 206);
    lines.clear();
    ASSERT_TRUE(runNoting([] {
        return FindObjectBySerial((0x40000000u | g_Player->serial) + 2) == nullptr;
    })) << lines;
    EXPECT_NE(lines.find("sold 1 goods for 4 gold"), std::string::npos) << lines;
    ASSERT_TRUE(Run([] {
        return FindObjectBySerial((0x40000000u | g_Player->serial) + 1)->amount == 100;
    })) << "the gold received";
    EXPECT_EQ(TopLevel<CShopGump>(&CGump::IsShopGump), nullptr);

    // The shop released its goods on closing; opened again it shows the lowered stock.
    SayAscii("vendor buy", 0);
    ASSERT_TRUE(
        Run([&] { return TopLevel<CShopGump>(&CGump::IsShopGump) && FindObjectBySerial(book); }));
    EXPECT_EQ(FindObjectBySerial(book)->amount, 3u) << "the stock lowered";
}

// A barrel dropped on Tamsin opens the secure trade with both panes and her book; the player's
// accept box reaches her, she accepts and the exchange leaves the book in the backpack. A
// second trade ends on her cancel and the chest comes back.
TEST_F(AgainstTestShard, ATradeWithThePartnerCompletesAfterBothAcceptOrEndsOnHerCancel) {
    OpenDemoData();
    Start();
    EnterWorld();
    ASSERT_FALSE(HasFatalFailure());
    const uint32_t pack = 0x40000000u | g_Player->serial;
    const uint32_t partner = g_Player->serial + 5;
    ASSERT_TRUE(Run([&] { return FindObjectBySerial(partner) && FindObjectBySerial(pack + 2); }));
    const auto offer = [&](uint32_t item) {
        // What the client sends for an item dragged onto her: the lift, then the drop.
        uint8_t lift[7], drop[14];
        ASSERT_TRUE(SendPacket(BuildPickUpPacket(lift, item, 1)));
        ASSERT_TRUE(SendPacket(BuildDropPacket(drop, item, 0, 0, 0, partner)));
        ASSERT_TRUE(Run([] {
            const CTradeGump* t = TopLevel<CTradeGump>(&CGump::IsTradeGump);
            return t && t->ownPane && t->partnerPane &&
                   FindObjectBySerial((0x4A000000u | (g_Player->serial << 4)) + 10);
        })) << "the trade opened with her book";
    };
    offer(pack + 2);
    ASSERT_FALSE(HasFatalFailure());
    CTradeGump* trade = TopLevel<CTradeGump>(&CGump::IsTradeGump);
    EXPECT_EQ(trade->partnerName, "Tamsin");
    // In front of the windows the login opened, as the player's earlier click would bring it.
    trade->BringToFront(false);
    const CGump* box = trade->acceptBoxes[0];
    ClickAt(trade, box->x + 4, box->y + 4);
    ASSERT_TRUE(Run([] {
        return TopLevel<CTradeGump>(&CGump::IsTradeGump) == nullptr && InBackpack(0x0FF0);
    })) << "the exchange is made";
    EXPECT_EQ(FindObjectBySerial(pack + 2), nullptr) << "the barrel is hers";

    offer(pack + 3);
    ASSERT_FALSE(HasFatalFailure());
    SayAscii("trade cancel", 0);
    ASSERT_TRUE(Run([&] {
        const CItem* chest = FindObjectBySerial(pack + 3);
        return TopLevel<CTradeGump>(&CGump::IsTradeGump) == nullptr && chest &&
               chest->container == FindObjectBySerial(pack);
    })) << "the chest came back";
}
