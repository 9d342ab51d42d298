/*
 * Offers each pressed key to its takers in a fixed order: a focused macro key field, the macro
 * list, context help, paste, then the focused gump or, without focus, the text prompt. The first
 * taker ends the search and the key counts as consumed. Tab differs: it acts on war mode first and
 * then still runs through that order. War mode is judged from the player's flag together with the
 * pending request, and a release changes it only in hold mode.
 */
#include "gump/core/key_routing.h"

#include "app/settings/settings.h"
#include "app/shell/clipboard.h"
#include "chat/help/context_help_gump.h"
#include "gump/core/frame_changes.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "net/login/in_world.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "windows/character/options/options_gump.h"
#include "world/actions/macros.h"
#include "world/actions/war_mode.h"
#include "world/objects/player_mobile.h"
#include "world/speech/speech_line.h"

namespace {

bool PlayerAtWar() {
    CPlayerMobile* player = g_Player;
    return player && player->warMode;
}

void TabDown(uint32_t keyFlags) {
    if (!InWorldFlag) {
        return;
    }
    // In hold mode war is requested only when the player would otherwise be at peace: nothing
    // pending (-1) and not at war, or a pending 0. Once 1 is pending, the repeats of a held Tab
    // ask for nothing more.
    int32_t pending = GetPendingWarModeRequest();
    if (g_HoldTabForCombat) {
        if ((pending == -1 && !PlayerAtWar()) || pending == 0) {
            RequestWarMode(1);
        }
    } else if (!(keyFlags & kKeyFlagRepeat)) {
        RequestWarMode(-1);
    }
}

bool RunMacro(uint32_t virtualKey, bool ctrl, bool alt, bool shift) {
    // StartMacro takes the position in the list, so index must advance with every entry, matching
    // or not. The modifiers must match exactly: Ctrl+Shift+A does not run a macro stored for
    // Ctrl+A.
    int32_t index = 0;
    for (const MacroEntry* m = GetMacroList(); m; m = m->next, ++index) {
        if (m->virtualKey == virtualKey && (m->ctrl != 0) == ctrl && (m->alt != 0) == alt &&
            (m->shift != 0) == shift) {
            StartMacro(index);
            if (alt) {
                // The character the Alt key makes must not reach the system menu. Only that one
                // is dropped: other messages queued before it (the mouse timer's) still count.
                platform::Message dropped;
                platform::PeekMessageOfKind(dropped, platform::kMessageSysChar);
            }
            return true;
        }
    }
    return false;
}

bool IsNavigationKey(uint32_t vk) {
    // The range test relies on Page Up through the Down arrow having consecutive codes.
    return (vk >= platform::kVkPrior && vk <= platform::kVkDown) || vk == platform::kVkInsert ||
           vk == platform::kVkDelete;
}

}  // namespace

bool HandleKeyDown(uint32_t virtualKey, uint32_t keyFlags) {
    NoteInputChange();
    if (virtualKey == platform::kVkTab) {
        TabDown(keyFlags);
    }
    CGump* focus = GetKeyboardFocus();
    // Comes before RunMacro, so a key already bound to a macro can be captured without starting
    // it.
    if (focus && IsMacroKeyCaptureField(focus)) {
        StoreMacroCaptureKey(focus, virtualKey, keyFlags);
        if (focus->parent) {
            focus->parent->OnChildChanged(focus);
        }
        return true;
    }
    bool ctrl = platform::IsKeyDown(platform::kVkControl);
    bool alt = platform::IsKeyDown(platform::kVkMenu);
    bool shift = platform::IsKeyDown(platform::kVkShift);
    if (RunMacro(virtualKey, ctrl, alt, shift)) {
        return true;
    }
    if (virtualKey == platform::kVkF1 && !ctrl && !alt && !shift) {
        if (CGump* help = GetContextHelpGump()) {
            help->ClampToScreen();
            help->BringToFront(false);
        } else {
            OpenContextHelpGump();
        }
        return true;
    }
    if (virtualKey == 'V' && ctrl && !shift && !alt) {
        PasteFromClipboard();
        return true;
    }
    if (focus) {
        if (IsNavigationKey(virtualKey)) {
            focus->OnKey(kNavigationKeyBase + virtualKey);
            return true;
        }
    } else if (CTextPrompt* prompt = GetTextPrompt();
               prompt && prompt->OnKeyDown(virtualKey, keyFlags)) {
        return true;
    }
    // Alt and F10 count as consumed because the default window procedure would open the menu on
    // them.
    return virtualKey == platform::kVkMenu || virtualKey == platform::kVkF10;
}

void HandleKeyUp(uint32_t virtualKey) {
    NoteInputChange();
    if (virtualKey != platform::kVkTab || !g_HoldTabForCombat || !InWorldFlag) {
        return;
    }
    int32_t pending = GetPendingWarModeRequest();
    if ((PlayerAtWar() && pending == -1) || pending == 1) {
        RequestWarMode(0);
    }
}
