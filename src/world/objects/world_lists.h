// The world lists of placed objects: the world list of everything lying in the world, and the
// light-source, animated-item, foliage and ranged-component lists kept beside it. The world
// list's links also chain the contents of a container.
#pragma once

#include "world/objects/object_list.h"
#include "world/objects/static_item.h"

using CWorldList = CObjectList<CStaticItem, &CStaticItem::worldNext, &CStaticItem::worldPrev>;
using CLightList = CObjectList<CStaticItem, &CStaticItem::lightNext, &CStaticItem::lightPrev>;
using CAnimatedList =
    CObjectList<CStaticItem, &CStaticItem::animatedNext, &CStaticItem::animatedPrev>;
using CFoliageList = CObjectList<CStaticItem, &CStaticItem::foliageNext, &CStaticItem::foliagePrev>;
using CRangedList = CObjectList<CStaticItem, &CStaticItem::rangedNext, &CStaticItem::rangedPrev>;

struct WorldLists {
    CWorldList world;  // placed objects, appended at the tail
    CLightList light;
    CAnimatedList animated;
    CFoliageList foliage;
    CRangedList ranged;
};

WorldLists& GetWorldLists();
// Empties every list (start-up and tests; the objects are not touched).
void ClearWorldLists();

// Builds the light-source and animated lists again from the world list, after tile data
// changed which graphics are light sources or animated.
void RebuildLightAndAnimatedLists();

// The ranged-component list of multi components placed and detached by distance.
void AddRangedComponent(CStaticItem* object);
void RemoveRangedComponent(CStaticItem* object);

// Light sources: tile flag 0x800000, or the graphics 15874..15883 and 14612..14633.
bool IsLightSourceObject(const CStaticItem* object);
// Pushes a light source on the light list (once) and redraws what it lights.
void AddToLightList(CStaticItem* object);
