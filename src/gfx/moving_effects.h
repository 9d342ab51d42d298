// Moving effects: a piece of art that flies between two ends, each a location or an object
// (the drag effect of items thrown or handed over).
#pragma once

#include <cstdint>

class CStaticItem;

struct EffectLocation {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};

// The three trailing values are the effect's further parameters as the server passes them.
void CreateMovingEffectLocToLoc(uint32_t art, EffectLocation from, EffectLocation to, int32_t speed,
                                int32_t loop, int32_t explode);
void CreateMovingEffectObjectToLoc(uint32_t art, CStaticItem* from, EffectLocation to,
                                   int32_t speed, int32_t loop, int32_t explode);
void CreateMovingEffectLocToObject(uint32_t art, EffectLocation from, CStaticItem* to,
                                   int32_t speed, int32_t loop, int32_t explode);
void CreateMovingEffectObjectToObject(uint32_t art, CStaticItem* from, CStaticItem* to,
                                      int32_t speed, int32_t loop, int32_t explode);
