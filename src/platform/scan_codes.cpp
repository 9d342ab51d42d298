/*
 * Translates between scan codes, virtual keys and key names with two tables: a base one indexed by
 * scan code, and a short list of keys that exist only with the extended flag. The two number
 * lookups are not exact inverses, because several keys share a virtual key or a scan code. The
 * name lookup works on a key message's data word, where the extended flag chooses between the two
 * names of one scan code.
 */
#include "platform/scan_codes.h"

#include <array>
#include <string_view>

#include "platform/virtual_keys.h"

namespace platform {
namespace {

// A vk of 0 with empty names marks a scan code without a key. The entry's place in the table is
// its scan code, so inserting or removing a row would shift all later keys.
struct ScanKey {
    uint32_t vk;
    std::string_view name;
    // The name with the extended-key flag, empty where it is the same key.
    std::string_view extendedName;
};

// Index = scan code.
constexpr std::array<ScanKey, kBaseScanCodeCount> kScanKeys = {{
    {0, "", ""},
    {kVkEscape, "Esc", ""},
    {'1', "1", ""},
    {'2', "2", ""},
    {'3', "3", ""},
    {'4', "4", ""},
    {'5', "5", ""},
    {'6', "6", ""},
    {'7', "7", ""},
    {'8', "8", ""},
    {'9', "9", ""},
    {'0', "0", ""},
    {kVkOemMinus, "-", ""},
    {kVkOemPlus, "=", ""},
    {kVkBack, "Backspace", ""},
    {kVkTab, "Tab", ""},
    {'Q', "Q", ""},
    {'W', "W", ""},
    {'E', "E", ""},
    {'R', "R", ""},
    {'T', "T", ""},
    {'Y', "Y", ""},
    {'U', "U", ""},
    {'I', "I", ""},
    {'O', "O", ""},
    {'P', "P", ""},
    {kVkOem4, "[", ""},
    {kVkOem6, "]", ""},
    {kVkReturn, "Enter", "Num Enter"},
    {kVkControl, "Ctrl", "Right Ctrl"},
    {'A', "A", ""},
    {'S', "S", ""},
    {'D', "D", ""},
    {'F', "F", ""},
    {'G', "G", ""},
    {'H', "H", ""},
    {'J', "J", ""},
    {'K', "K", ""},
    {'L', "L", ""},
    {kVkOem1, ";", ""},
    {kVkOem7, "'", ""},
    {kVkOem3, "`", ""},
    {kVkShift, "Shift", ""},
    {kVkOem5, "\\", ""},
    {'Z', "Z", ""},
    {'X', "X", ""},
    {'C', "C", ""},
    {'V', "V", ""},
    {'B', "B", ""},
    {'N', "N", ""},
    {'M', "M", ""},
    {kVkOemComma, ",", ""},
    {kVkOemPeriod, ".", ""},
    {kVkOem2, "/", "Num /"},
    {kVkShift, "Right Shift", ""},
    {kVkMultiply, "Num *", "Prnt Scrn"},
    {kVkMenu, "Alt", "Right Alt"},
    {kVkSpace, "Space", ""},
    {kVkCapital, "Caps Lock", ""},
    {kVkF1, "F1", ""},
    {kVkF1 + 1, "F2", ""},
    {kVkF1 + 2, "F3", ""},
    {kVkF1 + 3, "F4", ""},
    {kVkF1 + 4, "F5", ""},
    {kVkF1 + 5, "F6", ""},
    {kVkF1 + 6, "F7", ""},
    {kVkF1 + 7, "F8", ""},
    {kVkF1 + 8, "F9", ""},
    {kVkF10, "F10", ""},
    {kVkNumLock, "Pause", "Num Lock"},
    {kVkScroll, "Scroll Lock", "Break"},
    {kVkHome, "Num 7", "Home"},
    {kVkUp, "Num 8", "Up"},
    {kVkPrior, "Num 9", "Page Up"},
    {kVkSubtract, "Num -", ""},
    {kVkLeft, "Num 4", "Left"},
    {kVkClear, "Num 5", ""},
    {kVkRight, "Num 6", "Right"},
    {kVkAdd, "Num +", ""},
    {kVkEnd, "Num 1", "End"},
    {kVkDown, "Num 2", "Down"},
    {kVkNext, "Num 3", "Page Down"},
    {kVkInsert, "Num 0", "Insert"},
    {kVkDelete, "Num Del", "Delete"},
    {kVkSnapshot, "Sys Req", ""},
    {0, "", ""},
    {kVkOem102, "\\", ""},
    {kVkF1 + 10, "F11", ""},
    {kVkF1 + 11, "F12", ""},
}};

// The keys that only exist with the extended flag, above the base table.
struct ExtendedKey {
    uint32_t scanCode;
    uint32_t vk;
    std::string_view name;
};
// These codes lie above the base table's last index, 0x58, so a code is found in one table or the
// other, not in both.
constexpr ExtendedKey kExtendedKeys[] = {
    {0x5B, kVkLWin, "Left Windows"},
    {0x5C, kVkRWin, "Right Windows"},
    {0x5D, kVkApps, "Application"},
};

constexpr uint32_t kExtendedFlag = 1u << 24;
constexpr uint32_t kDoNotCareFlag = 1u << 25;

}  // namespace

uint32_t VirtualKeyFromScanCode(uint32_t scanCode) {
    // The extended flag plays no part here: 0x47 gives kVkHome whether it came from the keypad or
    // from the Home key.
    if (scanCode < kScanKeys.size()) {
        return kScanKeys[scanCode].vk;
    }
    for (const ExtendedKey& key : kExtendedKeys) {
        if (key.scanCode == scanCode) {
            return key.vk;
        }
    }
    return 0;
}

uint32_t ScanCodeFromVirtualKey(uint32_t virtualKey) {
    // Zero marks the empty entries of the table and is not a key to search for.
    if (virtualKey == 0) {
        return 0;
    }
    // The lowest scan code wins where a virtual key appears twice: kVkShift gives 0x2A, not the
    // right-hand 0x36.
    for (uint32_t scan = 0; scan < kScanKeys.size(); ++scan) {
        if (kScanKeys[scan].vk == virtualKey) {
            return scan;
        }
    }
    // The keypad digits and operators share their scan codes with other keys.
    if (virtualKey >= kVkNumpad0 && virtualKey <= kVkNumpad0 + 9) {
        // Indexed by digit, 0 to 9. Keypad 7 gives 0x47, though VirtualKeyFromScanCode turns 0x47
        // into kVkHome, so the way back does not return the digit. The keypad's multiply, minus
        // and plus were already found in the table above.
        constexpr uint32_t kPad[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
        return kPad[virtualKey - kVkNumpad0];
    }
    if (virtualKey == kVkDecimal) {
        return 0x53;
    }
    if (virtualKey == kVkDivide) {
        return 0x35;
    }
    for (const ExtendedKey& key : kExtendedKeys) {
        if (key.vk == virtualKey) {
            return key.scanCode;
        }
    }
    return 0;
}

std::string KeyNameFromKeyData(uint32_t keyData, size_t limit) {
    // For example, 0x00470000 has scan code 0x47 and no flag and gives "Num 7"; 0x01470000 adds
    // the extended flag and gives "Home".
    const uint32_t scan = (keyData >> 16) & 0xFF;
    const bool extended = (keyData & kExtendedFlag) != 0;
    std::string_view name;
    if (scan < kScanKeys.size()) {
        const ScanKey& key = kScanKeys[scan];
        // Right Shift has a scan code of its own, so merging means borrowing the name of 0x2A:
        // 0x02360000 gives "Shift", 0x00360000 "Right Shift". This choice comes before the
        // extended name, and a key without an extended name keeps its plain one.
        const bool merged = (keyData & kDoNotCareFlag) != 0 && scan == 0x36;
        name = merged                                  ? kScanKeys[0x2A].name
               : extended && !key.extendedName.empty() ? key.extendedName
                                                       : key.name;
    } else if (extended) {
        // Without the flag these codes have no name: 0x015B0000 gives "Left Windows", 0x005B0000
        // an empty string.
        for (const ExtendedKey& key : kExtendedKeys) {
            if (key.scanCode == scan) {
                name = key.name;
            }
        }
    }
    // substr shortens only a name longer than the limit: a limit of 5 turns "Right Shift" into
    // "Right". An unknown key leaves the view empty, which is valid here.
    return std::string(name.substr(0, limit));
}

}  // namespace platform
