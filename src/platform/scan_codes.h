// The PC keyboard's set-1 scan codes as the Windows keyboard layer knows them: the virtual key of
// a scan code, the scan code of a virtual key, and the names the system gives keys ("Num 7",
// "Right Shift", "F12"). Macro files store keys by these names and scan codes, so the table keeps
// the files readable by either side.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The scan codes of the base keyboard, 0..88 (F12 is the last).
inline constexpr uint32_t kBaseScanCodeCount = 89;

// The virtual key of a scan code, without telling left and right apart (the keypad gives the
// navigation keys); 0 for a scan code without a key.
uint32_t VirtualKeyFromScanCode(uint32_t scanCode);
// The scan code of a virtual key (the left-hand key where there are two); 0 for none.
uint32_t ScanCodeFromVirtualKey(uint32_t virtualKey);
// The name of the key in a key message's data word: scan code in bits 16..23, the extended-key
// flag in bit 24 (bit 25, "do not care", merges left and right). Empty for a key without a name;
// at most `limit` characters.
std::string KeyNameFromKeyData(uint32_t keyData, size_t limit = 20);

}  // namespace platform
