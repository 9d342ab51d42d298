/*
 * Shows the display mode as a picture chosen once, at construction, and turns a double click into
 * a mode change. The icon and its property window point at each other, so the destructor has to
 * clear the window's side.
 */
#include "windows/character/icons/item_properties_icon_gump.h"

#include "gfx/draw/gump_art.h"
#include "gump/core/gump_system.h"
#include "windows/character/items/item_prop_gump.h"
#include "windows/character/items/item_props.h"
#include "world/view/property_list.h"

CItemPropertiesIconGump::CItemPropertiesIconGump(int32_t px, int32_t py, CItemPropGump* owner)
    : CIconGump(px, py), window(owner) {
    debugName = "ItemPropertiesIcon gump";
    const int32_t art = ItemProps::GetMode() == ItemProps::kModeFollowMouse ? 225 : 236;
    GetGumpSize(static_cast<uint32_t>(art), width, height);
    // Rounds the width up to a multiple of 8: 44 becomes 48, and 48 stays.
    stride = (width + 7) & ~7;
    frames.assign(1, {});
    AllocateFrame(0, width, height);
    DrawPicture(art, false);
    Link(nullptr);
    visible = ArePropertyListsEnabled() ? 1 : 0;
}

CItemPropertiesIconGump::~CItemPropertiesIconGump() {
    // A window that already points at another icon keeps it.
    if (window && window->icon == this) {
        window->icon = nullptr;
    }
}

bool CItemPropertiesIconGump::HitTest(int32_t px, int32_t py) {
    return visible && CIconGump::HitTest(px, py);
}

void CItemPropertiesIconGump::OnRButtonUp(int32_t, int32_t) {
    // Unlike the base class, a right release does not close this icon.
    SetCapturedGump(nullptr);
}

void CItemPropertiesIconGump::Activate(int32_t, int32_t) {
    // From mode 3 this asks for 4, which counts as 0, so the cycle wraps.
    ItemProps::SetMode(ItemProps::GetMode() + 1, true);
}
