/*
 * Holds the one set of world lists. Each list links objects through fields of their own, so an
 * object can stand in a list once at most. The light and animated lists are derived from the world
 * list and can be rebuilt from it.
 */
#include "world/objects/world_lists.h"

#include "gfx/world/lighting.h"
#include "world/objects/tile_data.h"

namespace {
WorldLists g_lists;
}  // namespace

WorldLists& GetWorldLists() {
    return g_lists;
}

void ClearWorldLists() {
    g_lists = WorldLists{};
}

bool IsLightSourceObject(const CStaticItem* object) {
    const uint32_t g = object->graphic;
    return (object->GetTileFlags() & kTileFlagLightSource) || (g >= 15874 && g <= 15883) ||
           (g >= 14612 && g <= 14633);
}

void AddToLightList(CStaticItem* object) {
    // The flag bars a second push, which would overwrite the links of an object already listed.
    if (!object->onLightList && IsLightSourceObject(object)) {
        g_lists.light.PushFront(object);
        object->onLightList = 1;
        InvalidateObjectLight(object);
    }
}

void RebuildLightAndAnimatedLists() {
    // Both lists are emptied first; with onLightList back at 0, AddToLightList takes each light
    // source again.
    while (CStaticItem* o = g_lists.light.head) {
        g_lists.light.Remove(o);
        o->onLightList = 0;
    }
    while (CStaticItem* o = g_lists.animated.head) {
        g_lists.animated.Remove(o);
    }
    for (CStaticItem* o = g_lists.world.head; o; o = o->worldNext) {
        if (GetItemTileFlags(o->graphic) & kTileFlagAnimated) {
            g_lists.animated.PushFront(o);
        }
        AddToLightList(o);
    }
}

void AddRangedComponent(CStaticItem* object) {
    g_lists.ranged.PushFront(object);
}

void RemoveRangedComponent(CStaticItem* object) {
    g_lists.ranged.Remove(object);
}
