// The desktop layout: the windows of a character saved when the player leaves the world and
// opened again, one by one, when the player comes back.
#pragma once

#include <cstdint>

class CGump;

// Writes the desktop file of the character (only in the world with a connection).
void SaveDesktop();
// Whether saved windows still wait to be opened, and the step that opens the next.
bool IsReopenQueuePending();
void PumpReopenQueue();
// While the saved windows are reopened: moves a window the server opened for the serial to its
// saved place (a window without an owner comes as `window`, one for an object as `ownedWindow`).
void ApplySavedGumpPosition(uint32_t serial, CGump* window, CGump* ownedWindow);
// Opens the buff icon bar, or brings the open one to the front, and fills it from the buff
// data; a bar that was turned is replaced by one in its new orientation.
void OpenBuffIconsGump();
// Closes the buff icon bar when it is open, else opens it.
void ToggleBuffIconsGump();
// The buff bar's remembered place, kept in the desktop file; (10, 450) until one is saved.
void GetBuffIconsPlace(int32_t& x, int32_t& y);
void SetBuffIconsPlace(int32_t x, int32_t y);
// Forgets the saved windows that still wait to be opened.
void ClearReopenQueue();
// The chat window's saved place, size, divider distances and state; x is -1 when none is saved.
struct DesktopChatPlace {
    int32_t x = -1;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t inputHeight = 0;
    int32_t memberWidth = 0;
    bool minimized = false;
};
DesktopChatPlace GetDesktopChatPlace();
// A window's saved place, size and state; x is -1 when none is saved.
struct DesktopWindowPlace {
    int32_t x = -1;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool minimized = false;
};
// The skills window's saved record, taken out of the layout (once).
DesktopWindowPlace TakeDesktopSkillsPlace();
// Asks for the message list, then raises the open message list window or opens one (at its
// saved place, else at (120, 90) with 400 x 400).
void OpenMessengerGump();
// Opens the GM chat window for the session the last "/i" line named (saved place, else
// (0, 0) with 640 x 480).
void OpenGMChatGump();
// Opens the messenger's web page view and asks for the default page.
void OpenWebPageGump();
