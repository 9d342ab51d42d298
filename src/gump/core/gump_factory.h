// The gump factory: the one place where a window is opened for a world object or a gump art id.
// It raises the window that already shows the object, or creates the right class for the id and
// links it. Also the operations that close many windows at once.
#pragma once

#include <cstdint>

class CGump;
class CItem;

// Raises (restores, keeps on screen) the window that shows the owner, or makes one: 7 the
// journal, 8 a status bar, 10 a paperdoll, 48 a shop, 49 the amount picker, 5000 the options
// window, 5010/5011 the radar (asking again switches its size), 11010 the ability book; other
// ids a container window (isContainer) or a plain picture of the art. Null when nothing opens.
CGump* OpenGump(CItem* owner, int32_t gumpId, CGump* parent, bool isContainer, bool statusBar);

// Deletes every closable top-level gump (the macro that closes all windows).
void CloseAllClosableGumps();
// On the death screen: the closable windows go except the party chat, journal, skill, radar,
// paperdoll, status and item-property windows; the chat window is minimized and server gumps are
// answered with button 0 first.
void CloseGameGumps();
// Entering house customization: closable container, book, shop, bill, paperdoll, skill, status,
// trade and server gumps go.
void CloseWorldObjectGumps();
// Logout and the like: every top-level gump goes but the world view, the speech line, the
// game-area edges and the pointer arrow; then the whole view is redrawn.
void CloseAllGumpsExceptPersistent();
// The server's close request: its top-level gumps of that gump id go.
void CloseGenericGumpsById(uint32_t gumpId);
// The view centre was set anew: every effect gump goes.
void DeleteEffectGumps();
// The view scrolled by (dx, dy): every top-level effect gump moves with it.
void ShiftEffectGumps(int32_t dx, int32_t dy);
