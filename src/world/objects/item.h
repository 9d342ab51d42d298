// Items: static items that the server placed and can change, with their serial, the container
// or mobile that holds them and the windows that show them; and the heap classes built on them:
// containers, map items with their pins, corpses and spellbooks. Every item is in the
// dynamic-object list from construction to destruction; the object manager owns them all. An
// item drawn as an animation on a mobile carries fixed-animation fields, which the body
// animation fetcher reads and writes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "world/objects/static_item.h"

class CContainerItem;
class CGump;
class CMobile;
class CMultiComponentList;

inline constexpr uint32_t kItemSerialBit = 0x40000000;
inline constexpr uint8_t kStatusFlagHidden = 0x80;
inline constexpr uint8_t kStatusFlagWarMode = 0x40;
inline constexpr uint8_t kStatusFlagMovable = 0x20;
inline constexpr int32_t kLayerCount = 30;
inline constexpr int32_t kLayerMount = 25;
inline constexpr uint16_t kCorpseGraphic = 0x2006;
// A vendor's stock container: ordered by x, and its vendor's shop window follows it.
inline constexpr uint16_t kVendorStockGraphic = 11000;
// Board game pieces are drawn with gump art (graphic - 11369) inside their board.
inline constexpr uint16_t kBoardPieceFirst = 13700;
inline constexpr uint16_t kBoardPieceLast = 13729;
inline constexpr uint16_t kBoardPieceGumpOffset = 11369;

class CItem : public CStaticItem {
public:
    CItem();
    CItem(uint32_t serial, uint32_t graphic, int32_t increment);
    ~CItem() override;

    bool ReleaseWithCell() const override;
    void DetachFromWorld() override;
    bool CanRelease() const override;
    bool IsEquipped() const override;
    // Status flag 0x20, or a tile weight of at most 90.
    bool IsMovable() const override;
    bool HasSerial() const override;
    // The centre of the screen rectangle, in world pixels.
    virtual void GetScreenAnchor(int32_t& ax, int32_t& ay) const;

    // Keeps the serial index in step; every change of a serial goes through here.
    void SetSerial(uint32_t value);
    // Links the item into its container's contents in that container's order, at xy and z.
    void PutIntoContainer(CItem* into, uint32_t xy, int32_t z);
    // Wears the item on the mobile's layer slot.
    void EquipOnMobile(CMobile* mobile, int32_t layer);
    // Whether the parent chain reaches the container.
    bool IsInside(const CItem* ancestor) const;
    // The container or mobile at the top of the parent chain; the item itself when it lies in
    // the world.
    const CItem* Outermost() const;
    bool IsFlesh() const;
    bool IsBlood() const;
    bool IsRecolourOnlyBlood() const;
    // Builds the multi's component list when the item has none; whether it has one now.
    bool EnsureMultiComponentList(uint32_t multiId);
    // Places the components again around xy and z; false when there is no list.
    bool MoveMultiComponents(uint32_t xy, int32_t z);

    uint32_t serial = 0;
    // The container or mobile that holds the item; null when it lies in the world.
    CItem* container = nullptr;
    // The dynamic-object list.
    CItem* nextDynamic = nullptr;
    CItem* prevDynamic = nullptr;
    // The first window opened for the object (its back pointer names the object), a second
    // window, the name label and a fourth owned window. A window's destructor clears its slot.
    CGump* gump = nullptr;
    CGump* secondGump = nullptr;
    CGump* nameLabel = nullptr;
    CGump* fourthGump = nullptr;
    // The component list of a multi; null for any other item.
    CMultiComponentList* multiList = nullptr;
    // A vendor's stock item: the name and price the buy list gave it (an empty name: none).
    std::string shopName;
    uint32_t shopPrice = 0;
    // The server's flag byte.
    uint8_t statusFlags = 0;
    uint8_t layer = 0;
    // Light added to the world light level while the object is placed (only the player).
    int32_t personalLight = 0;
    // Status types to on/off, from the mobile status flag packets.
    std::map<uint16_t, uint8_t> flagMap;
    // Set when the object manager made the object for the record it is handling.
    uint8_t isNew = 0;
    uint8_t fixedAnimation = 0;  // non-zero: drawn with the fixed action and frame below
    int32_t fixedAction = 0;
    int32_t fixedFrame = 0;
    int32_t animationFrameCount = 0;  // written by the fetcher

    // The serial the index holds the object under.
    uint32_t indexedSerial() const { return indexedSerial_; }

private:
    void LinkDynamic();

    void TellContainerWindow(CContainerItem* container, bool ordered);

    uint32_t indexedSerial_ = 0;
};

class CContainerItem : public CItem {
public:
    CContainerItem() = default;
    CContainerItem(uint32_t serial, uint32_t graphic, int32_t increment);
    ~CContainerItem() override;

    bool IsContainer() const override;
    bool IsMagerySpellbook() const override;
    // Destroys the first content until there is none.
    void DeleteContents();
    int32_t CountContents() const;

    // Head of the contents, linked through the world-list links.
    CStaticItem* firstContent = nullptr;
    // The container's window; its destructor clears this.
    CGump* containerGump = nullptr;
    // An object destroyed with the container.
    CStaticItem* attached = nullptr;
    int32_t cellShift = 0;
    // World-pixel row of the foot point of corpses and mobiles, set with their bounds.
    int32_t anchorY = 0;
};

struct MapPin {
    uint16_t x = 0;
    uint16_t y = 0;
};

class CMapItem : public CItem {
public:
    CMapItem(uint32_t serial, uint32_t graphic, int32_t increment);
    ~CMapItem() override;
    bool IsMapItem() const override;

    // 1 appends a pin, 2 inserts one at the index, 3 moves the pin at the index, 4 removes it,
    // 5 removes all. The new pin count for 1, 2 and 4, 0 for 5; an unknown action or an index
    // that names no pin (2: past the count) changes nothing and answers the count.
    int32_t EditPins(int32_t action, uint8_t index, uint16_t px, uint16_t py);

    std::vector<MapPin> pins;
    CGump* mapGump = nullptr;
};

class CCorpse : public CContainerItem {
public:
    CCorpse(uint32_t serial, uint32_t graphic);
    // The lying frame with the worn items at the same anchor.
    void Draw(const Rect& clip) override;
    void GetScreenBounds() override;
    // Depth z + 1, with slices below the foot line.
    void InsertIntoGrid() override;
    void RemoveFromGrid() override;
    uint32_t GetTileFlags() const override;
    bool IsCorpse() const override;
    int32_t GetHeight() const override;

    // The serial of the item lying on each layer of the body, indexed by layer number.
    uint32_t GetLayerSerial(int32_t layerIndex) const;
    void SetLayerSerial(int32_t layerIndex, uint32_t itemSerial);

private:
    std::array<uint32_t, kLayerCount> layerSerials_{};
};

class CSpellbookItem : public CContainerItem {
public:
    CSpellbookItem(uint32_t serial, uint32_t graphic, int32_t increment);
    bool IsSpellbook() const override;
    // The book's spells: its id list with the newer feature set, else the amounts of the
    // items inside it. GetSpellAt gives -1 outside the book.
    int32_t GetSpellCount() const;
    int32_t GetSpellAt(int32_t n) const;

    // The ids the server announced, in ascending order.
    std::vector<int32_t> spellIds;
};

// The size of the picture a contained item shows in its container window: the gump art of a
// board piece, else the item's art; false when it has none.
bool GetContainedArtSize(const CStaticItem& item, int32_t& width, int32_t& height);

// Takes an item from the item pool, linked at the head of the dynamic-object list.
CItem* CreateItem(uint32_t serial, uint32_t graphic, int32_t increment);

// Head of the dynamic-object list, newest first.
CItem* GetWorldObjectList();
// The object with that serial: the player first, then the first object of the dynamic-object
// list with it; null when none.
CItem* FindObjectBySerial(uint32_t serial);

// How many items and mobiles have been destroyed so far: a walk over saved pointers checks them
// again only when this moved.
uint64_t GetDestroyedObjectCount();

// Live and allocated counts of the pools.
struct ObjectPoolCounts {
    uint32_t staticsLive = 0, staticsAllocated = 0;
    uint32_t itemsLive = 0, itemsAllocated = 0;
};
ObjectPoolCounts GetObjectPoolCounts();
// Shutdown: the pool blocks go back to the heap once no pooled object lives.
void FreeObjectPools();
