// The season of the world view: the stored season and the one in effect where the player is.
#include "gfx/world/seasons.h"
#include "world/objects/player_mobile.h"

namespace {

constexpr int32_t kDesolateSeason = 4;
// East of this column the desolate season shows as the second one.
constexpr int32_t kDesolationEdge = 6144;

int32_t g_season = 0;

}  // namespace

int32_t GetSeason() {
    return g_season;
}

void SetSeason(int32_t season) {
    g_season = season;
}

int32_t GetEffectiveSeason() {
    if (g_season == kDesolateSeason && g_Player && g_Player->x >= kDesolationEdge) {
        return 1;
    }
    return g_season;
}
