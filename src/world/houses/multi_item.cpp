// The multi item's side of its component list.
#include "world/houses/multi_components.h"
#include "world/objects/item.h"

bool CItem::EnsureMultiComponentList(uint32_t multiId) {
    if (!multiList) {
        BuildMultiComponentList(multiId, this);
    }
    return multiList != nullptr;
}

bool CItem::MoveMultiComponents(uint32_t xy, int32_t pz) {
    if (!multiList) {
        return false;
    }
    multiList->MoveAll(xy, pz);
    return true;
}
