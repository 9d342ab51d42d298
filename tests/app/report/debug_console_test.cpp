/*
 * Drives a text console kept in memory, one character at a time, and reads its cells back. The
 * buffer has 25 lines of 80 columns, and a cell is two bytes, the character and then its
 * attribute. The mode decides what happens when the cursor runs past the last line: the text
 * scrolls up or the cursor wraps to the top.
 */
#include "app/report/debug_console.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DebugConsole : public testing::Test {
protected:
    void SetUp() override { InitDebugConsole(); }
    void TearDown() override { ShutdownDebugConsole(); }

    static void Write(const std::string& text) {
        for (char c : text) {
            DebugConsolePutChar(c);
        }
    }
    // The characters of a row, up to its first space or zero cell.
    static std::string Row(int line) {
        std::string row;
        auto cells = GetDebugConsoleCells();
        for (int column = 0; column < kDebugConsoleColumns; ++column) {
            const uint8_t c = cells[(line * kDebugConsoleColumns + column) * 2];
            if (c == ' ' || c == 0) {
                break;
            }
            row += static_cast<char>(c);
        }
        return row;
    }
    // The newline after the last number matters: with 25 lines it pushes the cursor off the bottom
    // and so triggers the scroll or the wrap.
    static void WriteNumberedLines(int count) {
        for (int i = 1; i <= count; ++i) {
            Write("L" + std::to_string(i) + "\n");
        }
    }
};

}  // namespace

TEST_F(DebugConsole, StartsAsSpacesWithTheCursorAtTheTop) {
    auto cells = GetDebugConsoleCells();
    ASSERT_EQ(cells.size(), 4000u);
    for (size_t i = 0; i < cells.size(); i += 2) {
        ASSERT_EQ(cells[i], ' ');
        ASSERT_EQ(cells[i + 1], kDebugConsoleAttribute);
    }
    EXPECT_EQ(GetDebugConsoleColumn(), 0);
    EXPECT_EQ(GetDebugConsoleLine(), 0);

    Write(std::string(kDebugConsoleColumns, 'a') + "b");
    EXPECT_EQ(Row(1), "b");  // the 81st character starts the next line
}

TEST_F(DebugConsole, AFullConsoleScrollsInModeTwo) {
    SetDebugConsoleMode(2);
    SetDebugConsoleMode(0);  // keeps scrolling
    SetDebugConsoleMode(9);  // changes nothing
    WriteNumberedLines(25);
    // One scroll has dropped L1, so row 0 shows L2 and row 23 shows L25.
    for (int line = 0; line < kDebugConsoleLines - 1; ++line) {
        EXPECT_EQ(Row(line), "L" + std::to_string(line + 2));
    }
    auto cells = GetDebugConsoleCells();
    // 24 * 160 is the start of the last row. A scrolled-in row is zero in both character and
    // attribute, unlike the spaces of a new console, which is why Row stops at either.
    for (size_t i = 24 * 160; i < cells.size(); ++i) {
        ASSERT_EQ(cells[i], 0) << i;
    }
    EXPECT_EQ(GetDebugConsoleLine(), 24);
    EXPECT_EQ(GetDebugConsoleColumn(), 0);
    Write("x");
    EXPECT_EQ(Row(24), "x");
}

TEST_F(DebugConsole, AFullConsoleWrapsToTheTopInModeOne) {
    SetDebugConsoleMode(1);
    WriteNumberedLines(25);
    EXPECT_EQ(GetDebugConsoleLine(), 0);
    EXPECT_EQ(Row(24), "L25");
    Write("x");
    // Wrapping does not clear the row: "x" replaces only the "L" of "L1", and the "1" stays.
    EXPECT_EQ(Row(0), "x1");  // over the old first line
}
