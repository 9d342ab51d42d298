// The gump over the game area that shows the world and takes the mouse actions on it.
#pragma once

#include <cstdint>

class CGump;
class CItem;
class CMobile;
class CStaticItem;

// The world view's actions that other windows share.
class CWorldViewGump {
public:
    // Uses an object as a double click would: the own paperdoll, a use or an attack request,
    // every corpse of the cell. Nothing while a target cursor is up.
    static void UseObject(CItem* object);
};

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
// Where the player last clicked in the world view (view coordinates): the place a look's text
// is shown at.
void GetLastWorldClickPoint(int32_t& x, int32_t& y);
void SetLastWorldClickPoint(int32_t x, int32_t y);
