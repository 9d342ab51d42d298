// Packets that place the player: the login confirm (0x1B), the server change (0x76) and the
// player update (0x20).
#include <array>
#include <cstdio>

#include "app/data/byte_reader.h"
#include "app/language/language.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "app/shell/main_window.h"
#include "frontend/login_screens.h"
#include "gfx/effects/weather.h"
#include "gfx/world/roofs.h"
#include "gump/core/gump_system.h"
#include "net/login/in_world.h"
#include "net/login/login_boxes.h"
#include "net/login/login_flow.h"
#include "net/login/shard_connections.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_builders.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/items/container_gump.h"
#include "windows/character/skills/skill_gump.h"
#include "world/movement/step_animation.h"
#include "world/movement/walking.h"
#include "world/objects/player_mobile.h"
#include "world/speech/system_message.h"
#include "world/terrain/terrain_view.h"
#include "world/view/property_list.h"
#include "world/view/target_lists.h"

namespace {

// The server's map area: left and top edges, width and height.
std::array<int32_t, 4> ReadBounds(ByteReader& r) {
    // Handles the packets that put the player somewhere in the world. The login confirm records
    // the answer on the serviced shard, resets the world, places the player, removes the login
    // screens and then sends the client's first reports. It stops after the shard record when that
    // shard is not on the current connection. The server change alters only the map bounds and the
    // area, while the player update moves the existing player and refreshes what depends on the
    // position or status.
    std::array<int32_t, 4> b{};
    for (int32_t& value : b)
        value = r.U16BE();
    return b;
}

// Drops the leading packet id; a packet of one byte or none gives an empty span instead of an
// invalid one.
std::span<const uint8_t> Fields(std::span<const uint8_t> packet) {
    return packet.size() > 1 ? packet.subspan(1) : std::span<const uint8_t>();
}

// Puts a three-byte header before the body: the id, then the total length with the high byte
// first, header included. The seven-byte map report therefore carries the length 10, sent as 0x00
// 0x0A.
void SendVariable(uint8_t id, std::span<const uint8_t> body) {
    std::vector<uint8_t> p(3 + body.size());
    p[0] = id;
    p[1] = static_cast<uint8_t>(p.size() >> 8);
    p[2] = static_cast<uint8_t>(p.size());
    std::copy(body.begin(), body.end(), p.begin() + 3);
    SendPacket(p);
}

void PutLong(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// The first reports of a client in the world: skills query, version, screen, language, maps.
void SendWorldEntryReports(uint32_t serial) {
    uint8_t query[10];
    SendPacket(BuildMobileQueryPacket(query, 5, serial));
    // The skills answer fills the tables without opening the skills window.
    SetSkillListFlag(false);
    const std::string_view version = GetClientVersion();
    std::vector<uint8_t> text(version.begin(), version.end());
    text.push_back(0);
    SendVariable(0xBD, text);

    const ScreenSize size = ParseGamePlayWindowSize(g_GamePlayWindowSize);
    std::vector<uint8_t> screen = {0x00, 0x05};
    PutLong(screen, static_cast<uint32_t>(size.width));
    PutLong(screen, static_cast<uint32_t>(size.height));
    SendVariable(0xBF, screen);

    std::vector<uint8_t> language = {0x00, 0x0B};
    const std::string& code = GetLanguageCode();
    // The code always fills three bytes: a longer one is cut and a shorter one padded with zeros.
    // A closing zero follows.
    for (size_t i = 0; i < 3; ++i)
        language.push_back(i < code.size() ? static_cast<uint8_t>(code[i]) : 0);
    language.push_back(0);
    SendVariable(0xBF, language);

    std::vector<uint8_t> maps = {0x00, 0x0F, 0x0A};
    PutLong(maps, GetMapFileMask() & 0xFF);
    SendVariable(0xBF, maps);

    // A player who keeps the tips asks for the one after the last seen.
    if (g_ShowTips) {
        uint8_t tip[4];
        SendPacket(BuildTipRequestPacket(tip, static_cast<uint16_t>(g_LastTip), 1));
    }
}

}  // namespace

// The text is copied because sscanf needs a terminated string. The extra %c catches trailing
// characters: "800x600" converts two values and is accepted, while "800x600a" converts three and
// falls back to 640 x 480, as do sizes that are not positive or exceed 16384.
ScreenSize ParseGamePlayWindowSize(std::string_view text) {
    int width = 0, height = 0;
    char tail = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width <= 0 ||
        height <= 0 || width > 16384 || height > 16384)
        return {640, 480};
    return {width, height};
}

void HandleLoginConfirmPacket(std::span<const uint8_t> packet) {
    const std::string title = g_CharacterName + " (" + g_ShardName + ")";
    SetWindowTitle(title.c_str());
    ByteReader r(Fields(packet));
    const uint32_t serial = r.U32BE();
    r.Skip(4);
    const uint16_t body = r.U16BE();
    const uint16_t x = r.U16BE();
    const uint16_t y = r.U16BE();
    const int16_t z = r.I16BE();
    const uint8_t direction = r.U8();
    const uint8_t area = r.U8();
    r.Skip(4);
    const std::array<int32_t, 4> bounds = ReadBounds(r);

    CShardEntry* shard = GetServicedShard();
    ShowSystemMessage(55, 3, "Login confirm on " + (shard != nullptr ? shard->name : ""));
    if (shard != nullptr) {
        shard->playerSerial = serial;
        shard->x = static_cast<int16_t>(x);
        shard->y = static_cast<int16_t>(y);
        shard->z = z;
        shard->z32 = z;
        shard->direction = direction;
        shard->loginByte = area;
        if (shard->connection != nullptr)
            shard->connection->SetEnteredWorld(true);
        // The switch comes before the comparison below, so a shard that becomes current through it
        // goes on to enter the world.
        if (shard->switchOnConfirmSocket != -1 && shard->connection != nullptr)
            SwitchShardBySocket(shard->connection->Handle());
        // A confirm for a shard in the background ends here. Its position and serial are kept in
        // the record, and the world on screen stays as it is.
        if (shard->connection != GetCurrentConnection())
            return;
    }

    GetTerrainView().mapBounds = bounds;
    SetLoginPlayerSerial(serial);
    // A login always places a player: one that went missing is made again.
    if (g_Player == nullptr)
        CreatePlayerMobile();
    if (g_Player != nullptr) {
        g_Player->SetSerial(serial);
        g_Player->statusValues[0] = -1;
        g_Player->statusValues[1] = -1;
        g_Player->statusValues[2] = -1;
        g_Player->SetGraphic(body & 0x3FFF);
        g_Player->walkFlags = 0;
    }
    ResetWorldState();
    // Set a second time because ResetWorldState has just cleared it to 0.
    SetLoginPlayerSerial(serial);
    if (g_Player != nullptr) {
        g_Player->direction = direction;
        g_Player->z = z;
        // Both coordinates are packed into one value, x in the low half and y in the high half: x
        // = 1000 and y = 2000 give 0x07D003E8.
        g_Player->PlaceInWorld(uint32_t{x} | uint32_t{y} << 16, z);
        g_Player->position = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    }
    SetViewCentre(x, y, z, area);
    // The view scrolls to the placed player before the first frame draws.
    UpdatePlayerStepPosition();
    // The waiting box opened by PlayCharacter has the character selection as its owner, so the box
    // is deleted before the selection.
    DeleteFrontEndMessageBox();
    DeleteCharacterSelection();
    DeleteCreationScreens();
    ShowSystemMessage(0, 3, "Welcome to Quillmoor Online!");
    ClearBackBuffer();
    SetInWorld(true);
    FindRoofZ();
    SendWorldEntryReports(serial);
    CPropertyListCache::Clear();
}

void HandleServerChangePacket(std::span<const uint8_t> packet) {
    ByteReader r(Fields(packet));
    // These six bytes are passed over unread, so the packet does not move the player here.
    r.Skip(6);
    const uint8_t area = r.U8();
    const std::array<int32_t, 4> bounds = ReadBounds(r);
    // Bounds and area are applied together or not at all; a short packet changes nothing.
    if (!r.Ok())
        return;
    GetTerrainView().mapBounds = bounds;
    // The centre stays; only the area byte is new.
    SetViewCentre(-1, -1, -1, area);
    SetInWorld(true);
}

// Reads 18 bytes after the id and checks them once at the end, so an incomplete packet never
// reaches the player.
void HandlePlayerUpdatePacket(std::span<const uint8_t> packet) {
    ByteReader r(Fields(packet));
    const uint32_t serial = r.U32BE();
    const uint16_t body = r.U16BE();
    const uint8_t ignored = r.U8();
    const uint16_t hue = r.U16BE();
    const uint8_t flags = r.U8();
    const uint16_t x = r.U16BE();
    const uint16_t y = r.U16BE();
    const uint16_t area = r.U16BE();
    const uint8_t direction = r.U8();
    const int8_t z = r.I8();
    if (!r.Ok())
        return;
    UpdatePlayerFromPacket(serial, body, ignored, hue, flags, x, y, area, direction, z);
}

void UpdatePlayerFromPacket(uint32_t serial, uint16_t body, uint8_t, uint16_t hue, uint8_t flags,
                            uint16_t x, uint16_t y, uint16_t area, uint8_t direction, int8_t z) {
    if (g_Player == nullptr || serial != g_Player->serial)
        return;
    CloseBankWindow();
    // The player leaves the grid while x and y still hold the old place and is inserted again once
    // the new place is set. Keep the coordinate changes between the two calls.
    g_Player->RemoveFromGrid();
    g_Player->x = static_cast<int16_t>(x);
    g_Player->y = static_cast<int16_t>(y);
    g_Player->z = z;
    g_Player->position = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    // Only the low 14 bits of the body are used: 0x4190 becomes 0x0190. The login confirm masks it
    // in the same way.
    g_Player->SetGraphic(body & 0x3FFF);
    g_Player->direction = direction;
    UpdatePlayerStepPosition();
    g_Player->InsertIntoGrid();
    // The area arrives as 16 bits, but only its low byte is passed on, matching the one-byte area
    // of the other two packets.
    SetViewCentre(x, y, z, static_cast<uint8_t>(area));
    g_Player->SetHue(hue);
    // The old flags are saved before they are overwritten; the comparison at the end then redraws
    // the status windows only on a real change.
    const uint8_t oldFlags = g_Player->statusFlags;
    g_Player->statusFlags = flags;
    TargetLists::Rebuild();
    ApplyWalkReject(-1, -1, -1, -1);
    ClearWeatherParticles();
    ClearWalkResync();
    if (oldFlags != flags)
        RedrawPlayerStatusWindows();
}

void RedrawPlayerStatusWindows() {
    // Only the top-level list is walked, so a status gump nested inside another gump is not
    // reached. The cast relies on IsStatusGump having been tested first.
    for (CGump* g = GetTopLevelGumps(); g != nullptr; g = g->nextSibling) {
        if (g->IsStatusGump() && g->owner == g_Player)
            static_cast<CStatusGump*>(g)->UpdateFromStatus(true, true, true, true);
    }
}
