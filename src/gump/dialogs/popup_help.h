// Object popup help: the state its timer and windows read, with the copies of the settings it
// works from.
#pragma once

#include <cstdint>

struct PopupHelpState {
    uint8_t active = 0;         // popups are shown for objects under the mouse
    uint8_t configDecided = 0;  // a settings file chose; the client-language check keeps off
    uint8_t sticky = 0;
    uint8_t persistent = 1;
    int32_t preDelay = 1000;
    int32_t textColor = 32767;
    int32_t textFont = 1;
};

extern PopupHelpState g_PopupHelp;
