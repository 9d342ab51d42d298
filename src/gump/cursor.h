// The software cursor's part in presenting a frame: drawn into the back buffer just before the
// frame reaches the screen, and the pixels under it put back just after.
#pragma once

void PollMousePosition();
void RestoreUnderCursor();
