// Feeds arbitrary bytes through a connection's framing and the dispatch table into a small
// loaded world: the player with a backpack, a mobile with equipment and a pack, a box with
// contents, a spellbook, a map item with its course map window and a corpse in the world, open
// container, spellbook, status, radar, party and party chat windows, and a shard record for the
// current connection (marks). Every registered handler meets full-range fields and drives the
// real object manager, windows, effects and sound state; the world upkeep then runs over what
// the packets left: an open target cursor is answered, a placement outline is put down at the
// player's cell, and a whole frame is drawn, the world view (land and statics of a small data
// set, see world_fuzz_data.h) and every window over it. Seeds (one valid packet per id, and
// short scenes such as a walk across the facet's seam) lie in corpus/fuzz_world_dispatch/.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "app/settings/server_config_files.h"
#include "app/settings/settings.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/effects/weather.h"
#include "gfx/world/anim_frames.h"
#include "gfx/world/seasons.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "net/handlers/effect_packets.h"
#include "net/handlers/general_info/party_table.h"
#include "net/handlers/mobile_window_packets.h"
#include "net/handlers/small_packets.h"
#include "net/handlers/target_cursor.h"
#include "net/handlers/transfer_log_packet.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "platform/process.h"
#include "platform/user_dirs.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/books/spellbook_gump.h"
#include "windows/character/skills/skill_gump.h"
#include "windows/world/maps/course_gump.h"
#include "windows/world/party/party_gump.h"
#include "world/houses/multi_placement.h"
#include "world/movement/step_animation.h"
#include "world/movement/walking.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_lists.h"
#include "world/objects/world_objects.h"
#include "world/speech/speech_line.h"
#include "world/terrain/terrain_view.h"
#include "world/view/target_lists.h"
#include "world_fuzz_data.h"

namespace {

// The serials the seeds name.
constexpr uint32_t kPlayer = 0x00000100;
constexpr uint32_t kMobile = 0x00000200;
constexpr uint32_t kBox = 0x40000001;
constexpr uint32_t kBook = 0x40000002;
constexpr uint32_t kCorpse = 0x40000003;
constexpr uint32_t kMap = 0x40000006;
constexpr uint32_t kPlayerPack = 0x40000004;
constexpr uint32_t kMobilePack = 0x40000005;
constexpr uint32_t kBoxContent = 0x40000010;
constexpr uint32_t kWorn = 0x40000020;
constexpr int32_t kX = 1000, kY = 1000;

uint32_t XY(int32_t x, int32_t y) {
    return static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 16;
}

CGameConnection* Setup() {
    static CGameConnection* connection = [] {
        // Settings files and browsers stay out of the user's way.
        setenv("XDG_CONFIG_HOME", "/tmp/qm-fuzz-world-dispatch", 1);
        platform::SetProgramStarter([](const std::vector<std::string>&, const std::string&) {
            return platform::StartResult::Started;
        });
        g_DisableMenubar = 1;
        worldfuzz::OpenWorldData();
        InitBackBuffer();
        SetScreenSize(640, 480);
        ResetScreenDC();
        ResetWorldGrid();
        // Facet 0's sizes, as a login would set them.
        ChangeFacet(1);
        ChangeFacet(0);
        InitWorldObjects();
        CGameConnection* c = NewGameConnection();
        SetCurrentConnection(c);
        auto shard = std::make_unique<CShardEntry>();
        shard->connection = c;
        AppendShardEntry(std::move(shard));
        return c;
    }();
    return connection;
}

void BuildWorld() {
    InitGumpSystem();
    SetPresentSuppressed(false);
    ResetDirtyRects();
    SetViewCentre(kX, kY, 0, -1);
    CreatePlayerMobile();
    g_Player->SetSerial(kPlayer);
    g_Player->SetGraphic(400);
    g_Player->PlaceInWorld(XY(kX, kY), 0);
    // The player placed, the view loads the land and statics around it.
    SetViewCentre(kX, kY, 0, -1);
    (new CContainerItem(kPlayerPack, 0x0E75, 0))->EquipOnMobile(g_Player, 21);

    auto* box = new CContainerItem(kBox, 0x0E76, 0);
    box->PlaceInWorld(XY(kX + 1, kY), 0);
    for (uint32_t i = 0; i < 3; ++i) {
        CreateItem(kBoxContent + i, 0x0F3F + i, 0)->PutIntoContainer(box, XY(10 * i, 20), 0);
    }
    auto* book = new CSpellbookItem(kBook, 0x0EFA, 0);
    book->PlaceInWorld(XY(kX, kY + 1), 0);

    auto* map = new CMapItem(kMap, 0x14EB, 0);
    map->PlaceInWorld(XY(kX - 1, kY - 1), 0);

    ObjectRecord mobile{kMobile, 0x190, 0, 0, kX + 2, kY + 2, 0, 2, 0x21, 0};
    auto* m = static_cast<CMobile*>(CreateOrUpdateWorldObject(mobile));
    ObjectRecord corpse{kCorpse, kCorpseGraphic, 0, 1, kX - 1, kY, 0, 0, 0, 0};
    CreateOrUpdateWorldObject(corpse);
    if (m) {
        CreateItem(kWorn, 0x1415, 0)->EquipOnMobile(m, 1);
        (new CContainerItem(kMobilePack, 0x0E75, 0))->EquipOnMobile(m, 21);
        (new CStatusGump(m, false))->Link(nullptr);
    }
    OpenGump(box, 0x3C, nullptr, true, false);
    (new CSpellbookGump(-1, -1, book))->Link(nullptr);
    OpenGump(nullptr, 5010, nullptr, false, false);
    (new CCourseGump(0, 0, 5021, map, 0, 0, 100, 100, 200, 200))->Link(nullptr);
    CreateMultiPlacement();
    SetSkillListFlag(true);
    (new CPartyGump)->Link(nullptr);
    (new CPartyChatGump)->Link(nullptr);
}

// What the player does next with what the packets opened: a target cursor is answered with
// the mobile, and an outline is put down at the player's cell and taken up again.
void AnswerCursorAndPlaceOutline() {
    if (IsTargeting()) {
        SendTargetResponse(FindObjectBySerial(kMobile));
    }
    if (CMultiPlacement* placement = GetMultiPlacement(); placement && placement->HasPreview()) {
        placement->PlaceAtCursor(kX, kY);
        placement->Clear();
    }
}

// The game ticks after the packets: every effect steps (flying, exploding, playing its
// sequence on), the server's actions play on (a death to its end) and the weather moves its
// particles.
void StepEffectsAndWeather() {
    for (int tick = 0; tick < 40; ++tick) {
        std::vector<CGump*> effects;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsEffectGump()) {
                effects.push_back(g);
            }
        }
        for (CGump* g : effects) {
            g->Update();  // deletes only itself
        }
        UpdateAnimatedObjects();
        UpdateWeather();
    }
}

// The frame the game draws next: the player's place sets the view, then the world and the
// windows are drawn.
void DrawFrame() {
    UpdatePlayerStepPosition();
    UpdateWorldView();
}

void TearDownWorld(CGameConnection* connection) {
    EndTargeting();
    DestroyMultiPlacement();
    ResetTargetCursor();
    ClearPendingServerPrompt();
    SetSkillListFlag(false);
    ResetSkillTables();
    ResetStatusRecord();
    ShutdownGumpSystem();
    ResetWeather();
    RemoveAllWorldObjects();
    DestroyPlayerMobile();
    while (CItem* object = GetWorldObjectList()) {
        object->Destroy();
    }
    ClearDyingMobiles();
    ClearWorldLists();
    DiscardEffectSequence();
    SetSeason(0);
    SetCurrentCombatantSerial(0);
    TargetLists::SetHostileSerials({});
    GetMusicRequestStack() = MusicRequestStack{};
    SetAmbientSound(0);
    CServerConfigFiles::Reset();
    CPartyTable::Clear();
    for (const auto& shard : GetShardList()) {
        shard->markedObjects.clear();
    }
    ChangeFacet(0);
    InvalidateTerrainBlocks();
    ResetTerrainCache();
    ResetWalkQueue();
    ResetDirtyRects();
    std::filesystem::remove(platform::UserConfigDir() / kTransferLogFileName);
    connection->OnClosed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) {
        return 0;
    }
    CGameConnection* connection = Setup();
    BuildWorld();
    connection->ReceiveBytes(std::span(data, size));
    UpdateWorldObjects();
    AnswerCursorAndPlaceOutline();
    StepEffectsAndWeather();
    DrawFrame();
    TearDownWorld(connection);
    return 0;
}
