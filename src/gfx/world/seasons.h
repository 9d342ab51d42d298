// Seasons: the graphics each season shows in place of the ordinary ones.
#pragma once

#include <cstdint>

// 0..4; 1 when the season is 4 and the player stands at x 6144 or more.
int32_t GetEffectiveSeason();
// The stored season, 0..4 (4 the desolate season).
int32_t GetSeason();
void SetSeason(int32_t season);
// The static graphic the current season shows for the graphic.
uint32_t GetSeasonStaticGraphic(uint32_t graphic);
// The land id the current season shows for the land id.
uint32_t GetSeasonLandGraphic(uint32_t landId);
