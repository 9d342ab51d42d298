/*
 * Carries a world object from creation through placement to release, and answers questions about
 * its graphic, hue, height and distance. Placement links it into the world list and the grid, then
 * into the animated, foliage and light lists as its tile data asks; detaching undoes all of that,
 * and the detached flag tells which state holds. A move is a detach followed by a new placement.
 * The virtual tests here give the answers of a plain static, which has no serial.
 */
#include "world/objects/static_item.h"

#include <cstdlib>

#include "app/data/def_remap.h"
#include "app/settings/settings.h"
#include "gfx/draw/art.h"
#include "gfx/world/lighting.h"
#include "gfx/world/seasons.h"
#include "gfx/world/world_view.h"
#include "windows/world/maps/radar_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/actions/spells.h"
#include "world/houses/multi_components.h"
#include "world/objects/item_pools.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_lists.h"

namespace {

bool InRange(uint32_t v, uint32_t lo, uint32_t hi) {
    return v >= lo && v <= hi;
}

// Graphics 1 and 15935..16108 stay drawn when tree canopies are hidden.
bool KeepsCanopy(uint32_t graphic) {
    return graphic == 1 || InRange(graphic, 15935, 16108);
}

}  // namespace

CStaticItem::~CStaticItem() {
    // The texts go while the object is still whole. The world links are undone next unless an
    // earlier detach already did so, since list neighbours would otherwise keep pointers to freed
    // memory.
    DeleteOverheadTextsOf(this);
    if (!detached) {
        CStaticItem::DetachFromWorld();
    }
    RemoveRangedComponent(this);
}

void CStaticItem::Destroy() {
    // A pooled object lies inside a larger block and must go back to its pool; plain delete is
    // valid just for one allocated by itself. Either way the pointer is dead afterwards.
    if (poolKind != 0) {
        ReleasePooled(this);
    } else {
        delete this;
    }
}

bool CStaticItem::IsGameObject() const {
    return true;
}
bool CStaticItem::ReleaseWithCell() const {
    return false;
}

uint32_t CStaticItem::TileGraphic() const {
    // The sum wraps to 16 bits, so a negative increment gives a valid number: graphic 100 with
    // increment -1 is 99.
    return static_cast<uint32_t>(graphic + graphicIncrement) & 0xFFFF;
}

uint32_t CStaticItem::GetTileFlags() const {
    return GetItemTileFlags(TileGraphic());
}

int32_t CStaticItem::GetSurfaceZ() const {
    const int32_t height = GetHeight();
    // A bridge tile counts half its height, rounded down: at z 10 with height 5 its surface is 12,
    // where another tile's is 15.
    return z + ((GetTileFlags() & kTileFlagBridge) ? height / 2 : height);
}

void CStaticItem::LeaveWorldLists() {
    WorldLists& lists = GetWorldLists();
    // Removing a non-member does nothing, so the animated and foliage lists need no test. The
    // light list has a flag because the light must be redrawn only if the object was really
    // listed.
    lists.animated.Remove(this);
    if (onLightList) {
        lists.light.Remove(this);
        onLightList = 0;
        InvalidateObjectLight(this);
    }
    lists.foliage.Remove(this);
}

void CStaticItem::DetachFromWorld() {
    RemoveFromGrid();
    LeaveWorldLists();
    GetWorldLists().world.Remove(this);
    detached = 1;
}

void CStaticItem::PlaceInWorld(uint32_t xy, int32_t pz) {
    WorldLists& lists = GetWorldLists();
    // PushBack doesn't check for membership, so the object must be off the world list; MoveTo
    // ensures this by detaching first.
    lists.world.PushBack(this);
    // x is the low half and y the high half, each taken as signed. They are set before
    // InsertIntoGrid, because the cell follows from the position.
    x = static_cast<int16_t>(xy & 0xFFFF);
    y = static_cast<int16_t>(xy >> 16);
    z = static_cast<int16_t>(pz);
    detached = 0;
    InsertIntoGrid();
    // Uses the base graphic, without the animation increment, so the current frame doesn't decide
    // whether the object is animated.
    if (GetItemTileFlags(graphic) & kTileFlagAnimated) {
        lists.animated.PushFront(this);
    }
    if (GetTileFlags() & kTileFlagFoliage) {
        lists.foliage.PushFront(this);
        const int32_t season = GetEffectiveSeason();
        if ((season == 3 || season == 4) && !g_TreeCanopies && !KeepsCanopy(graphic)) {
            // Hidden foliage leaves the grid but stays on the world and foliage lists, so it can
            // still be found there.
            RemoveFromGrid();
        }
    }
    AddToLightList(this);
    if (IsPlayer()) {
        const int32_t light = static_cast<const CItem*>(this)->personalLight;
        // The player's own light is added to the world level on each placement, and the views are
        // redrawn only if it isn't 0.
        if (light != 0) {
            ChangeWorldLight(light);
            RedrawForLightChange();
        }
    }
}

void CStaticItem::MoveTo(uint32_t xy, int32_t pz) {
    if (!detached) {
        DetachFromWorld();
    }
    PlaceInWorld(xy, pz);
}

bool CStaticItem::IsInRange(int32_t range, int32_t x0, int32_t y0) const {
    // The player is in range of any point, whatever the arguments.
    if (IsPlayer()) {
        return true;
    }
    int32_t px = x, py = y;
    if (HasSerial()) {
        const auto* item = static_cast<const CItem*>(this);
        if (item->multiList) {
            // A multi is measured from its centre, so its radius widens the range: range 18 with
            // radius 7 accepts a centre 25 tiles away.
            range += GetMultiRadius(item->multiList);
        }
        const CItem* outer = item->Outermost();
        px = outer->x;
        py = outer->y;
        if (outer->IsMobile()) {
            const auto* mobile = static_cast<const CMobile*>(outer);
            // A walking mobile is measured at the end of its queued steps rather than where it is
            // drawn now.
            if (mobile->queuedSteps > 0) {
                const MobileStep last = mobile->LastQueuedPosition();
                px = last.x;
                py = last.y;
            }
        }
    }
    // Both axes are tested separately, so the area is a square with its edge included: at range 3,
    // the offset (3, 3) is inside.
    return std::abs(px - x0) <= range && std::abs(py - y0) <= range;
}

bool CStaticItem::IsCorpse() const {
    return false;
}
bool CStaticItem::IsEquipped() const {
    return false;
}
bool CStaticItem::IsMovable() const {
    return false;
}
bool CStaticItem::IsSpellbook() const {
    return false;
}
bool CStaticItem::IsMapItem() const {
    return false;
}
bool CStaticItem::IsMagerySpellbook() const {
    return false;
}
bool CStaticItem::IsRangedComponent() const {
    return (marks & 1) != 0;
}
bool CStaticItem::IsPlacementPreview() const {
    return false;
}
void CStaticItem::MarkRangedComponent() {
    marks |= 1;
}
int32_t CStaticItem::GetHeight() const {
    return GetItemTileData(TileGraphic()).height;
}
uint16_t CStaticItem::GetTileValue16() const {
    return GetItemTileData(TileGraphic()).value16;
}
bool CStaticItem::HasSerial() const {
    return false;
}

bool CStaticItem::IsCoin() const {
    return IsCoinGraphic(graphic);
}

bool CStaticItem::IsDrawnAsPile() const {
    // Coins are left out because GetItemArtId shows their amount through separate art.
    return (GetTileFlags() & kTileFlagStackable) && !IsCoin() && amount > 1;
}

int32_t CStaticItem::GetItemArtId() const {
    // -1 means no art, which GetItemArt turns into an empty span.
    if (displayGraphic > 0x4000) {
        return -1;
    }
    if (IsCoin()) {
        // One coin, two to five, and more use three consecutive pictures: 3821 with amount 3 gives
        // 3821 + 16384 + 1 = 20206. The graphic increment isn't applied to coins.
        const int32_t step = amount < 2 ? 0 : (amount <= 5 ? 1 : 2);
        return displayGraphic + 0x4000 + step;
    }
    return displayGraphic + graphicIncrement + 0x4000;
}

std::span<const uint8_t> CStaticItem::GetItemArt() const {
    const int32_t id = GetItemArtId();
    return id < 0 ? std::span<const uint8_t>{} : GetArtPixels(static_cast<uint32_t>(id));
}

void CStaticItem::SetGraphic(uint32_t value) {
    // Keeps 14 bits. A remap changes displayGraphic alone, so tile flags and height still come
    // from the original graphic while the art is the replacement's.
    graphic = static_cast<uint16_t>(value & 0x3FFF);
    const CArtDefRemapTable& art = GetDefRemapSet().art;
    const uint32_t id = graphic + 0x4000u;
    displayGraphic = art.Contains(id) ? static_cast<uint16_t>(art.Lookup(id, 0) & 0x3FFF) : graphic;
}

void CStaticItem::SetHue(uint16_t value) {
    hue = value;
    drawHue = NormalizeHue(value);
    // A hue of 0 lets the art remap supply the drawn colour. The hue field itself stays 0, and an
    // explicit hue wins over the remap.
    if (value == 0) {
        if (const CDefRemapEntry* entry = GetDefRemapSet().art.FindEntry(graphic + 0x4000u)) {
            drawHue = static_cast<uint16_t>(entry->hue);
        }
    }
}

CStaticItem* CreateStaticItem(uint32_t value) {
    CStaticItem* object = TakePooledStatic();
    // The season's substitute is chosen before the tile data is read, so amount and default hue
    // belong to the graphic really used.
    const uint32_t g = GetSeasonStaticGraphic(value) & 0x3FFF;
    const ItemTileData& tile = GetItemTileData(g);
    // The position stays (-1, -1) until PlaceInWorld sets it; the new object is on no list that
    // PlaceInWorld fills.
    object->x = object->y = -1;
    object->SetGraphic(g);
    object->amount = tile.amount;
    object->hue = tile.defaultHue;
    object->drawHue = tile.defaultHue;
    // Goes through SetHue just for 0, to pick up a remap hue; a non-zero default is used as it
    // stands.
    if (tile.defaultHue == 0) {
        object->SetHue(0);
    }
    return object;
}

uint16_t NormalizeHue(uint16_t value) {
    // The low 14 bits are the hue number and the top two are flags. 2999 passes unchanged, 3000
    // becomes 1 and 0x8BB8 becomes 0x8001; with number 0 the top bit alone survives, so 0x4000
    // becomes 0.
    const uint16_t h = value & 0x3FFF;
    if (h == 0) {
        return value & 0x8000;
    }
    if (h >= 3000) {
        return static_cast<uint16_t>((value & 0xC000) | 1);
    }
    return value;
}

bool IsFleshGraphic(uint32_t g) {
    return g == 6941 || g == 6942 || InRange(g, 7389, 7408) || InRange(g, 7583, 7588) ||
           InRange(g, 7597, 7602);
}

namespace {
// The blood ranges both blood tests share.
bool IsCommonBlood(uint32_t g) {
    return g == 3616 || g == 3618 || g == 3619 || InRange(g, 4379, 4385) ||
           InRange(g, 4622, 4630) || InRange(g, 4677, 4685) || InRange(g, 4702, 4705) ||
           InRange(g, 4719, 4722) || InRange(g, 4728, 4731);
}
}  // namespace

bool IsBloodGraphic(uint32_t g) {
    return IsCommonBlood(g) || InRange(g, 4650, 4656) || g == 5701 || InRange(g, 7367, 7388) ||
           InRange(g, 7409, 7442) || InRange(g, 7570, 7582);
}

bool IsRecolourOnlyBloodGraphic(uint32_t g) {
    // Narrower than IsBloodGraphic, which takes 7570 to 7582: 7572 passes there but not here.
    return IsCommonBlood(g) || InRange(g, 7575, 7582);
}

bool IsSpellScrollGraphic(uint32_t g) {
    return InRange(g, 3827, 3833) || InRange(g, 7981, 8050) || InRange(g, 8800, 8828) ||
           InRange(g, 11601, 11616);
}

bool IsCoinGraphic(uint32_t g) {
    return g == 654 || g == 3821 || g == 3824;
}

bool IsContainerGraphic(uint32_t g) {
    return (GetItemTileFlags(g) & kTileFlagContainer) != 0;
}

bool IsMapGraphic(uint32_t g) {
    return (GetItemTileFlags(g) & kTileFlagMap) != 0;
}

bool IsSpellbookGraphic(uint32_t g) {
    return GetSpellbookKind(g) != 0;
}

int32_t GetItemAnimId(const CStaticItem* object) {
    return object ? GetItemAnimId(object->graphic) : -1;
}

void ChangeWorldLight(int32_t delta) {
    const int32_t level = GetWorldLightLevel() + delta;
    // The result is clamped to 0..31, so level 30 with delta 5 gives 31.
    SetWorldLightLevel(level < 0 ? 0 : (level > 31 ? 31 : level));
}

void RedrawForLightChange() {
    // The radar is rebuilt only if it is open; the world view is redrawn in either case.
    if (CRadarGump* radar = GetRadarGump()) {
        radar->Rebuild();
    }
    InvalidateWholeView();
}
