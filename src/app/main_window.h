// The main window's display mode, its shutdown state as other subsystems see it, and the cursor
// request of its mouse handling.
#pragma once

#include <cstdint>

// Switches between the window and full screen when `on` differs from the current mode.
void SetFullScreen(bool on);

// The teardown flag: set just before the quit message is posted, and while a gump deletes its
// children. A connection found closed meanwhile is not reported as lost.
bool IsTearingDown();
void SetTearingDown(bool on);

// Requests the direction cursor (type 0) for modes 1-8 and 31-38, else the normal pointer (17).
void ResetMouseCursor(int32_t mode);

// The window's title: "Quillmoor Online", then " - " and the text when one is given.
void SetWindowTitle(const char* text);
