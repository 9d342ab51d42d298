// Least forms of gump-framework services that are not built yet.
#include "gump/desktop.h"

// No desktop file is written or read yet, and there is no buff icon bar.
void SaveDesktop() {}
bool IsReopenQueuePending() {
    return false;
}
void PumpReopenQueue() {}
void ApplySavedGumpPosition(uint32_t, CGump*, CGump*) {}
void OpenBuffIconsGump() {}
void ClearReopenQueue() {}
void OpenMessengerGump() {}
DesktopChatPlace GetDesktopChatPlace() {
    return {};
}

#include "gump/pointer_gump.h"

// No pointer arrow is drawn yet.
void ShowPointerGump(bool, int32_t, int32_t) {}

#include "gump/dialogs/popup_menu.h"

// No popup menu gump yet: every menu is dismissed at once.
int32_t TrackPopupMenu(std::span<const PopupMenuItem>) {
    return -1;
}

#include "gump/core/gump.h"
#include "gump/core/gump_system.h"

// The buff icon bar is not built: an open one closes, otherwise the bar is asked for.
void ToggleBuffIconsGump() {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsBuffIconsGump()) {
            delete g;
            return;
        }
    }
    OpenBuffIconsGump();
}
