// The gump over the game area that shows the world and takes the mouse actions on it.
#pragma once

#include <cstdint>

class CGump;
class CMobile;
class CStaticItem;

// The world view forgets the mobile wherever it refers to it (the highlighted mobile): it is
// being destroyed.
void ForgetWorldViewMobile(const CMobile* mobile);
// The object pressed on the world view for a drag is forgotten (it was lifted).
void ClearWorldViewPressedObject();

// Tells the world-view gump of a new game-window size.
void NotifyWorldViewResized(int32_t width, int32_t height);
// The one world view gump, or null before it is made.
CGump* GetWorldViewGump();
// The world object under a point of the world view's local coordinates (pass 0), or null.
CStaticItem* ObjectAtScreenPoint(int32_t x, int32_t y, int32_t pass);
