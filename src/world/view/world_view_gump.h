// The gump over the game area that shows the world and takes the mouse actions on it.
#pragma once

#include <cstdint>

class CGump;
class CStaticItem;

// Tells the world-view gump of a new game-window size.
void NotifyWorldViewResized(int32_t width, int32_t height);
// The one world view gump, or null before it is made.
CGump* GetWorldViewGump();
// The world object under a point of the world view's local coordinates (pass 0), or null.
CStaticItem* ObjectAtScreenPoint(int32_t x, int32_t y, int32_t pass);
