// The season packet (0xBC): the season of the current shard, rebuilt around the player when it
// changes, or the season saved for a secondary shard.
#include "app/data/byte_reader.h"
#include "app/settings/settings.h"
#include "audio/sound.h"
#include "gfx/world/seasons.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "net/handlers/packet_fields.h"
#include "net/handlers/small_packets.h"
#include "net/login/in_world.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "world/objects/player_mobile.h"
#include "world/terrain_view.h"
#include "world/walking.h"

namespace {

constexpr int32_t kDesolate = 4;
constexpr int32_t kDesolationSound = 581;

// The season a packet value asks for; a desolate season not allowed gives `otherwise`.
int32_t RequestedSeason(uint8_t season, int32_t otherwise) {
    if (season == kDesolate) {
        return g_Desolation ? kDesolate : otherwise;
    }
    return season <= 3 ? season : 0;
}

void RebuildViewAroundPlayer() {
    CPlayerMobile* player = g_Player;
    ClearWorldCells();
    ResetWalkQueue();
    const int32_t x = player->x, y = player->y, z = player->z;
    player->RemoveFromGrid();
    player->PlaceInWorld((static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) << 16), z);
    SetViewCentre(MapPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)});
    ForceInvalidateWholeView();
}

}  // namespace

void HandleSeasonPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint8_t season = r.U8();
    const bool force = r.U8() != 0;
    if (!r.Ok()) {
        return;
    }
    CShardEntry* shard = GetServicedShard();
    if (shard && shard->connection != GetCurrentConnection()) {
        if (!(shard->season == kDesolate && force) && GetEffectiveSeason() == kDesolate) {
            return;
        }
        shard->season = RequestedSeason(season, shard->season);
        return;
    }
    const int32_t effective = GetEffectiveSeason();
    if ((effective == kDesolate && !force) || season == effective) {
        return;
    }
    SetSeason(RequestedSeason(season, effective));
    CPlayerMobile* player = g_Player;
    // A season that shows as the one before (desolation not allowed) needs no rebuild.
    if (GetEffectiveSeason() == effective) {
        return;
    }
    if (!player || (player->x == -1 && player->y == -1)) {
        return;
    }
    RebuildViewAroundPlayer();
    if (GetEffectiveSeason() == kDesolate && InWorldFlag) {
        PlaySoundAt(kDesolationSound, MapPoint{player->x, player->y}, 1.0f, 0, 0, 0);
    }
}
