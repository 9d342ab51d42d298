// The party: the hue its messages are shown in.
#pragma once

#include <cstdint>

extern uint16_t g_PartyMessageHue;
