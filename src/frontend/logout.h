// Leaving the world: the quit and log-out paths.
#pragma once

#include <cstdint>

// Once the server confirmed the log-out: quits when a quit was requested, else returns to the
// login screen.
void ContinueAfterLogoutConfirmed(int32_t quitRequest);
// Returns to the login screen: saves what the server keeps, resets the game state, forgets the
// saved gump positions, closes the windows and shows the main menu.
void LogoutToLoginScreen();
// Ends the game (the server-kept settings synchronised first) and the program.
void QuitGame();
