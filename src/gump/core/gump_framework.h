// What the modules of the gump framework tell each other: the resets that InitGumpSystem and
// ShutdownGumpSystem run over all of them, and the notices of a dying gump.
#pragma once

class CGump;

// Puts the state of every framework module (frame, minimized slots, remembered positions,
// object handles, gump texts, input routing, popup help) back to its start-up values.
void ResetGumpFrameworkModules();
// Forget a dying gump: the capture, hover and modal pointers, and the frame's tooltip state.
void ForgetGumpInSystemState(const CGump* dying);
void ForgetGumpInFrameState(const CGump* dying);
// Drops the screen set-up made by ResetScreenDC, and the frame's state.
void ShutdownScreenDC();
void ResetFrameState();
void ResetPopupHelp();
