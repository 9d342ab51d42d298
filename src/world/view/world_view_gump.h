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
// Where the player last clicked in the world view (view coordinates): the place a look's text
// is shown at.
void GetLastWorldClickPoint(int32_t& x, int32_t& y);
void SetLastWorldClickPoint(int32_t x, int32_t y);
