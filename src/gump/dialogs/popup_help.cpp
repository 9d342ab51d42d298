/*
 * Polls the mouse and, when it has stayed on a world object, requests that object's help and then
 * follows the text popup until it closes. UpdateObjectPopupTimer takes at most one state step per
 * call, so it has to be called again and again; progress lives in g_popup, the settings in
 * g_PopupHelp. After the step, a call may also delete a popup that the pointer has left.
 */
#include <algorithm>
#include <array>

#include "chat/help/text_popup_gump.h"
#include "gfx/world/world_grid.h"
#include "gump/core/cursor.h"
#include "gump/core/gump.h"
#include "gump/core/gump_framework.h"
#include "gump/core/gump_system.h"
#include "gump/core/input_routing.h"
#include "gump/dialogs/popup_help.h"
#include "net/transport/packet_builders.h"
#include "platform/clock.h"
#include "world/objects/item.h"
#include "world/view/world_view_gump.h"

namespace {

// States: 0 waiting for an object, 1 waiting for the mouse to rest, 2 asking, 3 waiting for the
// answer, 4 the answer is shown.
struct PopupTimerState {
    int32_t state = 0;
    // The object is kept by its serial: the world may delete it meanwhile.
    uint32_t trackedSerial = 0;
    uint32_t trackStartTick = 0;
    uint32_t requestTick = 0;
    int32_t lastX = 0;
    int32_t lastY = 0;
};

PopupTimerState g_popup;

// The serial of the game object under the mouse, 0 for none.
uint32_t SerialUnderMouse(int32_t x, int32_t y) {
    if (CGump* view = GetWorldViewGump()) {
        view->ScreenToLocal(x, y);
    }
    CDrawObject* picked = PickWorldObject(x, y);
    if (!picked || !IsValidObject(picked) || !picked->IsGameObject()) {
        return 0;
    }
    auto* object = static_cast<CStaticItem*>(picked);
    return object->HasSerial() ? static_cast<CItem*>(object)->serial : 0;
}

bool IsStrictlyInside(const CGump* g, int32_t x, int32_t y) {
    // The edges count as outside: from x 100 with width 50, only 101 to 149 are inside.
    return g->x < x && x < g->x + g->width && g->y < y && y < g->y + g->height;
}

}  // namespace

PopupHelpState g_PopupHelp;

void UpdateObjectPopupTimer() {
    uint32_t now = platform::GetTickCount();
    int32_t x, y;
    GetMousePosition(x, y);
    uint32_t serial = SerialUnderMouse(x, y);
    if (!serial) {
        g_popup.trackedSerial = 0;
    }
    switch (g_popup.state) {
        case 0:
            g_popup.trackStartTick = now;
            // An object already handled is not asked about again until the pointer has been over
            // nothing, which clears trackedSerial, or over another object.
            if (serial && serial != g_popup.trackedSerial) {
                g_popup.trackedSerial = serial;
                g_popup.state = 1;
            }
            break;
        case 1: {
            uint32_t delay = static_cast<uint32_t>(std::max(g_PopupHelp.preDelay, 100));
            // The delay counts from finding the object, not from the last move: a move only stores
            // the new place, and the next call with the mouse still there can pass. The unsigned
            // difference stays right when the tick counter wraps.
            if (x == g_popup.lastX && y == g_popup.lastY && now - g_popup.trackStartTick >= delay) {
                g_popup.state = 2;
            } else {
                g_popup.lastX = x;
                g_popup.lastY = y;
            }
            break;
        }
        case 2:
            if (g_popup.trackedSerial && g_PopupHelp.active) {
                std::array<uint8_t, 16> buffer{};
                PacketWriter request =
                    BuildObjectHelpRequestPacket(buffer, g_popup.trackedSerial, 1);
                if (request.Ok()) {
                    SendPacket(request.Packet());
                }
            }
            g_popup.state = 3;
            g_popup.requestTick = now;
            break;
        case 3:
            if (GetTextPopupGump() || now - g_popup.requestTick > 1999) {
                g_popup.state = 4;
            }
            break;
        case 4:
            // With persistent set, the state stays here until the popup is gone; without it, the
            // next call can pick up another object while the popup is still up.
            if (!g_PopupHelp.persistent) {
                g_popup.state = 0;
            }
            if (!GetTextPopupGump()) {
                g_popup.state = 0;
                return;
            }
            break;
    }
    CGump* popup = GetTextPopupGump();
    if (popup && !IsStrictlyInside(popup, x, y) && !g_PopupHelp.sticky) {
        // A child of the popup that holds the mouse keeps the popup alive; otherwise a drag
        // straying outside would delete the gump in use.
        CGump* capture = GetCapturedGump();
        if (!capture || capture->parent != popup) {
            delete popup;
        }
    }
}

void ResetPopupHelp() {
    g_popup = PopupTimerState{};
}
