/*
 * Holds the ends of the top-level list and one state record, which other gump code reads and
 * writes through plain accessors. A dying gump is taken out of this state in two ways:
 * ForgetGumpInSystemState clears the pointers to it, and MoveGumpListCursorsOff advances loops
 * that were about to visit it. Start-up and shutdown put the record and the framework modules back
 * to their first values.
 */
#include "gump/core/gump_system.h"

#include "app/shell/main_window.h"
#include "gfx/effects/effect_sequence.h"
#include "gump/core/gump.h"
#include "gump/core/gump_framework.h"
#include "gump/core/gump_positions.h"
#include "gump/core/gump_text.h"
#include "gump/core/input_routing.h"
#include "gump/core/minimized_slots.h"
#include "gump/core/object_handles.h"
#include "net/login/in_world.h"
#include "windows/character/items/item_props.h"
#include "windows/character/skills/skill_names.h"
#include "world/speech/speech_line.h"

namespace gump_system_detail {
CGump* g_front = nullptr;
CGump* g_back = nullptr;
}  // namespace gump_system_detail

using gump_system_detail::g_back;
using gump_system_detail::g_front;

namespace {

struct GumpSystemState {
    CGump* focus = nullptr;
    CGump* modal = nullptr;
    CGump* hovered = nullptr;
    CGump* capture = nullptr;
    // The innermost live cursor; the others follow through outer_.
    GumpListCursor* cursors = nullptr;
    int32_t cascadeX = 16;
    int32_t cascadeY = 16;
    bool presentSuppressed = true;
};

GumpSystemState g_state;

}  // namespace

void InitGumpSystem() {
    g_front = nullptr;
    g_back = nullptr;
    g_state = GumpSystemState{};
    ResetGumpFrameworkModules();
    LoadSkillGroups();
}

void ShutdownGumpSystem() {
    // Effects deleted here must not start the next entries of their sequences.
    FreePlayingEffectSequences();
    // The head is read again after each deletion, so the loop ends only because a gump's
    // destructor takes it out of the list.
    while (g_front) {
        delete g_front;
    }
    ShutdownScreenDC();
    ResetGumpFrameworkModules();
    g_state = GumpSystemState{};
}

CGump* GetTopLevelGumps() {
    return g_front;
}

CGump* GetBackTopLevelGump() {
    return g_back;
}

CGump* GetKeyboardFocus() {
    return g_state.focus;
}

void SetKeyboardFocusPointer(CGump* gump) {
    g_state.focus = gump;
}

void SetKeyboardFocus(CGump* gump) {
    if (g_state.focus == gump) {
        return;
    }
    // The old gump hears of its loss before the new pointer is stored, so a focus set from within
    // OnFocusLost is overwritten below.
    KillKeyboardFocus();
    g_state.focus = gump;
    if (GetTextPrompt()) {
        DrawSpeechLine();
    }
}

void KillKeyboardFocus() {
    CGump* old = g_state.focus;
    if (!old) {
        return;
    }
    // Cleared before OnFocusLost, so a nested call from there finds no focus and returns at once.
    g_state.focus = nullptr;
    if (IsTearingDown()) {
        return;
    }
    old->OnFocusLost();
    if (InWorldFlag) {
        DrawSpeechLine();
    }
}

CGump* GetModalGump() {
    return g_state.modal;
}

void SetModalGump(CGump* gump) {
    g_state.modal = gump;
}

CGump* GetHoveredGump() {
    return g_state.hovered;
}

void SetHoveredGump(CGump* gump) {
    g_state.hovered = gump;
}

CGump* GetCapturedGump() {
    return g_state.capture;
}

void SetCapturedGump(CGump* gump) {
    g_state.capture = gump && IsValidObject(gump) ? gump : nullptr;
}

void ClearCapturedGumpIf(const CGump* gump) {
    if (g_state.capture == gump) {
        g_state.capture = nullptr;
    }
}

void GetCascadePosition(int32_t& x, int32_t& y) {
    x = g_state.cascadeX;
    y = g_state.cascadeY;
}

void SetCascadePosition(int32_t x, int32_t y) {
    g_state.cascadeX = x;
    g_state.cascadeY = y;
}

bool IsPresentSuppressed() {
    return g_state.presentSuppressed;
}

void SetPresentSuppressed(bool suppressed) {
    g_state.presentSuppressed = suppressed;
}

// Pushes itself onto the cursor chain. The destructor puts outer_ back without a search, so
// cursors must end in the reverse order of their making, as locals in nested scopes do.
GumpListCursor::GumpListCursor(Direction direction)
    : direction_(direction), outer_(g_state.cursors) {
    g_state.cursors = this;
}

GumpListCursor::~GumpListCursor() {
    g_state.cursors = outer_;
}

// Must run while the dying gump's sibling links are intact, as the neighbours are read from it. In
// a list A, B, C, a TowardsBack cursor on B moves to C when B dies; if C dies next, it becomes
// null and the loop ends.
void MoveGumpListCursorsOff(const CGump* dying) {
    for (GumpListCursor* c = g_state.cursors; c; c = c->outer_) {
        if (c->next == dying) {
            switch (c->direction_) {
                case GumpListCursor::Direction::TowardsBack:
                    c->next = dying->nextSibling;
                    break;
                case GumpListCursor::Direction::TowardsFront:
                    c->next = dying->prevSibling;
                    break;
                case GumpListCursor::Direction::Nowhere:
                    c->next = nullptr;
                    break;
            }
        }
    }
}

void ForgetGumpInSystemState(const CGump* dying) {
    ClearCapturedGumpIf(dying);
    if (g_state.hovered == dying) {
        g_state.hovered = nullptr;
    }
    if (g_state.modal == dying) {
        g_state.modal = nullptr;
    }
}

void ResetGumpFrameworkModules() {
    ResetFrameState();
    ResetMinimizedSlots();
    ClearSavedGumpPositions();
    ResetObjectHandles();
    ResetGumpTexts();
    ResetInputRouting();
    ResetPopupHelp();
    ItemProps::Reset();
}
