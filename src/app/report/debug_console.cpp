/*
 * Keeps text in a fixed array of character and attribute bytes behind a cursor that
 * DebugConsolePutChar advances. When the cursor passes the last line, OnFull scrolls the cells or
 * returns to the top, depending on the mode set. All functions share g_console without a lock, so
 * callers on several threads must take turns.
 */
#include "app/report/debug_console.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int kCellBytes = 2;
constexpr int kLineBytes = kDebugConsoleColumns * kCellBytes;

struct DebugConsoleState {
    bool initialised = false;
    std::array<uint8_t, kDebugConsoleLines * kLineBytes> cells{};
    int column = 0;
    int line = 0;
    bool scrolls = false;
    int mode = 0;
};

DebugConsoleState g_console;

void OnFull() {
    DebugConsoleState& c = g_console;
    if (c.scrolls) {
        // The ranges overlap, hence memmove. Each line moves up by 160 bytes, and the freed last
        // line is filled with zero bytes, not spaces.
        std::memmove(c.cells.data(), c.cells.data() + kLineBytes, c.cells.size() - kLineBytes);
        std::fill(c.cells.end() - kLineBytes, c.cells.end(), 0);
        c.line = kDebugConsoleLines - 1;
    } else {
        c.line = 0;
    }
    c.column = 0;
}

}  // namespace

void InitDebugConsole() {
    if (g_console.initialised) {
        return;
    }
    g_console.initialised = true;
    // The 2000th space runs the cursor off the end and calls OnFull; the cursor is put back at the
    // start afterwards.
    for (int i = 0; i < kDebugConsoleLines * kDebugConsoleColumns; ++i) {
        DebugConsolePutChar(' ');
    }
    g_console.column = 0;
    g_console.line = 0;
}

void ShutdownDebugConsole() {
    g_console = DebugConsoleState{};
}

void SetDebugConsoleMode(int mode) {
    if (mode < 0 || mode > 2) {
        return;
    }
    g_console.mode = mode;
    if (mode != 0) {
        g_console.scrolls = mode == 2;
    }
}

void DebugConsolePutChar(char ch) {
    DebugConsoleState& c = g_console;
    if (ch == '\n') {
        c.column = 0;
        if (c.line++ == kDebugConsoleLines - 1) {
            OnFull();
        }
        return;
    }
    const size_t at = (static_cast<size_t>(c.line) * kDebugConsoleColumns + c.column) * kCellBytes;
    c.cells[at] = static_cast<uint8_t>(ch);
    c.cells[at + 1] = kDebugConsoleAttribute;
    // The cursor moves on as soon as the last column is written, so a newline right after the 80th
    // character advances a second line.
    if (++c.column == kDebugConsoleColumns) {
        c.column = 0;
        if (++c.line == kDebugConsoleLines) {
            OnFull();
        }
    }
}

std::span<const uint8_t> GetDebugConsoleCells() {
    return g_console.cells;
}

int GetDebugConsoleColumn() {
    return g_console.column;
}

int GetDebugConsoleLine() {
    return g_console.line;
}
