// Least forms of application-core services whose own Parts are not built yet.
#include "app/main_window.h"
#include "app/startup.h"

// No main window exists yet to switch.
void SetFullScreen(bool) {}

namespace {
bool g_exiting = false;
}  // namespace

void SetExitingFlag() {
    g_exiting = true;
}

bool IsProcessExiting() {
    return g_exiting;
}

void ClearExitingFlag() {
    g_exiting = false;
}

#include "app/main_window.h"

namespace {
bool g_tearingDown = false;
}

bool IsTearingDown() {
    return g_tearingDown;
}

void SetTearingDown(bool on) {
    g_tearingDown = on;
}

#include "app/clipboard.h"
#include "gump/cursor.h"

void ResetMouseCursor(int32_t mode) {
    bool direction = (mode >= 1 && mode <= 8) || (mode >= 31 && mode <= 38);
    SetCursorType(direction ? kCursorDirection : kCursorNormal);
}

// No clipboard is reached yet.
void PasteFromClipboard() {}

// The main window is not built: there is no title bar to set.
void SetWindowTitle(const char*) {}
