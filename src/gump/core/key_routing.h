// The keyboard part of the window procedure as far as it concerns gumps: war mode on Tab, the
// macro editor's key capture, macros, context help on F1, paste on Ctrl+V, navigation keys to
// the focus gump as 0xE000 + virtual-key code, and the keys that must not reach the system.
// Characters go to HandleGameKey, not here.
#pragma once

#include <cstdint>

inline constexpr uint32_t kNavigationKeyBase = 0xE000;
// Bit 30 of a key message's flags: the key was already down (an auto-repeat).
inline constexpr uint32_t kKeyFlagRepeat = 1u << 30;

// A key-down or system-key-down message; true when the key was consumed (the default window
// procedure then does not see it).
bool HandleKeyDown(uint32_t virtualKey, uint32_t keyFlags);
// A key-up message.
void HandleKeyUp(uint32_t virtualKey);
