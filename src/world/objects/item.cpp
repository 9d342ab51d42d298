/*
 * Follows an item through its life: its entry in the dynamic list and the serial index, its place
 * in the world, a container or a mobile's layers, and the windows that show it. Construction links
 * the item under serial 0, and SetSerial moves it to its own key. PutIntoContainer and
 * EquipOnMobile only attach, so an item that already lies somewhere has to pass through
 * DetachFromWorld first. Destruction detaches what is still attached before the index and the list
 * let go. Container contents use the world-list links, so an item cannot be in both at once.
 */
#include "world/objects/item.h"

#include <array>
#include <unordered_map>

#include "chat/boards/bulletin_board_gump.h"
#include "gfx/draw/art.h"
#include "gfx/draw/gump_art.h"
#include "net/transport/packet_builders.h"
#include "windows/character/books/spellbook_gump.h"
#include "windows/character/items/container_gump.h"
#include "windows/world/mahjong/mahjong_board.h"
#include "windows/world/trade/shop_gump.h"
#include "windows/world/trade/trade_gump.h"
#include "world/objects/world_objects.h"
#include "world/objects/world_packets.h"
#include "world/view/target_lists.h"

#include "gfx/world/world_view.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/houses/multi_components.h"
#include "world/objects/item_pools.h"
#include "world/objects/mobile.h"
#include "world/objects/object_list.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_lists.h"

namespace {

using CDynamicList = CObjectList<CItem, &CItem::nextDynamic, &CItem::prevDynamic>;

// The dynamic-object list and, beside it, the index by serial: for each serial the first object
// of the list that carries it and how many do.
struct DynamicObjects {
    CDynamicList list;
    struct Entry {
        CItem* first = nullptr;
        uint32_t count = 0;
    };
    std::unordered_map<uint32_t, Entry> index;
};

uint64_t g_destroyedObjects = 0;

// Built on the first call, so an item made while other globals are still being initialised finds
// it ready.
DynamicObjects& Dynamic() {
    static DynamicObjects d;
    return d;
}

// A new object heads the list, so it is the first of its serial.
void IndexObject(CItem* o, uint32_t s) {
    DynamicObjects::Entry& e = Dynamic().index[s];
    e.first = o;
    ++e.count;
}

// The search for a successor follows nextDynamic from the object itself, so this has to run while
// the object is still in the list. With two objects of serial 7, dropping the newer one takes the
// count from 2 to 1 and makes the older one first.
void UnindexObject(CItem* o, uint32_t s) {
    DynamicObjects& d = Dynamic();
    auto it = d.index.find(s);
    if (it == d.index.end()) {
        return;
    }
    // The entry goes with its last object, so an entry that exists has a first object to read.
    if (--it->second.count == 0) {
        d.index.erase(it);
        return;
    }
    if (it->second.first == o) {
        for (CItem* p = o->nextDynamic; p; p = p->nextDynamic) {
            if (p->indexedSerial() == s) {
                it->second.first = p;
                break;
            }
        }
    }
}

// Every window that names the object as its owner forgets it (its kept serial stays).
void ForgetOwner(CGump* list, const CItem* object) {
    for (CGump* g = list; g; g = g->nextSibling) {
        if (g->owner == object) {
            g->owner = nullptr;
        }
        ForgetOwner(g->firstChild, object);
    }
}

// The contents of a container: a list through the world-list links, headed by the container.
void ContentsRemove(CContainerItem* c, CStaticItem* o) {
    // An object with no previous link is unlinked only if it is the head, so removing one that is
    // already out changes nothing. DeleteContents needs this, because a content it has removed may
    // be removed again by its own DetachFromWorld.
    if (o->worldPrev) {
        o->worldPrev->worldNext = o->worldNext;
    } else if (c->firstContent == o) {
        c->firstContent = o->worldNext;
    }
    if (o->worldNext) {
        o->worldNext->worldPrev = o->worldPrev;
    }
    o->worldNext = o->worldPrev = nullptr;
}

// A null place means the end, and the current head means the front. The object's own links are
// overwritten without being followed, so it must not be in another list.
void ContentsInsertBefore(CContainerItem* c, CStaticItem* before, CStaticItem* o) {
    if (!before || before == c->firstContent) {
        if (!before && c->firstContent) {
            CStaticItem* last = c->firstContent;
            while (last->worldNext) {
                last = last->worldNext;
            }
            last->worldNext = o;
            o->worldPrev = last;
            o->worldNext = nullptr;
            return;
        }
        // An empty container with a null place comes here too, and the object becomes its only
        // content.
        o->worldPrev = nullptr;
        o->worldNext = c->firstContent;
        if (c->firstContent) {
            c->firstContent->worldPrev = o;
        }
        c->firstContent = o;
        return;
    }
    // The place is not the head here, so it has a previous content and worldPrev can be followed.
    o->worldNext = before;
    o->worldPrev = before->worldPrev;
    before->worldPrev->worldNext = o;
    before->worldPrev = o;
}

// The first content before which a new one goes in an ordered container: vendor stock by x,
// 4006 by descending y, a mage spellbook by amount; null: at the end.
CStaticItem* OrderedPlace(CContainerItem* c, const CItem* item) {
    for (CStaticItem* o = c->firstContent; o; o = o->worldNext) {
        // Equality counts, so a new item goes ahead of those with the same key: into stock at x
        // 10, 20 and 30, a new x of 20 lands second, before the old 20. The last case takes
        // whatever is left, so this is asked only for ordered containers.
        if (c->graphic == 11000  ? o->x >= item->x
            : c->graphic == 4006 ? o->y <= item->y
                                 : o->amount >= item->amount)
            return o;
    }
    return nullptr;
}

// The vendor shop window of a vendor that shows its stock (not a sell list), or null.
CShopGump* FindVendorShop(const CItem* vendor) {
    if (!vendor) {
        return nullptr;
    }
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (!g->IsShopGump()) {
            continue;
        }
        auto* shop = static_cast<CShopGump*>(g);
        if (shop->owner == vendor && !shop->sellList && !shop->transactionPending) {
            return shop;
        }
    }
    return nullptr;
}

// Every container window of the container, top-level or the child of one, redraws where the
// item lay.
void RedrawContainerWindows(const CItem* parent, const CItem& item) {
    int32_t w = 0, h = 0;
    if (!GetContainedArtSize(item, w, h)) {
        return;
    }
    // The rectangle includes its last pixel, hence the 1 taken off: an item at x 40 that is 20
    // wide covers 40 to 59.
    const Rect area{item.x, item.y, item.x + w - 1, item.y + h - 1};
    auto redraw = [&](CGump* g) {
        if (g->IsContainerGump() && g->owner == parent) {
            static_cast<CContainerGump*>(g)->DrawContents(area);
        }
    };
    for (CGump* top = GetTopLevelGumps(); top; top = top->nextSibling) {
        redraw(top);
        for (CGump* child = top->firstChild; child; child = child->nextSibling) {
            redraw(child);
        }
    }
}

}  // namespace

// The window of the container learns of its new content: ordered containers keep the item
// inside their area (vendor stock also tells its vendor's shop), a mage spellbook redraws its
// book, and any other container redraws its book, keeps the item inside or, for a board, asks
// the server for the message's summary.
void CItem::TellContainerWindow(CContainerItem* c, bool ordered) {
    CGump* window = IsValidObject(c->containerGump) ? c->containerGump : nullptr;
    // This comes ahead of the window test below because the shop window belongs to the vendor
    // holding the stock, and must hear of the item even when the stock container has no window.
    if (c->graphic == kVendorStockGraphic) {
        for (CGump* g = GetTopLevelGumps(); g;) {
            // The next window is read before the calls, so the walk does not depend on what they
            // do to this one.
            CGump* next = g->nextSibling;
            if (g->IsShopGump() && g->owner == c->container &&
                !static_cast<CShopGump*>(g)->sellList &&
                !static_cast<CShopGump*>(g)->transactionPending) {
                static_cast<CShopGump*>(g)->OnVendorItemChanged(serial);
                static_cast<CShopGump*>(g)->Layout();
            }
            g = next;
        }
    }
    if (!window) {
        return;
    }
    // The flag narrows the choice: in an ordered container, a book window is redrawn only for a
    // mage spellbook, and a container window is clamped only for the others.
    if (window->IsSpellbookGump() && (!ordered || c->IsMagerySpellbook())) {
        static_cast<CSpellbookGump*>(window)->RenderPages();
    } else if (window->IsContainerGump() && (!ordered || !c->IsMagerySpellbook())) {
        static_cast<CContainerGump*>(window)->ClampItemPosition(this);
    } else if (window->IsBulletinBoardGump() && !ordered) {
        std::array<uint8_t, 16> buffer{};
        SendWorldPacket(BuildBulletinBoardRequestPacket(buffer, 4, c->serial, serial));
    }
}

CItem::CItem() {
    LinkDynamic();
}

// The delegated constructor has indexed the item under serial 0, and SetSerial moves it to the
// given one. The increment is narrowed to a signed byte, so it has to lie between -128 and 127.
CItem::CItem(uint32_t s, uint32_t g, int32_t increment) : CItem() {
    SetSerial(s);
    graphicIncrement = static_cast<int8_t>(increment);
    SetGraphic(g);
}

void CItem::LinkDynamic() {
    Dynamic().list.PushFront(this);
    indexedSerial_ = serial;
    IndexObject(this, serial);
}

CItem::~CItem() {
    // The texts go first: they name the object until they are deleted.
    DeleteOverheadTextsOf(this);
    if (multiList) {
        DeleteMultiComponentList(multiList, true);
        multiList = nullptr;
    }
    if (gump && gump->owner == this) {
        gump->owner = nullptr;
    }
    if (secondGump && secondGump->owner == this) {
        secondGump->owner = nullptr;
    }
    ForgetOwner(GetTopLevelGumps(), this);
    // Skipped when a derived destructor or an earlier caller has already detached the item. The
    // derived parts are gone by now, so CItem's own version is the one to run.
    if (!detached) {
        CItem::DetachFromWorld();
    }
    // The index goes before the list, because UnindexObject reads nextDynamic. The key is the
    // indexed serial, which stays right even if serial was written directly.
    UnindexObject(this, indexedSerial_);
    Dynamic().list.Remove(this);
    flagMap.clear();
    ++g_destroyedObjects;
}

uint64_t GetDestroyedObjectCount() {
    return g_destroyedObjects;
}

// The old key is left before the new one is joined, so the counts of both stay exact.
void CItem::SetSerial(uint32_t value) {
    UnindexObject(this, indexedSerial_);
    serial = indexedSerial_ = value;
    IndexObject(this, value);
}

bool CItem::ReleaseWithCell() const {
    return true;
}

bool CItem::CanRelease() const {
    return multiList == nullptr;
}

bool CItem::HasSerial() const {
    return true;
}

// The slots decide, not the container alone: an item whose container is a mobile but which no slot
// holds is not worn. DetachFromWorld has to ask before it clears container, or the answer would be
// false.
bool CItem::IsEquipped() const {
    if (!container || !container->IsMobile()) {
        return false;
    }
    for (CItem* worn : static_cast<const CMobile*>(container)->layers) {
        if (worn == this) {
            return true;
        }
    }
    return false;
}

bool CItem::IsMovable() const {
    return (statusFlags & kStatusFlagMovable) != 0 || GetItemTileData(TileGraphic()).weight <= 90;
}

void CItem::GetScreenAnchor(int32_t& ax, int32_t& ay) const {
    ax = (left + right) / 2;
    ay = (top + bottom) / 2;
}

// The walk ends only if the parent chain has no loop, so nothing may be put inside its own
// contents. A coin in a bag in a pack worn by a mobile gives the mobile.
const CItem* CItem::Outermost() const {
    const CItem* o = this;
    while (o->container) {
        o = o->container;
    }
    return o;
}

// The walk starts at the holder, so an item is not inside itself, and a null ancestor gives false.
bool CItem::IsInside(const CItem* ancestor) const {
    for (const CItem* p = container; p; p = p->container) {
        if (p == ancestor) {
            return true;
        }
    }
    return false;
}

bool CItem::IsFlesh() const {
    return IsFleshGraphic(TileGraphic());
}
bool CItem::IsBlood() const {
    return IsBloodGraphic(TileGraphic());
}
bool CItem::IsRecolourOnlyBlood() const {
    return IsRecolourOnlyBloodGraphic(TileGraphic());
}

// Undoes the item's placing, then updates the windows. In a full teardown the links are still
// undone but the window steps are skipped. The holder is kept in a local because container is
// cleared halfway, while the shop search and the redraw still need it.
void CItem::DetachFromWorld() {
    if (!alive) {
        return;
    }
    const bool notify = !IsFullTeardown();
    CItem* parent = container;
    CShopGump* shop = nullptr;
    if (parent) {
        if (parent->IsMobile()) {
            InvalidateDrawObject(parent);
        }
    } else {
        RemoveFromGrid();
    }
    LeaveWorldLists();
    if (parent) {
        if (parent->IsCorpse()) {
            InvalidateDrawObject(parent);
        }
        if (IsEquipped()) {
            // The slot is found through layer, so layer must keep the value EquipOnMobile gave it
            // for as long as the item is worn.
            static_cast<CMobile*>(parent)->layers[layer] = nullptr;
            if (notify) {
                MarkPaperdollsDirty(parent);
            }
        } else if (parent->IsContainer()) {
            ContentsRemove(static_cast<CContainerItem*>(parent), this);
        }
        container = nullptr;
        if (notify && parent->graphic == kVendorStockGraphic) {
            shop = FindVendorShop(parent->container);
        }
    } else {
        if (personalLight != 0) {
            ChangeWorldLight(-personalLight);
            RedrawForLightChange();
        }
        GetWorldLists().world.Remove(this);
    }
    // Set before any window is closed, and read by the destructors so that they do not detach a
    // second time.
    detached = 1;
    if (!notify) {
        return;
    }
    if (CMahjongGame* game = GetMahjongGame(); game && game->tableSerial == serial) {
        CloseMahjongBoard();
    }
    if (parent) {
        // The item has left the contents by now, so the area is painted without it, while x and y
        // still tell where it lay.
        RedrawContainerWindows(parent, *this);
    }
    if (IsValidObject(shop)) {
        shop->OnVendorItemChanged(serial);
        shop->Layout();
    }
    if (gump) {
        if (gump->IsBBLineGump() && gump->parent && gump->parent->IsBulletinBoardGump()) {
            // The board destroys the line; the slot lets go of it first.
            CGump* line = gump;
            gump = nullptr;
            static_cast<CBulletinBoardGump*>(line->parent)->RemoveLine(line);
        } else if (gump->IsStatusGump()) {
            return;
        }
    }
    if (gump) {
        // The slot is emptied before the delete, so nothing run by the window's destructor can
        // reach the dying window through it.
        CGump* first = gump;
        gump = nullptr;
        delete first;
    }
    // Nothing clears these slots when their window goes first, so each is checked.
    for (CGump** slot : {&secondGump, &fourthGump}) {
        CGump* g = *slot;
        *slot = nullptr;
        if (IsValidObject(g)) {
            delete g;
        }
    }
}

// The low 16 bits of xy are x and the high 16 bits are y: 0x00500028 gives x 40 and y 80. The
// position is stored first because OrderedPlace compares it. The target must be a CContainerItem,
// as the cast assumes.
void CItem::PutIntoContainer(CItem* into, uint32_t xy, int32_t pz) {
    x = static_cast<int16_t>(xy & 0xFFFF);
    y = static_cast<int16_t>(xy >> 16);
    z = static_cast<int16_t>(pz);
    auto* c = static_cast<CContainerItem*>(into);
    const bool ordered =
        c->graphic == kVendorStockGraphic || c->graphic == 4006 || c->IsMagerySpellbook();
    if (ordered) {
        ContentsInsertBefore(c, OrderedPlace(c, this), this);
    } else {
        // Passing the head puts the item in front, so an unordered container lists its newest
        // content first.
        ContentsInsertBefore(c, c->firstContent, this);
    }
    container = into;
    detached = 0;
    TellContainerWindow(c, ordered);
    // A corpse lying in the world is taken out of the grid and put back, so its grid entry is made
    // anew after the change. One that is not in the grid stays out.
    if (c->IsCorpse() && !c->container && c->inGrid) {
        c->RemoveFromGrid();
        c->InsertIntoGrid();
    }
}

// A worn item is reached through layers, not a list, so its world links are simply cleared. It
// must have left its old list before, or its neighbours would still point at it. The slot has to
// be a valid index of layers.
void CItem::EquipOnMobile(CMobile* mobile, int32_t slot) {
    layer = static_cast<uint8_t>(slot);
    mobile->layers[slot] = this;
    container = mobile;
    worldNext = worldPrev = nullptr;
    detached = 0;
    if (slot == 1 || slot == 2) {
        mobile->handHeld = 1;
    }
    if (slot == kLayerMount) {
        mobile->mounted = 1;
        TargetLists::RefreshReticleIfCurrent(mobile->serial);
        if (IsMobile()) {
            static_cast<CMobile*>(this)->StopServerAnimation();
        }
    }
    // Slot 0 holds the item without adding it to the light list or marking the paperdolls.
    if (slot == 0) {
        return;
    }
    AddToLightList(this);
    MarkPaperdollsDirty(mobile);
}

CContainerItem::CContainerItem(uint32_t s, uint32_t g, int32_t increment)
    : CItem(s, g, increment) {}

// Detaches while the container's own members still exist, then frees what it holds. Each slot is
// copied and cleared before its object is destroyed, so calls made on the way find it empty.
CContainerItem::~CContainerItem() {
    if (!detached) {
        CItem::DetachFromWorld();
    }
    if (attached) {
        CStaticItem* a = attached;
        attached = nullptr;
        a->Destroy();
    }
    if (containerGump) {
        CGump* g = containerGump;
        containerGump = nullptr;
        if (g->IsContainerGump()) {
            // The window may be a pane of a trade window, which has to forget it before the delete
            // or it would keep a dangling pointer.
            if (CTradeGump* trade = static_cast<CContainerGump*>(g)->tradeWindow;
                trade && IsValidObject(trade)) {
                trade->ForgetPane(g);
            }
        }
        delete g;
    }
    // The contents go after the window, so their detaching does not redraw it once for each item.
    DeleteContents();
}

bool CContainerItem::IsContainer() const {
    return true;
}

// The graphic decides, not the class, so a CSpellbookItem with another graphic answers false here
// and true to IsSpellbook.
bool CContainerItem::IsMagerySpellbook() const {
    return graphic == 3834 || graphic == 3643;
}

void CContainerItem::DeleteContents() {
    // Each content leaves the list before it goes, so nothing reads the links of a destroyed
    // one, whether or not its own detaching would have unlinked it.
    while (CStaticItem* head = firstContent) {
        ContentsRemove(this, head);
        head->Destroy();
    }
}

// Counts direct contents only, by walking the list: a bag holding five items adds one.
int32_t CContainerItem::CountContents() const {
    int32_t n = 0;
    for (const CStaticItem* o = firstContent; o; o = o->worldNext) {
        ++n;
    }
    return n;
}

CMapItem::CMapItem(uint32_t s, uint32_t g, int32_t increment) : CItem(s, g, increment) {}

CMapItem::~CMapItem() {
    if (!detached) {
        CItem::DetachFromWorld();
    }
    CGump* g = mapGump;
    mapGump = nullptr;
    if (IsValidObject(g)) {
        delete g;
    }
}

bool CMapItem::IsMapItem() const {
    return true;
}

// A course window holds at most this many pins; a server's 51st is not taken.
constexpr size_t kMaxCoursePins = 50;

int32_t CMapItem::EditPins(int32_t action, uint8_t index, uint16_t px, uint16_t py) {
    const size_t count = pins.size();
    switch (action) {
        case 1:
            if (count < kMaxCoursePins) {
                pins.push_back({px, py});
            }
            break;
        case 2:
            // An index equal to the count appends: with three pins, 3 is taken and 4 changes
            // nothing. Pins from the index on move up by one.
            if (index <= count && count < kMaxCoursePins) {
                pins.insert(pins.begin() + index, MapPin{px, py});
            }
            break;
        case 3:
            // A move adds no pin, so it works on a full course too.
            if (index < count) {
                pins[index] = {px, py};
            }
            break;
        case 4:
            // Later pins close the gap, so their indices drop by one.
            if (index < count) {
                pins.erase(pins.begin() + index);
            }
            break;
        case 5:
            pins.clear();
            return 0;
        default:
            break;
    }
    return static_cast<int32_t>(pins.size());
}

CCorpse::CCorpse(uint32_t s, uint32_t g) : CContainerItem(s, g, 0) {
    direction = 0;
}

uint32_t CCorpse::GetTileFlags() const {
    return 0;
}
bool CCorpse::IsCorpse() const {
    return true;
}
int32_t CCorpse::GetHeight() const {
    return 6;
}

// Layers 0 to 29 are valid; another index gives 0, the same answer as a layer that was never set.
uint32_t CCorpse::GetLayerSerial(int32_t layerIndex) const {
    return layerIndex >= 0 && layerIndex < kLayerCount ? layerSerials_[layerIndex] : 0;
}

// Only the serial is kept, so destroying the item leaves no dangling pointer here. A layer outside
// the range is ignored.
void CCorpse::SetLayerSerial(int32_t layerIndex, uint32_t itemSerial) {
    if (layerIndex >= 0 && layerIndex < kLayerCount) {
        layerSerials_[layerIndex] = itemSerial;
    }
}

CSpellbookItem::CSpellbookItem(uint32_t s, uint32_t g, int32_t increment)
    : CContainerItem(s, g, increment) {}

bool CSpellbookItem::IsSpellbook() const {
    return true;
}

bool GetContainedArtSize(const CStaticItem& item, int32_t& width, int32_t& height) {
    width = height = 0;
    const uint32_t g = item.graphic;
    if (g >= kBoardPieceFirst && g <= kBoardPieceLast) {
        // The pieces map to gumps 13700 - 11369 = 2331 up to 13729 - 11369 = 2360.
        GetGumpSize(g - kBoardPieceGumpOffset, width, height);
    } else {
        int w = 0, h = 0;
        GetStaticArtSize(item.GetItemArt(), w, h);
        width = w;
        height = h;
    }
    return width > 0 && height > 0;
}

// The item lives in a pool slot, so it has to go back through ReleasePooled and not through a
// plain delete.
CItem* CreateItem(uint32_t s, uint32_t g, int32_t increment) {
    return TakePooledItem(s, g, increment);
}

CItem* GetWorldObjectList() {
    return Dynamic().list.head;
}

CItem* FindObjectBySerial(uint32_t s) {
    if (g_Player && g_Player->serial == s) {
        return g_Player;
    }
    const DynamicObjects& d = Dynamic();
    auto it = d.index.find(s);
    if (it == d.index.end()) {
        return nullptr;
    }
    if (it->second.first->serial == s) {
        return it->second.first;
    }
    // A serial written past SetSerial: the list itself answers.
    for (CItem* o = d.list.head; o; o = o->nextDynamic) {
        if (o->serial == s) {
            return o;
        }
    }
    return nullptr;
}
