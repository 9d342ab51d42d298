// The live values of the settings: each is a global named after its key.
#pragma once

#include <cstdint>

extern uint8_t g_Use565;
extern uint8_t g_PageFlip;
extern uint8_t g_ShadedFonts;
extern char g_FullScreenRes[512];
extern int32_t g_CensoredBloodColor;

// Sound and music options.
extern uint8_t g_Sound, g_Music, g_CombatMusic, g_ReverseSpeakers;
extern int32_t g_SoundVol, g_MusicVol;
