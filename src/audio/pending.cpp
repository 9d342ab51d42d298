// Least forms of the music services whose own Part is not built yet: no music plays, so the
// settings are only taken.
#include "audio/music.h"

namespace {
bool g_musicEnabled = true;
}  // namespace

void EnableMusic(bool on) {
    g_musicEnabled = on;
}
void SetMusicVolume(int32_t) {}
uint8_t MusicEnabled() {
    return g_musicEnabled;
}
void InitMusic() {}
void ShutdownMusic() {}
void UpdateMusic() {}
void PlayNextMusic() {}
