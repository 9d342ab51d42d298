/*
 * Turns the numbers stored in a macro into text for the editor and tells it which values an
 * argument may take. MacroFixedChoiceRange gives the inclusive range to offer and
 * MacroFixedChoiceName names a value in it; both count directions and windows from 0 and the other
 * kinds from 1, so they must be changed together. Key names are worked out separately, from the
 * key data and virtual key.
 */
#include "windows/character/options/macro_tables.h"

#include <array>

#include "platform/scan_codes.h"
#include "world/actions/macro_file.h"
#include "world/actions/macros.h"

namespace {

// Whether Minimize and Maximize offer the window, by window id.
constexpr std::array<bool, kMacroWindowCount> kMinimizes = {
    true,  true,  true, true, true, true, true, true,  false, false,
    false, false, true, true, true, true, true, false, true,  false};

// The position is the stored value, running clockwise from the top, so 0 is "NW (top)" and 2 is
// "NE (right)".
constexpr std::array<std::string_view, 8> kDirections = {
    "NW (top)",    "N (topright)",   "NE (right)", "E (bottomright)",
    "SE (bottom)", "S (bottomleft)", "SW (left)",  "W (topleft)"};
constexpr std::array<std::string_view, 2> kHands = {"Left Hand", "Right Hand"};
constexpr std::array<std::string_view, 3> kVirtues = {"Honor", "Sacrifice", "Valor"};
constexpr std::array<std::string_view, 5> kTargetKinds = {"Hostile", "Party", "Follower", "Object",
                                                          "Mobile"};

// A negative or too large index yields an empty view, which lets callers subtract 1 from a value
// of 0 without a check of their own.
template <size_t N>
std::string_view Pick(const std::array<std::string_view, N>& names, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)]
                                                        : std::string_view();
}

}  // namespace

std::string MacroActionName(int32_t action) {
    // 99 is answered before the table lookup, as it is the editor's own entry.
    if (action == kMacroActionNone) {
        return "(NONE)";
    }
    if (const std::string_view name = GetMacroActionName(action); !name.empty()) {
        return std::string(name);
    }
    return std::to_string(action) + " missing name";
}

std::string_view MacroWindowName(int32_t window) {
    return GetMacroWindowName(window);
}

bool MacroWindowMinimizes(int32_t window) {
    return window >= 0 && window < kMacroWindowCount && kMinimizes[static_cast<size_t>(window)];
}

std::string_view MacroFixedChoiceName(MacroArgument kind, int32_t value) {
    switch (kind) {
        case MacroArgument::Direction:
            return Pick(kDirections, value);
        case MacroArgument::Hand:
            // These kinds are stored from 1: value 2 picks index 1, "Right Hand", and 0 becomes
            // index -1, which gives an empty name.
            return Pick(kHands, value - 1);
        case MacroArgument::Virtue:
            return Pick(kVirtues, value - 1);
        case MacroArgument::TargetKind:
            return Pick(kTargetKinds, value - 1);
        case MacroArgument::Window:
            return MacroWindowName(value);
        default:
            return {};
    }
}

MacroChoiceRange MacroFixedChoiceRange(MacroArgument kind) {
    switch (kind) {
        case MacroArgument::Direction:
            return {0, static_cast<int32_t>(kDirections.size()) - 1};
        case MacroArgument::Window:
            return {0, kMacroWindowCount - 1};
        case MacroArgument::Hand:
            return {1, static_cast<int32_t>(kHands.size())};
        case MacroArgument::Virtue:
            return {1, static_cast<int32_t>(kVirtues.size())};
        case MacroArgument::TargetKind:
            return {1, static_cast<int32_t>(kTargetKinds.size())};
        default:
            // The last value lies below the first, so a loop over the inclusive range runs zero
            // times.
            return {0, -1};
    }
}

std::string MacroKeyName(uint32_t virtualKey, uint32_t keyData) {
    if (virtualKey == 0) {
        return {};
    }
    // Bit 30 (the key was already down) plays no part in the name.
    uint32_t data = keyData & ~(1u << 30);
    // Bits 16 to 23 hold the scan code. Key data 0x401E0001 loses bit 30 and becomes 0x001E0001,
    // whose scan code 0x1E is used as it is. Where those bits are zero, the code is looked up from
    // the virtual key and put in their place.
    if (((data >> 16) & 0xFF) == 0) {
        data |= platform::ScanCodeFromVirtualKey(virtualKey) << 16;
    }
    return platform::KeyNameFromKeyData(data);
}
