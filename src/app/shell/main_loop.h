// The main loop: one thread drains the message queue, services the connections and the sound,
// and calls the game tick on a 50 ms pace; between passes it sleeps until the next due tick or
// mouse timer, a message, a window-system event or network input instead of spinning. Also the
// shell services used around it: the main menu, the character sink of the game window and the paths
// in the data and install directories.
#pragma once

#include <cstdint>

#include <string>
#include <string_view>
#include "app/shell/game_tick.h"

// The longest a pass waits while a connection has work that no socket announces (a close, a
// reconnect, a lost connection); otherwise the wait lasts until the next tick, a message, a
// window-system event or a socket ready.
inline constexpr uint32_t kMaxLoopWaitMs = 10;

// The loop's first-pass state: the due time is now, and no quit message was seen.
void ResetMainLoop();
// One pass; false when it took the quit message, whose code it stores.
bool RunMainLoopPass();
// Passes until the quit message; returns its code.
int32_t RunMainLoop();
// How long the loop may wait now before its next pass: until the next tick is due.
uint32_t GetMainLoopWait(uint32_t now);

// The main menu: made and linked when there is none, else the login field takes the focus.
void ShowMainMenuGump();
// Menu command 40116: the first spellbook.
void OpenFirstSpellbook();

// The character sink of the game window (typed and pasted characters): Tab to the focus gump,
// Escape to whatever waits for it first (a server prompt, a target cursor, the focus gump,
// else the current target is dropped; and the house designer's tool in every case), every other
// code to the focus gump or else to the speech line.
void HandleGameKey(uint32_t code);

// A name in the base data directory, and in the install directory. An install path that comes
// out empty is a fatal error.
std::string MakeDataPath(std::string_view name);
std::string MakeInstallPath(std::string_view name);
