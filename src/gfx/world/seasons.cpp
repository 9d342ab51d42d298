/*
 * Replaces land and static graphics by the ones the stored season shows. Land is read from a full
 * table per season, built on first use, while statics are searched for in short range lists on
 * each call; a graphic without an entry comes back unchanged. Season 4 has no land table, and its
 * static list applies only while the player is west of column 6144. GetEffectiveSeason reports 1
 * instead of 4 from that column on, without changing the stored season.
 */
#include "gfx/world/seasons.h"

#include <vector>

#include "world/objects/player_mobile.h"

namespace {

constexpr int32_t kLandGraphics = 16384;
constexpr int32_t kDesolationEdgeX = 6144;

struct SeasonState {
    int32_t season = 1;
    bool tablesBuilt = false;
    // One table for each of the seasons 0 to 3; only the last differs from the identity.
    std::vector<int32_t> land[4];
};

SeasonState g_seasons;

struct Substitution {
    uint16_t from;
    uint16_t to;
};

// Every graphic in [first, last] is drawn as `to`.
struct RangeSubstitution {
    uint16_t first;
    uint16_t last;
    uint16_t to;
};

// Both ends of a range are included and the first match wins: in kSeason2, 3212 falls in 3211 to
// 3214 and gives 3270.
template <size_t N>
uint32_t Lookup(const RangeSubstitution (&table)[N], uint32_t graphic) {
    for (const RangeSubstitution& s : table) {
        if (graphic >= s.first && graphic <= s.last) {
            return s.to;
        }
    }
    return graphic;
}

constexpr RangeSubstitution kSeason0[] = {
    {3239, 3239, 3204}, {3244, 3244, 3142}, {3245, 3245, 3144}, {3246, 3246, 3146},
    {3253, 3253, 3146}, {3247, 3247, 3150}, {3248, 3248, 3149}, {3254, 3254, 3371},
    {3341, 3341, 3371}, {3348, 3348, 3371}, {3340, 3340, 3369}, {3342, 3342, 3262},
    {3343, 3343, 3263}, {3344, 3344, 3264}, {3345, 3345, 3207}, {3346, 3346, 3128},
    {3347, 3347, 3375},
};

constexpr RangeSubstitution kSeason2[] = {
    {3204, 3204, 6946}, {3248, 3248, 6946}, {3211, 3214, 3270}, {3230, 3230, 3391},
    {3305, 3305, 3391}, {3239, 3239, 3144}, {3244, 3244, 6943}, {3245, 3245, 6944},
    {3246, 3246, 6945}, {3247, 3247, 3341}, {3253, 3253, 3344}, {3254, 3254, 3371},
    {3271, 3271, 3150}, {3306, 3306, 3392}, {3477, 3477, 3479}, {3481, 3481, 3483},
};

// Season 2 also shows each of these as the graphic after it.
constexpr uint16_t kSeason2Next[] = {3278, 3281, 3284, 3291, 3294, 3297, 3300, 3303};

// The ranges do not overlap, so their order has no effect; a new row that overlaps an earlier one
// would lose to it.
constexpr RangeSubstitution kSeason4[] = {
    {3127, 3128, 7086}, {3143, 3143, 7086}, {3146, 3147, 7086}, {3149, 3149, 7086},
    {3212, 3213, 7086}, {3219, 3220, 7086}, {3224, 3224, 7086}, {3231, 3236, 7086},
    {3248, 3252, 7086}, {3255, 3255, 7086}, {3269, 3269, 7086}, {3340, 3342, 7086},
    {3344, 3344, 7086}, {3346, 3347, 7086}, {3352, 3353, 7086}, {3373, 3373, 7086},
    {3375, 3375, 7086}, {3141, 3141, 7068}, {3144, 3144, 7068}, {3150, 3150, 7068},
    {3205, 3205, 7068}, {3239, 3239, 7068}, {3246, 3247, 7068}, {3253, 3253, 7068},
    {3349, 3349, 7068}, {3369, 3369, 7068}, {3142, 3142, 7069}, {3145, 3145, 7069},
    {3254, 3254, 7069}, {3148, 3148, 6934}, {3204, 3204, 7044}, {3211, 3211, 7044},
    {3214, 3214, 7053}, {3225, 3225, 7053}, {3244, 3244, 7053}, {3257, 3262, 7053},
    {3350, 3350, 7053}, {3230, 3230, 4482}, {3245, 3245, 6881}, {3256, 3256, 7402},
    {3271, 3271, 6925}, {3305, 3305, 3799}, {3306, 3306, 3391}, {3343, 3343, 6940},
    {3345, 3345, 4651}, {3348, 3348, 4651}, {3351, 3351, 4651}, {3371, 3371, 6933},
    {7038, 7038, 7732},
};

// Season 3's land: each run of graphics from `first` is drawn as the run from `to`.
struct LandRun {
    uint16_t first;
    uint16_t count;
    uint16_t to;
};
// The offset within a run is kept: in the first run 196 to 199 become 282 to 285, so 198 gives
// 284.
constexpr LandRun kSeason3Land[] = {
    {196, 4, 282},  {206, 1, 1472}, {248, 4, 282},  {804, 6, 913},  {1521, 4, 282},
    {1529, 4, 282}, {1533, 3, 283}, {1536, 3, 283}, {1539, 2, 284},
};

// False without a player, which leaves the statics of season 4 unchanged.
bool PlayerInDesolationArea() {
    return g_Player && g_Player->x < kDesolationEdgeX;
}

}  // namespace

int32_t GetSeason() {
    return g_seasons.season;
}

void SetSeason(int32_t season) {
    // A season out of range is ignored and the old one stays, so the stored value can index the
    // land tables once 4 is ruled out.
    if (season >= 0 && season <= 4) {
        g_seasons.season = season;
    }
}

int32_t GetEffectiveSeason() {
    if (g_seasons.season == 4 && g_Player && g_Player->x >= kDesolationEdgeX) {
        return 1;
    }
    return g_seasons.season;
}

void InitSeasonGraphicTables() {
    // Every table starts with each graphic standing for itself, and the runs of season 3 are
    // written over that. A repeated call gives the same result.
    for (std::vector<int32_t>& table : g_seasons.land) {
        table.resize(kLandGraphics);
        for (int32_t g = 0; g < kLandGraphics; ++g) {
            table[static_cast<size_t>(g)] = g;
        }
    }
    for (const LandRun& run : kSeason3Land) {
        for (uint16_t i = 0; i < run.count; ++i) {
            g_seasons.land[3][run.first + i] = run.to + i;
        }
    }
    g_seasons.tablesBuilt = true;
}

int32_t GetSeasonLandGraphic(int32_t graphic) {
    if (!g_seasons.tablesBuilt) {
        InitSeasonGraphicTables();
    }
    // Season 4 must leave here, because there are only four tables; graphics outside the table are
    // returned as they came.
    if (graphic < 0 || graphic >= kLandGraphics || g_seasons.season > 3) {
        return graphic;
    }
    return g_seasons.land[g_seasons.season][static_cast<size_t>(graphic)];
}

uint32_t GetSeasonStaticGraphic2(uint32_t graphic) {
    // The graphics with a successor are tried before the ranges: 3278 gives 3279.
    for (uint16_t g : kSeason2Next) {
        if (graphic == g) {
            return graphic + 1;
        }
    }
    return Lookup(kSeason2, graphic);
}

uint32_t GetSeasonStaticGraphic4(uint32_t graphic) {
    return Lookup(kSeason4, graphic);
}

uint32_t GetSeasonStaticGraphic(uint32_t graphic) {
    // Seasons 1 and 3 have no static list and take the default. Season 4 from column 6144 on also
    // returns the graphic unchanged, which matches the season 1 that GetEffectiveSeason reports
    // there.
    switch (g_seasons.season) {
        case 0:
            return Lookup(kSeason0, graphic);
        case 2:
            return GetSeasonStaticGraphic2(graphic);
        case 4:
            return PlayerInDesolationArea() ? GetSeasonStaticGraphic4(graphic) : graphic;
        default:
            return graphic;
    }
}
