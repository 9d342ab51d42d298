// Small behaviours many windows share: the button callbacks that close a window, pass a button
// id to it or start resizing it, the message box's OK action, and shared bodies of a few
// CGump operations.
#pragma once

#include <cstdint>

class CGump;

// Button callbacks, called on the button's window.
// Deletes the window (nothing for none).
void OnCloseGump(CGump* window);
// The window's CGump::OnButton with its last-button id.
void ForwardButtonId(CGump* window);
// Resize frames over the window: width fixed and height from 220 (260 for the tall form) to
// 20 pixels above the screen's bottom; free from 93 x 98 to the screen's right and bottom; the
// chat window's inner pane from 39 x 80 to the window's size less (60, 8).
void BeginResizeFixedWidth(CGump* window);
void BeginResizeFixedWidthTall(CGump* window);
void BeginResizeFree(CGump* window);
void BeginResizeChatPane(CGump* window);
// The message box's OK: the opener shows again, the connecting box is forgotten, then the box
// logs out to the login screen (when it says so) or goes.
void OnWaitingGumpOk(CGump* box);

// Shared bodies of CGump operations.
// CGump::OnRButtonUp of windows that close on a right click: the gump goes.
void CloseGumpOnRButtonUp(CGump* gump);
// CGump::OnLButtonDown of windows that only rise: to the front.
void RaiseGumpOnClick(CGump* gump);
// CGump::HandleCapturedMouseMove of draggable windows: while held, moves by the pointer's
// distance from the drag anchor, keeping the window on screen.
void DragGumpByMouse(CGump* gump, bool held, int32_t x, int32_t y);
