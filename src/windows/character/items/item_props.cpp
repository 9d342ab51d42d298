// The property display's controller: the hover wait of modes 0 and 2, mode 1's window that
// follows every hovered object, mode 3's single click with its lifetime, and the mode cycle
// stored in the settings.
#include "windows/character/items/item_props.h"

#include "app/settings/config_text.h"
#include "app/settings/settings.h"
#include "app/settings/settings_store.h"
#include "gump/core/frame_changes.h"
#include "gump/core/input_routing.h"
#include "platform/clock.h"
#include "windows/character/items/item_prop_gump.h"
#include "world/objects/item.h"
#include "world/view/property_list.h"

namespace ItemProps {
namespace {

// An object with four lines stays 3000 + 4 * 500 = 5000 ms in mode 3.
constexpr uint32_t kSingleClickBaseMs = 3000;
constexpr uint32_t kSingleClickPerLineMs = 500;
// Indexed by the mode number, so the order must follow the kMode constants; SetMode brings the
// mode into range before it reads a name here.
constexpr const char16_t* kModeNames[] = {u"At Icon", u"Always Up", u"Follow Mouse",
                                          u"Single Click"};

// A pendingDue or hideTime of 0 means that no wait or lifetime is running, and a currentSerial of
// 0 that no object is shown.
struct State {
    int32_t mode = kModeFollowMouse;
    uint32_t currentSerial = 0;
    uint32_t pendingSerial = 0;
    uint32_t pendingDue = 0;
    uint32_t hideTime = 0;
    uint8_t html = 0;
    int32_t savedX = 0;
    int32_t savedY = 0;
};

State g_state;

// Wrap-safe on the 32-bit millisecond clock: `tick` is at or after `mark`.
bool Reached(uint32_t tick, uint32_t mark) {
    // The unsigned difference wraps, so tick 5 is past mark 0xFFFFFFFB by 10. The answer holds
    // while the two are less than 2^31 ms apart, about 24 days.
    return static_cast<int32_t>(tick - mark) >= 0;
}

void SetHideTime() {
    // A negative line count becomes 0 before the cast; as an unsigned number it would put the
    // collapse far off.
    const auto lines = static_cast<uint32_t>(
        std::max<int32_t>(0, CPropertyListCache::GetLineCount(g_state.currentSerial)));
    g_state.hideTime =
        platform::GetTickCount() + kSingleClickPerLineMs * lines + kSingleClickBaseMs;
}

bool AnyButtonHeld() {
    return IsLeftButtonHeld() || IsRightButtonHeld();
}

}  // namespace

void Reset() {
    const int32_t mode = ItemPropsModeFromText(g_ItemPropsMode);
    g_state = State{};
    // A setting text that gives a negative mode falls back to mode 0. The assignment above has
    // already put the saved position back to 0, 0.
    g_state.mode = mode < 0 ? kModeAtIcon : mode;
}

int32_t GetMode() {
    return g_state.mode;
}

uint32_t GetCurrentSerial() {
    return g_state.currentSerial;
}

uint32_t GetPendingSerial() {
    return g_state.pendingSerial;
}

uint32_t GetPendingDueTime() {
    return g_state.pendingDue;
}

uint32_t GetHideTime() {
    return g_state.hideTime;
}

void GetSavedPosition(int32_t& x, int32_t& y) {
    x = g_state.savedX;
    y = g_state.savedY;
}

void SetSavedPosition(int32_t x, int32_t y) {
    g_state.savedX = x;
    g_state.savedY = y;
}

void SetMode(int32_t mode, bool store) {
    if (mode < 0 || mode > kModeSingleClick) {
        mode = kModeAtIcon;
    }
    g_state.mode = mode;
    if (mode == kModeSingleClick) {
        CPropertyListCache::DeferAllPending();
    } else {
        CPropertyListCache::QueueAllDeferred();
    }
    if (store) {
        SetStringSetting(u"ItemPropsMode", kModeNames[mode]);
    }
    if (CItemPropGump* window = GetItemPropGump()) {
        // Mode 1 passes the hover wait in OnHover, so the object last shown comes up at once; the
        // other modes collapse an open window.
        if (mode == kModeAlwaysUp) {
            g_state.pendingDue = platform::GetTickCount();
            OnHover(g_state.currentSerial, 0, 1);
        } else if (window->minimized) {
            window->RedrawFrame();
        } else {
            window->Collapse();
        }
        if (GetItemPropGump()) {
            GetItemPropGump()->DropIcon();
        }
    }
    if (mode == kModeAtIcon) {
        // With no current object, RefreshIfShown ignores list updates until the next hover shows
        // something.
        g_state.currentSerial = 0;
    }
}

void Update() {
    CItemPropGump* window = GetItemPropGump();
    if (window) {
        const bool iconMode = g_state.mode == kModeFollowMouse || g_state.mode == kModeSingleClick;
        // In modes 2 and 3 a collapsed window is hidden when g_ItemPropsIcon is off; an open one
        // stays visible as long as property lists are enabled.
        window->visible =
            !(iconMode && window->minimized && !g_ItemPropsIcon) && ArePropertyListsEnabled() ? 1
                                                                                              : 0;
    }
    if (g_state.mode == kModeSingleClick) {
        if (g_state.hideTime != 0 && Reached(platform::GetTickCount(), g_state.hideTime)) {
            Hide();
        }
    } else if (g_state.pendingDue != 0 && Reached(platform::GetTickCount(), g_state.pendingDue)) {
        // OnHover gets the same serial it recorded, so it takes the finished wait and goes on. If
        // it returns early because a button is held, pendingDue stays set and the next update
        // tries again.
        OnHover(g_state.pendingSerial, 0, 1);
    }
}

void OnHover(uint32_t serial, int32_t byClick, int32_t html) {
    if (!ArePropertyListsEnabled()) {
        return;
    }
    g_state.html = html ? 1 : 0;
    const uint32_t now = platform::GetTickCount();
    if (byClick) {
        if (g_state.mode != kModeSingleClick) {
            return;
        }
    } else if (g_state.mode == kModeSingleClick) {
        return;
    } else if (g_state.mode != kModeAlwaysUp) {
        // A first hover at tick 10000 sets the due tick to 10400 and returns; calls for the same
        // object before then return too. Another serial starts the wait afresh.
        if (g_state.pendingDue != 0 && g_state.pendingSerial == serial) {
            if (!Reached(now, g_state.pendingDue)) {
                return;
            }
        } else {
            g_state.pendingSerial = serial;
            // 0 means nothing pending, so a due tick of 0 moves on by one.
            g_state.pendingDue = now + kHoverWaitMs == 0 ? 1 : now + kHoverWaitMs;
            return;
        }
    }
    if (g_state.mode == kModeSingleClick) {
        if (const uint32_t pressed = GetCursorHoverObject()) {
            serial = pressed;
        }
        if (CPropertyListCache::IsComplete(serial)) {
            CPropertyListCache::QueueRequest(serial);
        }
    }
    CItemPropGump* window = GetItemPropGump();
    if (!FindObjectBySerial(serial) || AnyButtonHeld()) {
        // A missing object or a held button stops the display, except in mode 1 while there is no
        // window or it is collapsed: then it still goes on to open.
        if (g_state.mode != kModeAlwaysUp || (window && !window->minimized)) {
            return;
        }
    }
    if (!window) {
        window = new CItemPropGump(-1, -1);
    }
    window->BringToFront(false);
    // Must come before Refresh, which reads the list and the line count through this serial.
    g_state.currentSerial = serial;
    Refresh(false);
    if (g_state.mode == kModeSingleClick) {
        SetHideTime();
    }
    // Ends the wait, or Update would show the object again on each call.
    g_state.pendingDue = 0;
}

void Refresh(bool onlyWhenOpen) {
    // The list shows after the pointer's wait, which no input marks.
    NoteGumpChange();
    // Each refresh restarts mode 3's lifetime, so a replaced list stays for as long as its new
    // line count asks.
    if (g_state.mode == kModeSingleClick) {
        SetHideTime();
    }
    CItemPropGump* window = GetItemPropGump();
    if (!window || (window->minimized && onlyWhenOpen)) {
        return;
    }
    window->ShowList(g_state.currentSerial, g_state.html != 0, !onlyWhenOpen);
}

void RefreshIfShown(uint32_t serial) {
    // Serial 0 is ruled out first because it would match the state in which nothing is shown.
    if (serial != 0 && serial == g_state.currentSerial) {
        Refresh(true);
    }
}

void Hide() {
    NoteGumpChange();
    g_state.pendingDue = 0;
    // In mode 3 the pointer leaving changes nothing on screen; only a lifetime that has run out
    // gets past this test.
    if (g_state.mode == kModeSingleClick &&
        !(g_state.hideTime != 0 && Reached(platform::GetTickCount(), g_state.hideTime))) {
        return;
    }
    if (CItemPropGump* window = GetItemPropGump()) {
        // Mode 1 keeps both the open window and its serial, so later list updates still reach it.
        if (!window->minimized && g_state.mode != kModeAlwaysUp) {
            window->Fold();
            g_state.currentSerial = 0;
        }
        window->DropIcon();
    }
    g_state.pendingSerial = 0;
    if (g_state.mode == kModeSingleClick) {
        // Without this, Update would find the old tick reached and call Hide again every time.
        g_state.hideTime = 0;
    }
}

}  // namespace ItemProps
