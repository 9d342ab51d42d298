/*
 * Turns multi records or a house design into world objects. The first component becomes the look
 * of the item itself, and the others become static items in its component list, kept as offsets
 * from the item. Building and placing are separate steps: AddMultiComponent only creates the
 * objects, and MoveAll later puts each at the item's position plus its offset. The list destroys
 * its objects when it is cleared or deleted, unless it is busy.
 */
#include "world/houses/multi_components.h"

#include <algorithm>
#include <cstdlib>

#include "app/data/byte_reader.h"
#include "app/data/data_files.h"
#include "windows/world/house/house_placement_grid.h"
#include "windows/world/maps/radar_gump.h"
#include "world/objects/item.h"
#include "world/objects/world_lists.h"

namespace {

uint32_t PackXY(int32_t x, int32_t y) {
    // The mask keeps a negative x from spilling into y: x -1 and y 2 give 0x0002FFFF, from which
    // LowOffset reads -1 again.
    return (static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) << 16);
}

int16_t LowOffset(uint32_t xy) {
    return static_cast<int16_t>(xy & 0xFFFF);
}

int16_t HighOffset(uint32_t xy) {
    return static_cast<int16_t>(xy >> 16);
}

void DestroyComponent(MultiComponentNode& node) {
    if (node.object) {
        node.object->Destroy();
        // Cleared so that the node cannot lead to a destroyed object or destroy it twice.
        node.object = nullptr;
    }
}

void ReleaseList(CItem* item) {
    if (item->multiList) {
        DeleteMultiComponentList(item->multiList, false);
        item->multiList = nullptr;
    }
}

}  // namespace

CMultiComponentList::CMultiComponentList(CItem* o) : owner(o) {}

CMultiComponentList::~CMultiComponentList() {
    // While the list is busy its nodes go but their objects are left alone.
    if (!busy) {
        for (MultiComponentNode& node : nodes) {
            DestroyComponent(node);
        }
    }
}

void CMultiComponentList::Clear() {
    if (busy) {
        return;
    }
    for (MultiComponentNode& node : nodes) {
        DestroyComponent(node);
    }
    nodes.clear();
    moved = false;
    // No longer equal to an ordinary multi id, so PlaceMultiItem replaces this list instead of
    // reusing it.
    multiId = -1;
}

// `xy` packs offsets from the item, not a world position. The first match is returned, and nodes
// without an object are passed over.
MultiComponentNode* CMultiComponentList::Find(uint32_t xy, int32_t z, uint16_t graphic) {
    for (MultiComponentNode& node : nodes) {
        if (node.dx == LowOffset(xy) && node.dy == HighOffset(xy) && node.dz == z && node.object &&
            node.object->graphic == graphic) {
            return &node;
        }
    }
    return nullptr;
}

void CMultiComponentList::RemoveAt(uint32_t xy, int32_t z) {
    for (auto it = nodes.begin(); it != nodes.end();) {
        if (it->dx == LowOffset(xy) && it->dy == HighOffset(xy) && it->dz == z) {
            DestroyComponent(*it);
            // erase returns the following node, so the iterator is advanced only in the other
            // branch; otherwise a second match right behind the first would be skipped.
            it = nodes.erase(it);
        } else {
            ++it;
        }
    }
}

// Stricter than Find, since the hue must match too, and it removes a single node where RemoveAt
// takes everything at the offset.
bool CMultiComponentList::RemoveComponent(const HouseDesignComponent& c) {
    const auto it = std::find_if(nodes.begin(), nodes.end(), [&](const MultiComponentNode& n) {
        return n.dx == c.dx && n.dy == c.dy && n.dz == c.dz && n.object &&
               n.object->graphic == c.graphic && n.object->hue == c.hue;
    });
    if (it == nodes.end()) {
        return false;
    }
    DestroyComponent(*it);
    nodes.erase(it);
    return true;
}

// Each node must still have its object. With the item at 100, 200 a node at offset -3, 4 lands on
// 97, 204.
void CMultiComponentList::MoveAll(uint32_t xy, int32_t z) {
    const int32_t x = LowOffset(xy), y = HighOffset(xy);
    for (MultiComponentNode& node : nodes) {
        // An object still in the world leaves its old place first; one that is already detached is
        // only placed.
        if (!node.object->detached) {
            node.object->DetachFromWorld();
        }
        node.object->PlaceInWorld(PackXY(x + node.dx, y + node.dy), z + node.dz);
    }
    // Tells PlaceMultiItem that the objects stand in the world, which its early return relies on.
    moved = true;
    if (CRadarGump* radar = GetRadarGump()) {
        radar->Rebuild();
    }
}

void CMultiComponentList::FillPlacementGrid(CHousePlacementGrid& grid) const {
    grid.ClearCells();
    for (const MultiComponentNode& node : nodes) {
        // Offsets are passed, not world positions. The first component has no node and so is not
        // added.
        grid.AddComponent(node.dx, node.dy, node.dz, node.object->graphic);
    }
}

bool LoadMultiComponents(uint32_t multiId, std::vector<MultiRecord>& out) {
    out.clear();
    uint32_t length = 0;
    const uint8_t* data =
        LookupIndexedEntry(DataFile::MultiIdx, DataFile::Multi, multiId, &length, nullptr);
    if (!data) {
        return false;
    }
    ByteReader r(std::span<const uint8_t>(data, length));
    // The division drops an incomplete record at the end of the data.
    for (uint32_t i = 0; i < length / kMultiRecordSize; ++i) {
        MultiRecord& record = out.emplace_back();
        record.graphic = r.U16LE();
        record.x = static_cast<int16_t>(r.U16LE());
        record.y = static_cast<int16_t>(r.U16LE());
        record.z = static_cast<int16_t>(r.U16LE());
        record.flags = r.U32LE();
    }
    return true;
}

void AddMultiComponent(CItem* item, int16_t dx, int16_t dy, int16_t dz, uint16_t graphic,
                       int32_t& radius, bool first, uint32_t flags, uint16_t hue) {
    // The offsets and flags of the first component are ignored, and it neither makes a node nor
    // affects the radius.
    if (first) {
        item->SetGraphic(graphic);
        item->hue = item->drawHue = hue;
        item->multiList->owner = item;
        return;
    }
    // Records with any other flags value are skipped and do not widen the radius. House designs
    // pass 1 for each component.
    if (flags != 1) {
        return;
    }
    auto* object = new CStaticItem();
    object->graphicIncrement = 0;
    object->SetGraphic(graphic);
    object->hue = object->drawHue = hue;
    item->multiList->nodes.push_back({object, dx, dy, dz});
    object->MarkRangedComponent();
    AddRangedComponent(object);
    // The radius is the largest offset on either axis: -3, 4 makes it 4, and 6, 1 then raises it
    // to 6.
    radius = std::max(radius, std::max(std::abs(int32_t{dx}), std::abs(int32_t{dy})));
}

bool BuildMultiComponentList(uint32_t multiId, CItem* item) {
    std::vector<MultiRecord> records;
    // Loaded before the old list is released, so an unknown id leaves the item as it was.
    if (!LoadMultiComponents(multiId, records)) {
        return false;
    }
    ReleaseList(item);
    item->multiList = new CMultiComponentList(item);
    item->multiList->multiId = static_cast<int32_t>(multiId);
    int32_t radius = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const MultiRecord& r = records[i];
        AddMultiComponent(item, r.x, r.y, r.z, r.graphic, radius, i == 0, r.flags, 0);
    }
    item->multiList->radius = radius;
    item->multiList->moved = false;
    return true;
}

void ApplyHouseDesign(CItem* item, std::span<const HouseDesignComponent> components) {
    // Read before the release and carried over: PlaceMultiItem with the same multi id then keeps
    // the custom design instead of dropping its list.
    const int32_t oldMultiId = item->multiList ? item->multiList->multiId : -1;
    ReleaseList(item);
    item->multiList = new CMultiComponentList(item);
    item->multiList->multiId = oldMultiId;
    int32_t radius = 0;
    for (size_t i = 0; i < components.size(); ++i) {
        const HouseDesignComponent& c = components[i];
        AddMultiComponent(item, c.dx, c.dy, c.dz, c.graphic, radius, i == 0, 1, c.hue);
    }
    item->multiList->radius = radius;
    item->multiList->moved = false;
    // The new objects have no place yet, so the item is moved to its own position and the
    // components after it.
    const uint32_t xy = PackXY(item->x, item->y);
    item->MoveTo(xy, item->z);
    item->MoveMultiComponents(xy, item->z);
}

void PlaceMultiItem(CItem* item, uint32_t xy, int32_t z, uint32_t multiId) {
    if (item->multiList && item->multiList->multiId != static_cast<int32_t>(multiId)) {
        ReleaseList(item);
    }
    item->EnsureMultiComponentList(multiId);
    CMultiComponentList* list = item->multiList;
    // With no components to carry along, the item moves alone.
    if (!list || list->nodes.empty()) {
        item->MoveTo(xy, z);
        return;
    }
    // Nothing has changed, so the components are not taken out and placed again. The moved flag is
    // needed because a freshly built list may belong to an item that already stands here.
    if (list->moved && item->inGrid && !item->detached && item->x == LowOffset(xy) &&
        item->y == HighOffset(xy) && item->z == z) {
        return;
    }
    item->MoveTo(xy, z);
    item->MoveMultiComponents(xy, z);
}

int32_t GetMultiRadius(const CMultiComponentList* list) {
    return list ? list->radius : 0;
}

void DeleteMultiComponentList(CMultiComponentList* list, bool multiGoing) {
    if (!list) {
        return;
    }
    // Cleared before the delete, so nothing that runs during the destruction can reach the item
    // through the list.
    if (multiGoing) {
        list->owner = nullptr;
    }
    delete list;
}

std::optional<std::vector<uint8_t>> DecodeMultiRecords(std::span<const uint8_t> records) {
    // A partial record refuses the whole input, while empty input gives an empty result.
    if (records.size() % kMultiRecordSize != 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> out(records.size());
    for (size_t at = 0; at < records.size(); at += kMultiRecordSize) {
        // Four 16-bit fields, then the 32-bit flags: each field's bytes turn around.
        for (size_t field = 0; field < 8; field += 2) {
            out[at + field] = records[at + field + 1];
            out[at + field + 1] = records[at + field];
        }
        for (size_t b = 0; b < 4; ++b) {
            // Flags bytes 00 00 00 01 become 01 00 00 00, which the little-endian reads in
            // LoadMultiComponents take as 1.
            out[at + 8 + b] = records[at + 11 - b];
        }
    }
    return out;
}
