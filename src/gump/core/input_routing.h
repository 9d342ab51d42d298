// Mouse input routing: the main window's button and wheel messages go to the gump that should
// get them, in that gump's local coordinates. A press captures the gump under the mouse and the
// release goes to it wherever the mouse is; the capture lasts until the gump releases it (or
// dies). Moves are not routed by message: every game tick the hover update sends captured moves
// and hover events. Double clicks are timed by the gumps themselves in CGump::OnHover against
// the double-click time. Also the popup help of world objects and small queries about the mouse.
#pragma once

#include <cstdint>

class CGump;
class CItem;

// Entry points of the window messages, with the point in client (back-buffer) coordinates.
void HandleLButtonDown(int32_t x, int32_t y);
void HandleLButtonUp(int32_t x, int32_t y);
void HandleRButtonDown(int32_t x, int32_t y);
void HandleRButtonUp(int32_t x, int32_t y);
// A wheel message's signed delta: whole notches of 120 units, truncated toward zero.
void HandleMouseWheelMessage(int32_t delta);
void HandleMouseWheel(int32_t notches);

// The gump for the right button and the wheel: like FindGumpAt, but overhead texts (item-info
// popups excepted) never catch them.
CGump* FindGumpForRightClick(int32_t x, int32_t y);

// Every game tick: the popup help timer, captured moves, the mouse-left notice of server gumps,
// the end of a status bar's highlight, leave, move and hover events.
void UpdateMouseHover();
// The popup help of world objects: after the mouse rested on an object for "PopupHelpPreDelay"
// the server is asked once for its help text; the popup goes when the mouse leaves it.
void UpdateObjectPopupTimer();

bool IsLeftButtonHeld();
bool IsRightButtonHeld();
// Whether Shift was held at the last left-button release.
bool WasShiftHeldAtRelease();
// The point of the last left-button press.
void GetMouseDownPosition(int32_t& x, int32_t& y);
// The serial of the object pressed at the last left-button press, 0 for none.
uint32_t GetCursorHoverObject();

// The mouse relative to the centre of the game view.
void GetMouseOffsetFromViewCenter(int32_t& dx, int32_t& dy);
// 0..7 (0 up the screen, 2 right, 4 down, 6 left) of the mouse from the view's centre; -1 when
// the mouse is outside the game area and ignoreOutside is false.
int32_t GetMouseDirection(bool ignoreOutside);
// 9 dx^2 + 16 dy^2 < 409601: inside it the player walks, outside it runs.
bool IsInsideWalkEllipse(int32_t dx, int32_t dy);
bool IsMouseNearViewCenter();
// The map cell of the land tile under a screen point; false (and -1, -1) when there is none.
bool GetObjectCellPosition(int32_t x, int32_t y, int32_t& cellX, int32_t& cellY);
// A single click on an object shown anywhere: the look request, or its property list when the
// property display works by single click.
void SingleClickObject(CItem* object);

void ResetInputRouting();
