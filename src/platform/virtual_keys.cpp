/*
 * Translates SDL scancodes into Windows virtual-key numbers. Keys with one fixed meaning go into a
 * table indexed by scancode, built at compile time from letter, digit and function-key runs plus a
 * list of pairs. Keypad digits and the decimal point depend on Num Lock, so a lookup searches
 * their own small list first and then falls back to the table. Nothing changes at run time.
 */
#include "platform/virtual_keys.h"

#include <SDL.h>

#include <array>

namespace platform {
namespace {

// One fixed pairing, copied into the lookup table by MakeTable.
struct ScancodeKey {
    SDL_Scancode scancode;
    uint32_t vk;
};

// Several scancodes may share a virtual key: left and right Shift both give kVkShift, and both
// Enter keys give kVkReturn. The translation therefore cannot be reversed to tell them apart. A
// scancode listed twice would keep its last entry.
constexpr ScancodeKey kKeys[] = {
    {SDL_SCANCODE_RETURN, kVkReturn},
    {SDL_SCANCODE_ESCAPE, kVkEscape},
    {SDL_SCANCODE_BACKSPACE, kVkBack},
    {SDL_SCANCODE_TAB, kVkTab},
    {SDL_SCANCODE_SPACE, kVkSpace},
    {SDL_SCANCODE_MINUS, kVkOemMinus},
    {SDL_SCANCODE_EQUALS, kVkOemPlus},
    {SDL_SCANCODE_LEFTBRACKET, kVkOem4},
    {SDL_SCANCODE_RIGHTBRACKET, kVkOem6},
    {SDL_SCANCODE_BACKSLASH, kVkOem5},
    {SDL_SCANCODE_NONUSHASH, kVkOem5},
    {SDL_SCANCODE_SEMICOLON, kVkOem1},
    {SDL_SCANCODE_APOSTROPHE, kVkOem7},
    {SDL_SCANCODE_GRAVE, kVkOem3},
    {SDL_SCANCODE_COMMA, kVkOemComma},
    {SDL_SCANCODE_PERIOD, kVkOemPeriod},
    {SDL_SCANCODE_SLASH, kVkOem2},
    {SDL_SCANCODE_NONUSBACKSLASH, kVkOem102},
    {SDL_SCANCODE_CAPSLOCK, kVkCapital},
    {SDL_SCANCODE_PRINTSCREEN, kVkSnapshot},
    {SDL_SCANCODE_SCROLLLOCK, kVkScroll},
    {SDL_SCANCODE_PAUSE, kVkPause},
    {SDL_SCANCODE_INSERT, kVkInsert},
    {SDL_SCANCODE_HOME, kVkHome},
    {SDL_SCANCODE_PAGEUP, kVkPrior},
    {SDL_SCANCODE_DELETE, kVkDelete},
    {SDL_SCANCODE_END, kVkEnd},
    {SDL_SCANCODE_PAGEDOWN, kVkNext},
    {SDL_SCANCODE_RIGHT, kVkRight},
    {SDL_SCANCODE_LEFT, kVkLeft},
    {SDL_SCANCODE_DOWN, kVkDown},
    {SDL_SCANCODE_UP, kVkUp},
    {SDL_SCANCODE_NUMLOCKCLEAR, kVkNumLock},
    {SDL_SCANCODE_KP_DIVIDE, kVkDivide},
    {SDL_SCANCODE_KP_MULTIPLY, kVkMultiply},
    {SDL_SCANCODE_KP_MINUS, kVkSubtract},
    {SDL_SCANCODE_KP_PLUS, kVkAdd},
    {SDL_SCANCODE_KP_ENTER, kVkReturn},
    {SDL_SCANCODE_APPLICATION, kVkApps},
    {SDL_SCANCODE_LCTRL, kVkControl},
    {SDL_SCANCODE_RCTRL, kVkControl},
    {SDL_SCANCODE_LSHIFT, kVkShift},
    {SDL_SCANCODE_RSHIFT, kVkShift},
    {SDL_SCANCODE_LALT, kVkMenu},
    {SDL_SCANCODE_RALT, kVkMenu},
    {SDL_SCANCODE_LGUI, kVkLWin},
    {SDL_SCANCODE_RGUI, kVkRWin},
};

// Keypad 1..9, 0 and the decimal point: the digit key with Num Lock, the navigation key without.
struct KeypadKey {
    SDL_Scancode scancode;
    uint32_t withNumLock;
    uint32_t withoutNumLock;
};

// These scancodes are absent from the main table, so removing a row here makes that key translate
// to 0.
constexpr KeypadKey kKeypad[] = {
    {SDL_SCANCODE_KP_1, kVkNumpad0 + 1, kVkEnd},     {SDL_SCANCODE_KP_2, kVkNumpad0 + 2, kVkDown},
    {SDL_SCANCODE_KP_3, kVkNumpad0 + 3, kVkNext},    {SDL_SCANCODE_KP_4, kVkNumpad0 + 4, kVkLeft},
    {SDL_SCANCODE_KP_5, kVkNumpad0 + 5, kVkClear},   {SDL_SCANCODE_KP_6, kVkNumpad0 + 6, kVkRight},
    {SDL_SCANCODE_KP_7, kVkNumpad0 + 7, kVkHome},    {SDL_SCANCODE_KP_8, kVkNumpad0 + 8, kVkUp},
    {SDL_SCANCODE_KP_9, kVkNumpad0 + 9, kVkPrior},   {SDL_SCANCODE_KP_0, kVkNumpad0, kVkInsert},
    {SDL_SCANCODE_KP_PERIOD, kVkDecimal, kVkDelete},
};

// The table starts zeroed, and a scancode that no step below fills keeps 0, meaning no virtual
// key.
constexpr std::array<uint32_t, SDL_NUM_SCANCODES> MakeTable() {
    std::array<uint32_t, SDL_NUM_SCANCODES> table{};
    for (int i = 0; i < 26; ++i) {
        // Relies on SDL numbering the letters A to Z in one run, as ASCII does: i = 2 maps the C
        // key to 'C'.
        table[SDL_SCANCODE_A + i] = 'A' + i;
    }
    // The scancodes run 1..9, then 0; the keys are their digits.
    for (int i = 0; i < 9; ++i) {
        table[SDL_SCANCODE_1 + i] = '1' + i;
    }
    // Zero needs its own line because its scancode follows 9, while its character precedes '1'; a
    // tenth pass of the loop would give ':'.
    table[SDL_SCANCODE_0] = '0';
    for (int i = 0; i < 12; ++i) {
        table[SDL_SCANCODE_F1 + i] = kVkF1 + i;
        // SDL's F13 to F24 do not directly follow F12, so they form a second run, while the
        // virtual keys continue unbroken: i = 11 gives kVkF1 + 23, which is F24.
        table[SDL_SCANCODE_F13 + i] = kVkF1 + 12 + i;
    }
    for (const ScancodeKey& key : kKeys) {
        table[key.scancode] = key.vk;
    }
    return table;
}

constexpr std::array<uint32_t, SDL_NUM_SCANCODES> kTable = MakeTable();

}  // namespace

uint32_t VirtualKeyFromScancode(uint32_t scancode, bool numLock) {
    for (const KeypadKey& key : kKeypad) {
        if (key.scancode == scancode) {
            return numLock ? key.withNumLock : key.withoutNumLock;
        }
    }
    // The bound check keeps a scancode past the table's end from reading outside it; such a key
    // gives 0, like an unmapped one.
    return scancode < kTable.size() ? kTable[scancode] : 0;
}

}  // namespace platform
