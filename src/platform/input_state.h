// What the client asks of the keyboard and the pointer between messages: whether a key is held
// (virtual-key codes), where the pointer is in the window's client coordinates, and the
// double-click time. The window's event pump reports presses, releases and motion here; tests
// script them the same way.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr uint32_t kVkBack = 0x08;
inline constexpr uint32_t kVkTab = 0x09;
inline constexpr uint32_t kVkReturn = 0x0D;
inline constexpr uint32_t kVkShift = 0x10;
inline constexpr uint32_t kVkControl = 0x11;
inline constexpr uint32_t kVkMenu = 0x12;  // Alt
inline constexpr uint32_t kVkEscape = 0x1B;
inline constexpr uint32_t kVkPrior = 0x21;  // Page Up; Page Down, End, Home, arrows follow
inline constexpr uint32_t kVkDown = 0x28;
inline constexpr uint32_t kVkInsert = 0x2D;
inline constexpr uint32_t kVkDelete = 0x2E;
inline constexpr uint32_t kVkF1 = 0x70;
inline constexpr uint32_t kVkF10 = 0x79;

bool IsKeyDown(uint32_t virtualKey);
void SetKeyDown(uint32_t virtualKey, bool down);
// Every key up, the pointer at (0, 0), the default double-click time.
void ResetInputState();

void GetPointerPosition(int32_t& x, int32_t& y);
void SetPointerPosition(int32_t x, int32_t y);

// The longest time between the clicks of a double click, in milliseconds (500 unless set).
uint32_t GetDoubleClickTime();
void SetDoubleClickTime(uint32_t ms);

}  // namespace platform
