// The desktop layout: the windows of a character saved when the player leaves the world and
// opened again, one by one, when the player comes back.
#pragma once

#include <cstdint>

class CGump;

// After the login: the character's saved settings read, then its desktop file (or the default
// "desktop.nwb") opened again.
void LoadDesktop();
// Writes the desktop file of the character (only in the world with a connection). A file that
// cannot be written is reported and the game goes on.
void SaveDesktop();
// Whether saved windows still wait to be opened, and the step that asks for the next.
bool IsReopenQueuePending();
void PumpReopenQueue();
// While the saved windows are reopened: puts a container or spellbook window the server opened
// for the serial at its saved place; whether the serial was waiting.
bool ApplySavedGumpPosition(uint32_t serial, CGump* container, CGump* spellbook);
// Forgets the saved windows that still wait to be opened.
void ClearReopenQueue();
// Opens the buff icon bar, or brings the open one to the front, and fills it from the buff
// data; a bar that was turned is replaced by one in its new orientation.
void OpenBuffIconsGump();
// Closes the buff icon bar when it is open, else opens it.
void ToggleBuffIconsGump();
// The buff bar's remembered place, kept in the desktop file; (10, 450) until one is saved.
void GetBuffIconsPlace(int32_t& x, int32_t& y);
void SetBuffIconsPlace(int32_t x, int32_t y);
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
// The skills window's and the own paperdoll's saved records, taken out of the layout (once).
DesktopWindowPlace TakeDesktopSkillsPlace();
DesktopWindowPlace TakeDesktopPaperdollPlace();
// Puts a window at a saved place, minimized when it was, and keeps it on the screen.
void PlaceSavedWindow(CGump* window, int32_t x, int32_t y, bool minimized);
// Asks for the message list, then raises the open message list window or opens one (at its
// saved place, else at (120, 90) with 400 x 400).
void OpenMessengerGump();
// Opens the GM chat window for the session the last "/i" line named (saved place, else
// (0, 0) with 640 x 480).
void OpenGMChatGump();
// Opens the messenger's web page view and asks for the default page.
void OpenWebPageGump();
