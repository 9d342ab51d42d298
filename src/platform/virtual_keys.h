// Key codes as the Windows virtual-key numbers, which the macro and key files store (the common
// ones are in input_state.h), and the one table that turns the keyboard's scancodes into them.
#pragma once

#include <cstdint>

#include "platform/input_state.h"

namespace platform {

inline constexpr uint32_t kVkClear = 0x0C;
inline constexpr uint32_t kVkPause = 0x13;
inline constexpr uint32_t kVkCapital = 0x14;
inline constexpr uint32_t kVkSpace = 0x20;
inline constexpr uint32_t kVkNext = 0x22;
inline constexpr uint32_t kVkEnd = 0x23;
inline constexpr uint32_t kVkHome = 0x24;
inline constexpr uint32_t kVkLeft = 0x25;
inline constexpr uint32_t kVkUp = 0x26;
inline constexpr uint32_t kVkRight = 0x27;
inline constexpr uint32_t kVkSnapshot = 0x2C;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
inline constexpr uint32_t kVkLWin = 0x5B;
inline constexpr uint32_t kVkRWin = 0x5C;
inline constexpr uint32_t kVkApps = 0x5D;
inline constexpr uint32_t kVkNumpad0 = 0x60;
inline constexpr uint32_t kVkMultiply = 0x6A;
inline constexpr uint32_t kVkAdd = 0x6B;
inline constexpr uint32_t kVkSubtract = 0x6D;
inline constexpr uint32_t kVkDecimal = 0x6E;
inline constexpr uint32_t kVkDivide = 0x6F;
inline constexpr uint32_t kVkF24 = 0x87;
inline constexpr uint32_t kVkNumLock = 0x90;
inline constexpr uint32_t kVkScroll = 0x91;
inline constexpr uint32_t kVkOem1 = 0xBA;       // ;:
inline constexpr uint32_t kVkOemPlus = 0xBB;    // =+
inline constexpr uint32_t kVkOemComma = 0xBC;   // ,<
inline constexpr uint32_t kVkOemMinus = 0xBD;   // -_
inline constexpr uint32_t kVkOemPeriod = 0xBE;  // .>
inline constexpr uint32_t kVkOem2 = 0xBF;       // /?
inline constexpr uint32_t kVkOem3 = 0xC0;       // `~
inline constexpr uint32_t kVkOem4 = 0xDB;       // [{
inline constexpr uint32_t kVkOem5 = 0xDC;       // backslash |
inline constexpr uint32_t kVkOem6 = 0xDD;       // ]}
inline constexpr uint32_t kVkOem7 = 0xDE;       // '"
inline constexpr uint32_t kVkOem102 = 0xE2;     // the extra key beside the left shift

// The virtual key of a scancode (the USB usage numbers the window system reports). Keypad keys
// give their digits with Num Lock on and the navigation keys with it off. 0 for keys without one.
uint32_t VirtualKeyFromScancode(uint32_t scancode, bool numLock);

}  // namespace platform
