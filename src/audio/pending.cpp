// Least forms of the music services whose own Part is not built yet: no music plays, so the
// settings are only taken.
#include "audio/music.h"

void EnableMusic(bool) {}
void SetMusicVolume(int32_t) {}
