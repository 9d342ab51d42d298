// The gump frame's hold on the screen: the screen context rebuilt after the back buffer or the
// window changed, and the game-area offset (the game view's top-left inside the back buffer).
#pragma once

#include <cstdint>

void ResetScreenDC();
int32_t GetGameAreaOffsetX();
int32_t GetGameAreaOffsetY();
void SetGameAreaOffset(int32_t x, int32_t y);
