// Least forms of the character windows' services that are not built yet.
#include "windows/character/item_props.h"

namespace {
int32_t g_itemPropsMode = 2;
}  // namespace

// No property display exists yet: the mode is only remembered.
void ItemProps::SetMode(int32_t mode, bool) {
    g_itemPropsMode = (mode < 0 || mode > 3) ? 0 : mode;
}

int32_t ItemProps::GetMode() {
    return g_itemPropsMode;
}

#include "gfx/world/world_view.h"
#include "gump/core/container_tables.h"
#include "windows/character/container_gump.h"
#include "windows/character/menu_bar_gump.h"
#include "windows/character/options_gump.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/books/spellbook_gump.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "world/objects/item.h"

// The windows exist with their place, size and owner but show nothing yet.
namespace {
CMenuBarGump* g_menuBar = nullptr;
COptionsGump* g_options = nullptr;
}  // namespace

void ItemProps::Hide() {}
void ItemProps::Update() {}
void ItemProps::OnHover(uint32_t, int32_t, int32_t) {}
void ItemProps::RefreshIfShown(uint32_t) {}

CContainerGump::CContainerGump(int32_t x, int32_t y, CGump* parent, CItem* owner, int32_t frames,
                               int32_t width, int32_t height, int32_t id, int32_t)
    : CGump(x, y, parent, owner, frames, width, height), gumpId(id) {
    debugName = "container gump";
    if (owner && owner->IsContainer()) {
        static_cast<CContainerItem*>(owner)->containerGump = this;
    }
}
CItem* CContainerGump::ItemAt(int32_t, int32_t) {
    return nullptr;
}
// Nothing is drawn of the contents yet: the area waits for the drawing that is not built.
void CContainerGump::DrawContents(const Rect& area) {
    if (area.IsEmpty()) {
        return;
    }
    redrawArea = redrawArea.IsEmpty() ? area : UnionRects(redrawArea, area);
}
void CContainerGump::ClampItemPosition(CItem* item) {
    int32_t w = 0, h = 0;
    if (!item || !GetContainedArtSize(*item, w, h)) {
        return;
    }
    const Rect area = ContainerItemArea(gumpId);
    int32_t px = item->x, py = item->y;
    if (px <= area.left) {
        px = area.left + 1;
    }
    if (px + w >= area.right) {
        px = area.right - w - 1;
    }
    if (py <= area.top) {
        py = area.top + 1;
    }
    if (py + h >= area.bottom) {
        py = area.bottom - h - 1;
    }
    item->x = static_cast<int16_t>(px);
    item->y = static_cast<int16_t>(py);
    InvalidateDrawObject(item);
    DrawContents(Rect{px, py, px + w, py + h});
}

COptionsGump::COptionsGump() {
    debugName = "options gump";
    g_options = this;
}
COptionsGump::~COptionsGump() {
    if (g_options == this) {
        g_options = nullptr;
    }
}
COptionsGump* OpenOptionsGump() {
    return new COptionsGump();
}
COptionsGump* GetOptionsGump() {
    return g_options;
}
// The options window has no colour items yet: a picked hue goes nowhere.
void OnOptionHuePicked(int32_t) {}
bool IsMacroKeyCaptureField(const CGump*) {
    return false;
}
void StoreMacroCaptureKey(CGump*, uint32_t, uint32_t) {}

CMenuBarGump::CMenuBarGump() {
    debugName = "menubar gump";
    g_menuBar = this;
}
CMenuBarGump::~CMenuBarGump() {
    if (g_menuBar == this) {
        g_menuBar = nullptr;
    }
}
CMenuBarGump* GetMenuBarGump() {
    return g_menuBar;
}

#include <algorithm>
#include <array>

#include "gump/drag/drag_gump.h"
#include "gump/drag_gump.h"
#include "net/transport/packet_builders.h"
#include "world/objects/object_actions.h"
#include "world/objects/world_packets.h"

// Container windows show no contents yet, so no item lies under a point to drop onto, and no
// trade window owns one: the held item goes into the window's container, its picture centred on
// the point inside the item area.
bool CContainerGump::DropDraggedItem(int32_t px, int32_t py) {
    if (!owner) {
        return false;
    }
    const CDragGump* drag = GetDragGump();
    const int32_t w = drag ? drag->width : 0, h = drag ? drag->height : 0;
    const Rect area = ContainerItemArea(ContainerGumpForGraphic(owner->graphic));
    px -= w / 2;
    py -= h / 2;
    if (px + w > area.right) {
        px = area.right - w;
    }
    if (py + h > area.bottom) {
        py = area.bottom - h;
    }
    px = std::max(px, area.left);
    py = std::max(py, area.top);
    std::array<uint8_t, 16> buffer{};
    SendWorldPacket(BuildDropPacket(buffer, GetHeldItem().serial, static_cast<uint16_t>(px),
                                    static_cast<uint16_t>(py), 0, owner->serial));
    return true;
}


// The menu bar does not draw its help alert yet: the alert is only remembered.
namespace {
bool g_helpAlert = false;
}  // namespace
void SetMenuBarHelpAlert(bool on) {
    g_helpAlert = on;
}
bool IsMenuBarHelpAlertRaised() {
    return g_helpAlert;
}
