/*
 * Builds and tears down the state the desktop tests share, most of which is global: the equipped
 * backpack, the current connection, the in-world flags, the names, the reopen queue and the
 * remembered places. The constructor sets up arts and items first and then connects to a loopback
 * server; the destructor undoes this, closing the connection before the server goes. The helpers
 * feed server messages straight to the packet handlers and read the saved file back.
 */
#include "tests/world/desktop/desktop_fixture.h"

#include <array>
#include <fstream>
#include <iterator>
#include <tuple>

#include "app/settings/char_data.h"
#include "app/settings/game_state.h"
#include "app/settings/settings_files.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "gump/desktop/desktop.h"
#include "gump/desktop/desktop_files.h"
#include "gump/desktop/remembered_places.h"
#include "net/handlers/world_object_packets.h"
#include "net/transport/connections.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/world_fixture.h"
#include "testkit/world_packet_writer.h"
#include "world/actions/spells.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"

namespace desktop_test {

using testkit::WorldFixture;

// The hues are copied in the initializer, before the body or a test can load a desktop and change
// them.
DesktopTest::DesktopTest() : savedHues_(g_CharDataHues, g_SpeechHue, g_EmoteHue) {
    InitSpellTable();
    OpenArts(std::array<view_test::SolidArt, 9>{
        {{kContainerArt, 180, 220, view_test::kGrey},
         {5010, 120, 120, 0x0300},
         {5011, 200, 200, 0x0300},
         {2220, 372, 206, 0x5294},
         {2234, 48, 56, 0x2222},
         {2101, 6, 2, 0x0421},
         {static_cast<uint32_t>(GetSpellIconId(kIconSpell)), 44, 44, 0x7C00},
         {30080, 92, 32, 0x001F},
         {30079, 32, 92, 0x001F}}});
    backpack =
        world.Item(kBackpack, testkit::kTileBox, WorldFixture::kCentreX, WorldFixture::kCentreY);
    // The box was created lying in the world, so it is taken out of there before it is put on the
    // player at layer 21.
    backpack->DetachFromWorld();
    backpack->EquipOnMobile(g_Player, 21);
    FillBackpack();
    // One tile beside the player and not carried, for the tests of what may be reopened.
    world.Item(kOnFloor, testkit::kTileBox, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
    testkit::LoopbackServer::Options options;
    server_ = std::make_unique<testkit::LoopbackServer>(options);
    SetCurrentConnection(NewGameConnection());
    ConnectGameConnection(server_->Address(), server_->Port());
    SetInWorld(true);
    ui.SetInWorld(true);
    g_AccountName = "alice";
    g_ShardName = "Velmaren";
    g_CharacterName = "Cora";
    ClearReopenQueue();
    ResetRememberedPlaces();
    SetBuffIconsPlace(10, 450);
}

DesktopTest::~DesktopTest() {
    // Reading a desktop reads the character's hues too; the next suite speaks in the defaults.
    std::tie(g_CharDataHues, g_SpeechHue, g_EmoteHue) = savedHues_;
    // Windows go first, while the player, the connection and the in-world state they may refer to
    // still exist.
    CloseAllWindows();
    ClearReopenQueue();
    ResetRememberedPlaces();
    SetBuffIconsPlace(10, 450);
    g_AccountName.clear();
    g_ShardName.clear();
    g_CharacterName.clear();
    ui.SetInWorld(false);
    SetInWorld(false);
    // The client's end is shut down before the server object it is connected to is destroyed.
    ShutdownConnections();
    server_.reset();
}

void DesktopTest::OpenContainer(uint32_t serial, uint16_t gumpId) {
    HandleOpenContainerPacket(testkit::OpenContainerPacket(serial, gumpId));
}

// Both items name kBackpack as their container, which makes them count as carried by the player.
void DesktopTest::FillBackpack() {
    HandleContainerContentsPacket(testkit::ContainerContentsPacket({
        {kBag, testkit::kTileBox, 0, 1, 40, 40, kBackpack, 0},
        {kBook, testkit::kTileSpellbook, 0, 1, 60, 60, kBackpack, 0},
    }));
}

// Walks only the top-level windows and returns the first whose owner has the serial; windows
// without an owner, such as the radar, are skipped.
CGump* DesktopTest::WindowOf(uint32_t serial) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->owner && g->owner->serial == serial) {
            return g;
        }
    }
    return nullptr;
}

// DesktopFilePath is optional and is dereferenced unchecked, so call this only while the names or
// the slot give a file.
std::filesystem::path DesktopTest::CharacterFile() {
    return UserSettingsPath(*DesktopFilePath());
}

// An unreadable file gives nullopt and an empty one gives an empty vector, so tests can tell the
// two apart.
std::optional<Bytes> DesktopTest::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void DesktopTest::WriteDataFile(const char* name, const Bytes& bytes) {
    world.dir.Write(name, bytes);
}

}  // namespace desktop_test
