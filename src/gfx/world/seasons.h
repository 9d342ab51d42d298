// Seasons: the world is shown in one of five seasons (4 is the desolation season), and a season
// shows some land and static graphics as others.
#pragma once

#include <cstdint>

// 0..4; 1 at start-up.
int32_t GetSeason();
// Values outside 0..4 (the season comes from a packet) are ignored.
void SetSeason(int32_t season);
// The season, except that season 4 is answered as 1 while the player stands at x 6144 or more.
int32_t GetEffectiveSeason();
// The land graphic the current season shows; graphics outside 0..16383 unchanged.
int32_t GetSeasonLandGraphic(int32_t graphic);
// The static graphic the current season shows for the graphic.
uint32_t GetSeasonStaticGraphic(uint32_t graphic);
uint32_t GetSeasonStaticGraphic2(uint32_t graphic);
uint32_t GetSeasonStaticGraphic4(uint32_t graphic);
// Fills the land tables (done once by the first land look-up).
void InitSeasonGraphicTables();
