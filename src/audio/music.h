// Music: on/off and the volume the settings give.
#pragma once

#include <cstdint>

void EnableMusic(bool on);
// 0..255, for MIDI and the MP3 streams.
void SetMusicVolume(int32_t volume);
uint8_t MusicEnabled();

// Music start-up from the settings, and its end (the exit list).
void InitMusic();
void ShutdownMusic();
// The music requests' step of the game tick.
void UpdateMusic();
// The MIDI song has ended: the next track.
void PlayNextMusic();
