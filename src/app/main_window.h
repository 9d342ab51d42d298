// The main window's display mode: windowed or full screen.
#pragma once

// Switches between the window and full screen when `on` differs from the current mode.
void SetFullScreen(bool on);
