// A character-cell debug console of 25 lines by 80 cells (a character byte and an attribute byte
// each) that the report log sets up. Nothing shows it; it keeps the last lines written to it.
#pragma once

#include <cstdint>
#include <span>

inline constexpr int kDebugConsoleColumns = 80;
inline constexpr int kDebugConsoleLines = 25;
inline constexpr uint8_t kDebugConsoleAttribute = 7;

// Fills every cell with a space; later calls do nothing until ShutdownDebugConsole.
void InitDebugConsole();
// Clears the console back to its state before InitDebugConsole.
void ShutdownDebugConsole();
// Mode 1: a full console wraps to the top; mode 2: it scrolls up by a line; mode 0 keeps the
// behaviour it had. Other values change nothing.
void SetDebugConsoleMode(int mode);
void DebugConsolePutChar(char c);

// The cells, line by line, and the cursor.
std::span<const uint8_t> GetDebugConsoleCells();
int GetDebugConsoleColumn();
int GetDebugConsoleLine();
