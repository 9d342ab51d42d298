// What the world view's clicks do: deliver to the target cursor, follow, look, ask for the
// context menu, make the current target, pull a status bar or lift an item, walk by the
// pathfinder.
#include <cmath>
#include <cstdlib>

#include "app/settings/settings.h"
#include "gfx/world/anim_frames.h"
#include "gfx/world/world_grid.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "gump/core/input_routing.h"
#include "net/handlers/target_cursor.h"
#include "net/login/login_flow.h"
#include "net/transport/connections.h"
#include "platform/input_state.h"
#include "windows/character/bars/status_gump.h"
#include "windows/world/party/party_gump.h"
#include "world/movement/pathfinder.h"
#include "world/movement/walking.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/view/context_menu.h"
#include "world/view/criminal_warning.h"
#include "world/view/target_lists.h"
#include "world/view/target_reticle.h"
#include "world/view/world_view_gump.h"

namespace {

constexpr int32_t kPathBudget = 500;
constexpr int32_t kLoginFlagContextMenus = 3;

// A notice over the player beside its other texts.
void SayOverPlayer(const char* text) {
    if (g_Player) {
        g_Player->ShowOverheadText(text, 0, 3, nullptr, false);
    }
}

CItem* DynamicAt(int32_t px, int32_t py) {
    CStaticItem* s = ObjectAtScreenPoint(px, py, 0);
    return s && s->HasSerial() ? static_cast<CItem*>(s) : nullptr;
}

bool ContextMenusEnabled() {
    return TestLoginFlag(kLoginFlagContextMenus) || IsEditingMode();
}

void ToggleFollow(CMobile* mobile) {
    if (mobile == g_Player) {
        SayOverPlayer(g_Player->following ? "Stopped following." : "Not following.");
        g_Player->following = 0;
        CancelPath();
        return;
    }
    SayOverPlayer("Now following.");
    g_Player->following = 1;
    g_Player->followedSerial = mobile->serial;
    g_Player->followOffsetX = g_Player->x - mobile->x;
    g_Player->followOffsetY = g_Player->y - mobile->y;
}

// A follower of the player with a mountable body near a player on foot is mounted, not
// targeted; nor is the player himself while riding.
bool KeepsTargetOnDoubleClick(CMobile* mobile) {
    if (mobile == g_Player) {
        return !g_Player->IsMounted();
    }
    const bool mountNear = TargetLists::IsFollower(mobile) && IsMountableBody(mobile->graphic) &&
                           TargetLists::DistanceToPlayer(mobile) <= 2 && !g_Player->IsMounted();
    return !mountNear;
}

}  // namespace

void CWorldViewGump::OnSingleClick(int32_t px, int32_t py) {
    SetLastWorldClickPoint(px, py);
    if (IsTargeting()) {
        CDrawObject* object = FindObjectBySerial(GetCursorHoverObject());
        if (!object) {
            object = PickWorldObject(px, py, GetTargetKind() == 1, false);
        }
        ApplyTargetToObject(object);
        return;
    }
    CStaticItem* under = ObjectAtScreenPoint(px, py, 0);
    if (!under) {
        return;
    }
    const bool alt = platform::IsKeyDown(platform::kVkMenu);
    const bool ctrl = platform::IsKeyDown(platform::kVkControl);
    if (alt && !ctrl && under->IsMobile() && g_Player) {
        ToggleFollow(static_cast<CMobile*>(under));
        return;
    }
    if (!under->HasSerial()) {
        ShowStaticItemName(under);
        return;
    }
    auto* object = static_cast<CItem*>(under);
    if (WasShiftHeldAtRelease() == (g_ShiftForContext != 0) && ContextMenusEnabled()) {
        RequestContextMenu(object->serial);
    }
    SingleClickObject(object);
}

void CWorldViewGump::OnDoubleClick(int32_t px, int32_t py) {
    CItem* object = DynamicAt(px, py);
    if (object && object->IsMobile() && !IsTargeting() && !g_CurrentStatusGump && g_Player) {
        auto* mobile = static_cast<CMobile*>(object);
        if (KeepsTargetOnDoubleClick(mobile)) {
            TargetLists::SetCurrent(mobile);
        }
    }
    UseObject(object);
}

void CWorldViewGump::OpenStatusBarByDrag(CItem* object) {
    const bool dead = g_Player && g_Player->IsDead();
    if (!object || (dead && !CPartyTable::IsMember(object->serial))) {
        dragging = false;
        clickState = 0;
        return;
    }
    if (object->IsMobile()) {
        CGump* bar = FindGumpForOwner(object, false, false, GetTopLevelGumps(), true);
        if (!bar) {
            bar = new CStatusGump(object, true);
            bar->Link(nullptr);
        }
        if (std::string_view(bar->GetDebugName()) != "status gump") {
            return;
        }
        auto* status = static_cast<CStatusGump*>(bar);
        status->MoveToPartySlot();
        status->ClampToScreen();
        status->dragAnchorX = status->width / 2;
        status->dragAnchorY = status->height / 2;
        SetCapturedGump(status);
        RequestMobileStatus(object->serial);
        // The bar has the pointer and gets the release: the view's press is over, so that its
        // next press begins a click of its own.
        leftDown = false;
        dragging = false;
        handled = false;
        clickState = 0;
        return;
    }
    if (!GetHeldItem().held && object->IsMovable()) {
        PickUpObject(object, 0);
    }
    dragging = false;
    clickState = 0;
}

void CWorldViewGump::PathfindToCursor(int32_t px, int32_t py) {
    if (!g_AllowPathfind || GetWalkQueue().blocked) {
        return;
    }
    // Open ground is a goal as much as what stands on it.
    CDrawObject* goal = PickWorldObject(px, py, false, false);
    if (!goal) {
        return;
    }
    const PredictedPosition from = GetPredictedPosition();
    const bool found =
        StartPath(from.x, from.y, from.z, goal->x, goal->y, goal->z, kPathBudget, 0) ||
        StartPath(from.x, from.y, from.z, goal->x, goal->y, goal->z, kPathBudget, 1);
    if (!found) {
        SayOverPlayer("Can't get there");
        return;
    }
    SayOverPlayer("Pathfinding!");
    SetCapturedGump(nullptr);
}
