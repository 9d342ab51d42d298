// Finding gumps in the tree: the gump under a screen point, the gump that shows a world object,
// and the overhead-text rule for mouse clicks.
#pragma once

#include <cstdint>

class CGump;
class CItem;

// The gump that should receive the mouse at screen point (x, y): with a modal gump only it (and
// its children) can be hit; otherwise the frontmost visible top-level gump hit at the point,
// skipping `excluded` and, with skipInertBarks, overhead texts that do not catch the mouse.
// Returns the deepest child under the point.
CGump* FindGumpAt(int32_t x, int32_t y, CGump* excluded, bool skipInertBarks);
// True for an item-info popup, and for an overhead text over a mobile or a corpse.
bool BarkGumpAcceptsMouse(const CGump* gump);
// The gump of `list` (searched front to back and, recursively, through children) that shows
// the object, by the flags: a paperdoll, a shop or a status bar of a mobile; with no flag a
// container's container window or a mobile's other window. Course and stack gumps always match,
// and for a status bar search so does a bar that only kept the mobile's serial. Null when none
// does.
CGump* FindGumpForOwner(const CItem* object, bool paperdoll, bool shop, CGump* list,
                        bool statusBar);
// The window that holds the item: the paperdoll of the mobile it is in, or the container window
// of its container.
CGump* FindGumpHoldingItem(const CItem* item);
