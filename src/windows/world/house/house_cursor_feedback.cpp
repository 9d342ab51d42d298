// The designer's cursor feedback: the components a placement would replace or the erase tool
// would remove in highlight hues, the virtual floor tile under the cursor, and the preview's hue.
#include <algorithm>

#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "windows/world/house/house_designer.h"
#include "windows/world/house/house_designer_state.h"
#include "windows/world/house/house_pieces.h"
#include "world/houses/multi_components.h"
#include "world/houses/multi_placement.h"
#include "world/objects/item.h"
#include "world/view/world_view_gump.h"

namespace {

HouseDesignEntry WorldEntry(const CStaticItem& c, int32_t hue) {
    return {c.graphic, static_cast<uint16_t>(hue), c.x, c.y, c.z};
}

// Finds a component's highlight by place and graphic, since the entries hold no pointer to the
// component.
std::vector<HouseDesignEntry>::iterator EntryOf(const CStaticItem& c) {
    auto& list = DesignerState().highlights;
    return std::find_if(list.begin(), list.end(), [&](const HouseDesignEntry& e) {
        return e.x == c.x && e.y == c.y && e.z == c.z && e.graphic == c.graphic;
    });
}

// Gives the component an entry of the hue (or changes its entry) and redraws it on a change.
void Mark(const CStaticItem& c, int32_t hue) {
    // An entry that already has the hue returns without a redraw, so marking the same component
    // again as the cursor moves costs only the search.
    auto it = EntryOf(c);
    if (it == DesignerState().highlights.end()) {
        DesignerState().highlights.push_back(WorldEntry(c, hue));
    } else if (it->hue != hue) {
        it->hue = static_cast<uint16_t>(hue);
    } else {
        return;
    }
    RedrawComponent(WorldEntry(c, hue));
}

void Unmark(const CStaticItem& c) {
    auto it = EntryOf(c);
    if (it != DesignerState().highlights.end()) {
        // Copied because erase invalidates the iterator, while the redraw still needs the place
        // and graphic.
        const HouseDesignEntry gone = *it;
        DesignerState().highlights.erase(it);
        RedrawComponent(gone);
    }
}

void RestoreHoveredItem() {
    HouseDesignerState& s = DesignerState();
    // savedHue means something only while hoveredItem is set; clearing the pointer keeps the hue
    // from being restored twice.
    if (s.hoveredItem) {
        s.hoveredItem->SetHue(static_cast<uint16_t>(s.savedHue));
        InvalidateDrawObject(s.hoveredItem);
        s.hoveredItem = nullptr;
    }
}

// The virtual floor tile at the cell and z becomes the hovered one.
void HighlightDesignItemAt(int32_t x, int32_t y, int32_t z) {
    HouseDesignerState& s = DesignerState();
    const auto it = std::find_if(s.designItems.begin(), s.designItems.end(), [&](auto* item) {
        return item->x == x && item->y == y && item->z == z;
    });
    CHouseDesignItem* item = it == s.designItems.end() ? nullptr : *it;
    if (item == s.hoveredItem) {
        return;
    }
    // The old tile gets its hue back before savedHue is overwritten below; otherwise its own hue
    // would be lost. This also runs when no tile is at the new place.
    RestoreHoveredItem();
    if (item) {
        s.savedHue = item->hue;
        item->SetHue(kHighlightReplace);
        InvalidateDrawObject(item);
        s.hoveredItem = item;
    }
}

// Marks what a placement at the cursor's cell would replace, and unmarks every other component of
// the house. The house must have its multiList.
void HighlightPieceTargets(CItem* house, bool force) {
    HouseDesignerState& s = DesignerState();
    int32_t x = 0, y = 0;
    // The pass over all components runs only when the cursor enters another cell, or when forced.
    if (!CursorCell(x, y) || ((x == s.lastCellX && y == s.lastCellY) && !force)) {
        return;
    }
    s.lastCellX = x;
    s.lastCellY = y;
    const int32_t floor = CHouseDesigner::GetCurrentFloor();
    int32_t low = 0, high = 0;
    CHouseDesigner::GetFloorZRange(low, high, s.tool == 4 && floor <= 1 ? 0 : -1);
    int32_t sminX = 0, sminY = 0, smaxX = 0, smaxY = 0;
    bool staircase = false;
    if (s.tool == 3) {
        // Tool 3 places a whole staircase, so its range reaches 20 higher: a top of 27 becomes 47.
        high += 20;
        // Without a selected staircase or its bounds this stays false, so no component is a target
        // and old marks are removed.
        staircase = s.selectedGraphic > 0 &&
                    CHouseDesigner::GetMultiBounds(static_cast<uint32_t>(s.selectedGraphic), true,
                                                   sminX, sminY, smaxX, smaxY);
    }
    // The check for a negative selection comes before the cast, which would turn -1 into a huge
    // graphic number.
    const bool flatSelection =
        s.selectedGraphic >= 0 && !IsTallHousePiece(static_cast<uint32_t>(s.selectedGraphic));
    bool marked = false;
    for (const MultiComponentNode& node : house->multiList->nodes) {
        const CStaticItem* c = node.object;
        if (!c) {
            continue;
        }
        // A selected piece that is not tall marks no component. Old marks go, and the virtual
        // floor tile below is highlighted instead.
        if (flatSelection && s.tool != 3) {
            Unmark(*c);
            continue;
        }
        bool target = false;
        if (s.tool == 3) {
            // The bounds are relative to the cursor's cell: from -1 to 1 with the cursor at x 10
            // covers x 9 to 11.
            target = staircase && c->x >= x + sminX && c->x <= x + smaxX && c->y >= y + sminY &&
                     c->y <= y + smaxY && InShiftedRange(c->z, c->graphic, low, high);
        } else {
            // Single pieces look at the cursor's cell only, and a component that already has the
            // selected graphic is not a target.
            target = c->x == x && c->y == y && InShiftedRange(c->z, c->graphic, low, high) &&
                     c->graphic != s.selectedGraphic;
        }
        if (!target) {
            Unmark(*c);
            continue;
        }
        marked = true;
        // Must be read before Mark, which adds the entry. With tool 3 a tall component gets the
        // replace hue when first marked and the erase hue once it has an entry.
        const bool exists = EntryOf(*c) != s.highlights.end();
        Mark(*c, s.tool == 3 && exists && IsTallHousePiece(c->TileGraphic()) ? kHighlightErase
                                                                             : kHighlightReplace);
    }
    // Either components or a virtual floor tile are highlighted, not both: a marked component
    // gives the hovered tile its own hue back.
    if (marked) {
        RestoreHoveredItem();
    } else {
        HighlightDesignItemAt(x, y, FloorLowZ());
    }
    if (CMultiPlacement* preview = GetMultiPlacement()) {
        // Hue 0 where the piece may be placed, the erase hue where it may not.
        preview->SetHue(CHouseDesigner::CanPlaceAt(x, y) ? 0 : kHighlightErase);
    }
}

void HighlightEraseTarget(CItem* house, bool force) {
    HouseDesignerState& s = DesignerState();
    CGump* view = GetWorldViewGump();
    int32_t mx = 0, my = 0;
    GetMousePosition(mx, my);
    // The pick below uses coordinates local to the world view.
    if (view) {
        view->ScreenToLocal(mx, my);
    }
    const CDrawObject* object = PickWorldObject(mx, my);
    // Nothing is searched again while the same object stays under the cursor, unless forced.
    if (object == s.lastPicked && !force) {
        return;
    }
    s.lastPicked = object;
    if (!object) {
        return;
    }
    int32_t low = 0, high = 0;
    GetEraseRange(low, high);
    for (const MultiComponentNode& node : house->multiList->nodes) {
        const CStaticItem* c = node.object;
        if (!c) {
            continue;
        }
        // At most the picked component is marked, and only within the erase range. An object that
        // is not part of the house matches no component, so all marks go.
        if (c != object) {
            Unmark(*c);
        } else if (InShiftedRange(c->z, c->graphic, low, high)) {
            Mark(*c, kHighlightErase);
        }
    }
}

}  // namespace

// Picks the feedback by tool: mode 1 marks what would be erased; 0, 2, 3 and 4 mark what a
// placement would replace. Other modes change nothing. With force the highlights are worked out
// again even if the cursor is still on the same cell or object.
void CHouseDesigner::UpdatePreviewAtCursor(bool force) {
    CItem* house = DesignedHouse();
    if (!house) {
        return;
    }
    switch (GetToolMode()) {
        case 1:
            HighlightEraseTarget(house, force);
            break;
        case 0:
        case 2:
        case 3:
        case 4:
            HighlightPieceTargets(house, force);
            break;
        default:
            break;
    }
}
