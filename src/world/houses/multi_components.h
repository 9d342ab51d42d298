// The component lists of multis (houses, boats): the statics a multi item is made of, built from
// the multi data files or from a house design, owned by the multi's item and moved with it.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <span>
#include <vector>

class CItem;
class CStaticItem;
class CHousePlacementGrid;

// One record of the multi data file (12 bytes, little-endian): the graphic, its offsets from the
// multi's item and its flags (1: shown; anything else creates nothing).
struct MultiRecord {
    uint16_t graphic = 0;
    int16_t x = 0, y = 0, z = 0;
    uint32_t flags = 0;
};
inline constexpr size_t kMultiRecordSize = 12;

// One component of a house design: graphic, hue and offsets from the house item.
struct HouseDesignComponent {
    uint16_t graphic = 0;
    uint16_t hue = 0;
    int16_t dx = 0, dy = 0, dz = 0;
    bool operator==(const HouseDesignComponent&) const = default;
};

struct MultiComponentNode {
    CStaticItem* object = nullptr;
    int16_t dx = 0, dy = 0, dz = 0;
};

// The component objects of one multi item. The list owns them: clearing or deleting it destroys
// them, except while it is busy (the world teardown then destroys them itself).
class CMultiComponentList {
public:
    explicit CMultiComponentList(CItem* owner);
    ~CMultiComponentList();
    CMultiComponentList(const CMultiComponentList&) = delete;
    CMultiComponentList& operator=(const CMultiComponentList&) = delete;

    // Destroys every component (nothing while busy), clears moved, multi id -1.
    void Clear();
    void SetBusy(bool flag) { busy = flag; }
    // The first component at those offsets (x in the low, y in the high 16 bits) with that graphic.
    MultiComponentNode* Find(uint32_t xy, int32_t z, uint16_t graphic);
    // Destroys every component at those offsets.
    void RemoveAt(uint32_t xy, int32_t z);
    // Destroys the first component equal to the design component in all five fields.
    bool RemoveComponent(const HouseDesignComponent& component);
    // Places every component again at the position plus its offsets and marks the list moved.
    void MoveAll(uint32_t xy, int32_t z);
    void FillPlacementGrid(CHousePlacementGrid& grid) const;
    // A multi's item is never released by the pools while it has a list.
    bool CanRelease() const { return false; }

    std::list<MultiComponentNode> nodes;
    int32_t multiId = -1;
    bool busy = false;
    int32_t radius = 0;
    bool moved = true;
    CItem* owner = nullptr;
};

// The records of a multi data entry; false when the entry is missing.
bool LoadMultiComponents(uint32_t multiId, std::vector<MultiRecord>& out);
// Replaces the item's list by one built from the multi's records; false (list untouched) when
// the entry is missing.
bool BuildMultiComponentList(uint32_t multiId, CItem* item);
// The first record describes the item itself; any other with flags 1 becomes a component object
// on the ranged-component list, and the radius grows to its distance.
void AddMultiComponent(CItem* item, int16_t dx, int16_t dy, int16_t dz, uint16_t graphic,
                       int32_t& radius, bool first, uint32_t flags, uint16_t hue);
// Replaces the item's components by a design and places them with the item.
void ApplyHouseDesign(CItem* item, std::span<const HouseDesignComponent> components);
// Places a multi item at xy and z: rebuilds its list for another multi id, moves it and its
// components, and leaves it alone when it already stands there.
void PlaceMultiItem(CItem* item, uint32_t xy, int32_t z, uint32_t multiId);
// The distance in tiles the components reach from the multi's position.
int32_t GetMultiRadius(const CMultiComponentList* list);
// Releases a list (its components too unless busy). With multiGoing the owner is forgotten first.
void DeleteMultiComponentList(CMultiComponentList* list, bool multiGoing);
// Multi records as the editing-mode write sends them (network byte order) in file order; nothing
// when the length is not a whole number of records.
std::optional<std::vector<uint8_t>> DecodeMultiRecords(std::span<const uint8_t> records);
