// Music: on/off and the volume the settings give.
#pragma once

#include <cstdint>

void EnableMusic(bool on);
// 0..255, for MIDI and the MP3 streams.
void SetMusicVolume(int32_t volume);
