/*
 * Hands out statics and plain items from two pools and takes them back. Each object is stamped
 * with its pool's kind when taken, and ReleasePooled reads that stamp to choose where the slot
 * returns.
 */
#include "world/objects/item_pools.h"

#include "world/objects/item.h"
#include "world/objects/object_pool.h"

namespace {

struct Pools {
    CObjectPool<CStaticItem, 512> statics;
    CObjectPool<CItem, 64> items;
};

Pools& GetPools() {
    static Pools pools;
    return pools;
}

}  // namespace

CStaticItem* TakePooledStatic() {
    CStaticItem* object = GetPools().statics.Take();
    object->poolKind = kPoolStatics;
    return object;
}

CItem* TakePooledItem(uint32_t serial, uint32_t graphic, int32_t increment) {
    CItem* object = GetPools().items.Take(serial, graphic, increment);
    object->poolKind = kPoolItems;
    return object;
}

void ReleasePooled(CStaticItem* object) {
    // The stamp must stay as it was set on taking, since the cast to CItem is valid only for
    // objects from the item pool.
    if (object->poolKind == kPoolItems) {
        GetPools().items.Release(static_cast<CItem*>(object));
    } else {
        GetPools().statics.Release(object);
    }
}

ObjectPoolCounts GetObjectPoolCounts() {
    Pools& p = GetPools();
    return {p.statics.Live(), p.statics.Allocated(), p.items.Live(), p.items.Allocated()};
}

void FreeObjectPools() {
    GetPools().statics.FreeBlocks();
    GetPools().items.FreeBlocks();
}
