// Least forms of gump-framework services that are not built yet.
#include "gump/desktop.h"

// No desktop file is written or read yet.
void SaveDesktop() {}
bool IsReopenQueuePending() {
    return false;
}
void PumpReopenQueue() {}
void ApplySavedGumpPosition(uint32_t, CGump*, CGump*) {}
void ClearReopenQueue() {}
DesktopChatPlace GetDesktopChatPlace() {
    return {};
}
DesktopWindowPlace TakeDesktopSkillsPlace() {
    return {};
}
