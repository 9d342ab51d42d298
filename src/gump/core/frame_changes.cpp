#include "gump/core/frame_changes.h"

#include <atomic>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>

#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "chat/conference/chat_gump.h"
#include "frontend/acct_login_gump.h"
#include "frontend/main_menu_gump.h"
#include "gfx/world/world_view.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/input_control.h"
#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/text_button_gump.h"
#include "gump/controls/text_pane_control.h"
#include "gump/controls/thumb_gump.h"
#include "gump/controls/tiled_art_control.h"
#include "gump/controls/toggle_control.h"
#include "gump/controls/unicode_input_control.h"
#include "gump/core/gump.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/core/input_routing.h"
#include "gump/html/html_gump.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "windows/character/bars/buff_icons_gump.h"
#include "windows/character/bars/menu_bar_gump.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/icons/item_properties_icon_gump.h"
#include "windows/character/items/container_gump.h"
#include "windows/character/items/item_prop_gump.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "windows/character/skills/skill_gump.h"
#include "windows/world/maps/radar_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "windows/world/overlays/speech_line_gump.h"
#include "world/speech/text_gump.h"
#include "world/view/game_area_edge_gump.h"
#include "world/view/world_view_gump.h"

using gump_system_detail::g_front;

namespace {

// How long after input every frame is composed: a window times its single click from the
// press and acts when the double-click time has passed without a second one.
constexpr uint32_t kInputSettleMarginMs = 200;
// The container whose candle burns.
constexpr int32_t kCandleContainerGumpId = 9;

struct ChangeState {
    std::atomic<bool> raised{true};
    std::atomic<uint32_t> lastInput{0};
    std::atomic<bool> inputSeen{false};
    uint64_t layout = 0;
    uint32_t world = 0;
    // A frame that changed is followed by one more: what a frame's presenting settles (status
    // bars repaint from their mobiles after the windows are drawn) shows in the next one.
    bool settling = true;
    bool everyFrame = false;
};

ChangeState g_changes;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// The windows whose picture changes only through what the fold and the marks see: their frames
// are painted on input, packets and journal lines, their contents come from the world's objects,
// and their own timers only time clicks (the input's settling covers them). A flashing button
// changes on its own; so does the candle of the candle-lit container.
bool IsSteady(const CGump& g) {
    const std::type_info& type = typeid(g);
    if (type == typeid(CButtonGump)) {
        return static_cast<const CButtonGump&>(g).flashArt == 0;
    }
    if (type == typeid(CTextButtonGump)) {
        return static_cast<const CTextButtonGump&>(g).flashArt == 0;
    }
    if (type == typeid(CContainerGump)) {
        return static_cast<const CContainerGump&>(g).gumpId != kCandleContainerGumpId;
    }
    static const std::unordered_set<std::type_index> steady = {
        typeid(CMainMenuGump),
        typeid(CAcctLoginGump),
        typeid(InputControl),
        typeid(CInputControlVariant),
        typeid(UnicodeInputControl),
        typeid(CWorldViewGump),
        typeid(CGameAreaEdgeGump),
        typeid(CSpeechLineGump),
        typeid(CMenuBarGump),
        typeid(CBarkGump),
        typeid(CUnicodeBarkGump),
        typeid(CStatusGump),
        typeid(CPaperdollGump),
        typeid(CSkillGump),
        typeid(CTextGump),
        typeid(CRadarGump),
        typeid(CBuffIconsGump),
        typeid(CChatGump),
        typeid(CItemPropGump),
        typeid(CHtmlGump),
        typeid(CItemPropertiesIconGump),
        typeid(ToggleControl),
        typeid(CThumbGump),
        typeid(CScrollBarControl),
        typeid(CTextPaneControl),
        typeid(CTiledArtControl),
    };
    return steady.contains(std::type_index(type));
}

// Folds the shown tree into `h`; false when a shown window is not steady.
bool FoldLayout(const CGump* g, uint64_t& h) {
    bool ok = true;
    for (; g; g = g->nextSibling) {
        h = Mix(h, reinterpret_cast<uintptr_t>(g));
        h = Mix(h, static_cast<uint64_t>(g->visible));
        if (!g->visible) {
            continue;
        }
        if (!IsSteady(*g)) {
            ok = false;
        }
        h = Mix(h, static_cast<uint32_t>(g->x) | uint64_t{static_cast<uint32_t>(g->y)} << 32);
        h = Mix(h,
                static_cast<uint32_t>(g->width) | uint64_t{static_cast<uint32_t>(g->height)} << 32);
        h = Mix(h, static_cast<uint32_t>(g->currentFrame) | uint64_t{g->page} << 32 |
                       uint64_t{static_cast<uint32_t>(g->minimized) & 0xFF} << 40);
        h = Mix(h, g->frames.size());
        const size_t current = static_cast<size_t>(g->currentFrame);
        if (current < g->frames.size()) {
            h = Mix(h, reinterpret_cast<uintptr_t>(g->frames[current].pixels.data()));
            h = Mix(h, g->frames[current].pixels.size());
        }
        if (!FoldLayout(g->firstChild, h)) {
            ok = false;
        }
    }
    return ok;
}

bool InputSettling(uint32_t now) {
    if (!g_changes.inputSeen) {
        return false;
    }
    const uint32_t since = now - g_changes.lastInput;
    return since <= platform::GetDoubleClickTime() + kInputSettleMarginMs;
}

}  // namespace

void NoteGumpChange() {
    g_changes.raised = true;
}

void NoteInputChange() {
    g_changes.lastInput = platform::GetTickCount();
    g_changes.inputSeen = true;
    g_changes.raised = true;
}

bool IsFrameComposeDue() {
    // Where the game area sits and which gump has the keyboard (a text field draws its caret
    // then) count with the tree.
    uint64_t layout = Mix(static_cast<uint32_t>(GetGameAreaOffsetX()),
                          static_cast<uint32_t>(GetGameAreaOffsetY()));
    layout = Mix(layout, reinterpret_cast<uintptr_t>(GetKeyboardFocus()));
    const bool steady = FoldLayout(g_front, layout);
    const uint32_t world = GetWorldViewGeneration();
    bool changed = g_changes.raised.exchange(false);
    changed |= !steady || layout != g_changes.layout || world != g_changes.world;
    // Frames that move on their own: the death screen darkening, the frame counter, a tooltip
    // waiting to show under a resting mouse, a held button or a dragged window.
    changed |= GetDeathScreenStep() != 0 || g_FrameCounter != 0 || IsToolTipPending() ||
               IsLeftButtonHeld() || IsRightButtonHeld() || GetCapturedGump() != nullptr ||
               InputSettling(platform::GetTickCount());
    g_changes.layout = layout;
    g_changes.world = world;
    const bool due = changed || g_changes.settling || g_changes.everyFrame;
    g_changes.settling = changed;
    return due;
}

void SetComposeEveryFrame(bool on) {
    g_changes.everyFrame = on;
}

void ResetFrameChanges() {
    g_changes.raised = true;
    g_changes.inputSeen = false;
    g_changes.lastInput = 0;
    g_changes.layout = 0;
    g_changes.world = 0;
    g_changes.settling = true;
    g_changes.everyFrame = false;
}
