/*
 * Checks how the current season substitutes land and static graphics. SetSeason keeps one value
 * that outlives a test and the lookups answer from it; for statics in season 4 the answer also
 * depends on g_Player, both on its presence and on its x. The fixture therefore puts both back
 * after each test.
 */
#include "gfx/world/seasons.h"

#include <gtest/gtest.h>

#include "world/objects/player_mobile.h"

namespace {

class Seasons : public ::testing::Test {
protected:
    // The land test expects season 1 as the start-up value, so a season left by another test would
    // break it. Only the desolation test creates a player, hence the check.
    void TearDown() override {
        SetSeason(1);
        if (g_Player) {
            DestroyPlayerMobile();
        }
    }
};

TEST_F(Seasons, LandIsSubstitutedOnlyInSeasonThree) {
    EXPECT_EQ(GetSeason(), 1) << "the start-up season";
    struct Case {
        // 810 lies just past the substituted 809 and, like 16384 and -1, stays unchanged even in
        // season 3.
        int32_t graphic, winter;
    } cases[] = {{196, 282},  {199, 285},  {206, 1472}, {251, 285},     {804, 913}, {809, 918},
                 {1533, 283}, {1540, 285}, {810, 810},  {16384, 16384}, {-1, -1}};
    for (int32_t season = 0; season <= 4; ++season) {
        SetSeason(season);
        for (const Case& c : cases) {
            EXPECT_EQ(GetSeasonLandGraphic(c.graphic), season == 3 ? c.winter : c.graphic)
                << "season " << season << " graphic " << c.graphic;
        }
    }
}

TEST_F(Seasons, StaticListsOfEachSeason) {
    struct Case {
        int32_t season;
        uint32_t graphic, shown;
    } cases[] = {
        {0, 3239, 3204}, {0, 3253, 3146}, {0, 3348, 3371}, {0, 3278, 3278}, {1, 3239, 3239},
        {2, 3278, 3279}, {2, 3279, 3279}, {2, 3303, 3304}, {2, 3212, 3270}, {2, 3248, 6946},
        {3, 3204, 3204}, {0, 3347, 3375}, {2, 3481, 3483},
    };
    for (const Case& c : cases) {
        SetSeason(c.season);
        EXPECT_EQ(GetSeasonStaticGraphic(c.graphic), c.shown) << c.season << " " << c.graphic;
    }
}

TEST_F(Seasons, DesolationAppliesOnlyWestOf6144WithAPlayer) {
    SetSeason(4);
    EXPECT_EQ(GetEffectiveSeason(), 4);
    // The effective season is 4 even without a player, yet 3148 is not turned into 6934.
    EXPECT_EQ(GetSeasonStaticGraphic(3148), 3148u) << "no player";
    CreatePlayerMobile();
    g_Player->x = 6143;
    EXPECT_EQ(GetEffectiveSeason(), 4);
    struct Case {
        uint32_t graphic, shown;
    } cases[] = {{3148, 6934}, {3127, 7086}, {3233, 7086}, {3141, 7068}, {3259, 7053},
                 {7038, 7732}, {3371, 6933}, {3351, 4651}, {3126, 3126}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetSeasonStaticGraphic4(c.graphic), c.shown) << c.graphic;
        EXPECT_EQ(GetSeasonStaticGraphic(c.graphic), c.shown) << c.graphic;
    }
    // One step past 6143 the effective season falls back to 1, although 4 is still the season set.
    g_Player->x = 6144;
    EXPECT_EQ(GetEffectiveSeason(), 1);
    EXPECT_EQ(GetSeasonStaticGraphic(3148), 3148u);
}

TEST_F(Seasons, ValuesOutsideTheFiveSeasonsAreIgnored) {
    SetSeason(2);
    SetSeason(5);
    SetSeason(-1);
    EXPECT_EQ(GetSeason(), 2);
    EXPECT_EQ(GetSeasonLandGraphic(196), 196);
}

}  // namespace
