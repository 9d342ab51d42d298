// The main window's display mode, and its shutdown state as other subsystems see it.
#pragma once

// Switches between the window and full screen when `on` differs from the current mode.
void SetFullScreen(bool on);

// The teardown flag: set just before the quit message is posted, and while a gump deletes its
// children. A connection found closed meanwhile is not reported as lost.
bool IsTearingDown();
void SetTearingDown(bool on);
