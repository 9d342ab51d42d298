// Moving effects: a piece of art that flies between two ends, each a location or an object
// (the drag effect of items thrown or handed over). They are never recorded into a sequence.
#pragma once

#include <cstdint>

class CMissileGump;
class CStaticItem;

struct EffectLocation {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};

// Create the effect, link it and return it.
CMissileGump* CreateMovingEffectLocToLoc(uint32_t art, EffectLocation from, EffectLocation to,
                                         int32_t speed, int32_t fixedDirection, int32_t explode);
CMissileGump* CreateMovingEffectObjectToLoc(uint32_t art, CStaticItem* from, EffectLocation to,
                                            int32_t speed, int32_t fixedDirection, int32_t explode);
CMissileGump* CreateMovingEffectLocToObject(uint32_t art, EffectLocation from, CStaticItem* to,
                                            int32_t speed, int32_t fixedDirection, int32_t explode);
CMissileGump* CreateMovingEffectObjectToObject(uint32_t art, CStaticItem* from, CStaticItem* to,
                                               int32_t speed, int32_t fixedDirection,
                                               int32_t explode);
