// Macros: key combinations bound to up to ten actions, and the macro player that runs one
// action per pass of the game tick's 75 ms block. The key handler searches the list in order.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Action numbers 1..57 in their list order (0 none).
namespace MacroActionId {
enum : int32_t {
    Say = 1,
    Emote,
    Whisper,
    Yell,
    Walk,
    WarPeace,
    Paste,
    Open,
    Close,
    Minimize,
    Maximize,
    OpenDoor,
    UseSkill,
    LastSkill,
    CastSpell,
    LastSpell,
    LastObject,
    Bow,
    Salute,
    QuitGame,
    AllNames,
    LastTarget,
    TargetSelf,
    ArmDisarm,
    WaitForTarget,
    TargetNext,
    AttackLast,
    Delay,
    CircleTrans,
    Command,
    CloseGumps,
    AlwaysRun,
    SaveDesktop,
    KillGumpOpen,
    PrimaryAbility,
    SecondaryAbility,
    EquipLastWeapon,
    SetUpdateRange,
    ModifyUpdateRange,
    IncreaseUpdateRange,
    DecreaseUpdateRange,
    MaxUpdateRange,
    MinUpdateRange,
    DefaultUpdateRange,
    UpdateRangeInfo,
    EnableRangeColor,
    DisableRangeColor,
    ToggleRangeColor,
    InvokeVirtue,
    SelectNext,
    SelectPrevious,
    SelectNearest,
    AttackSelectedTarget,
    UseSelectedTarget,
    CurrentTarget,
    TargetSystemOnOff,
    ToggleBuffIconWindow,
};
inline constexpr int32_t kCount = ToggleBuffIconWindow;
}  // namespace MacroActionId

struct MacroAction {
    int32_t action = 0;
    int32_t number = 0;
    std::u16string text;
};

inline constexpr int32_t kMaxMacroActions = 10;

struct MacroEntry {
    uint32_t virtualKey = 0;
    // The scan code shifted left by 16, as in a key message's data word.
    uint32_t keyData = 0;
    int32_t ctrl = 0;
    int32_t alt = 0;
    int32_t shift = 0;
    MacroEntry* next = nullptr;
    int32_t actionCount = 0;
    std::array<MacroAction, kMaxMacroActions> actions{};
};

// The first entry, or null.
const MacroEntry* GetMacroList();
// Puts a list in place of the current one (the caller keeps the entries; null empties it).
void SetMacroList(const MacroEntry* first);
// The macro list from the character's macro file (keynames.txt names the keys), replacing the
// one in place; and the list written back to that file.
void SaveMacros();
// Starts the macro with that index in the list; while one runs, only ends its delay and its
// target wait.
void StartMacro(int32_t index);
// The running macro's step of the game tick.
void StepMacroPlayer();
// Runs one action of the macro; false: not done, to be tried again.
bool ExecuteMacroAction(const MacroEntry& macro, int32_t index);
bool IsMacroRunning();
// Stops the player and forgets its counts and memories (logout and tests).
void ResetMacroPlayer();
// The last skill used (-1 none); set by the skills window.
void SetMacroLastSkill(int32_t skill);
inline constexpr uint32_t kNoMacroTarget = 0xFFFFFFFF;
// The macro player's last target: kind 0 none, 1 an object, 2 a land location, 3 a static's
// location with its graphic.
struct MacroLastTarget {
    int32_t kind = 0;
    uint32_t serial = kNoMacroTarget;
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
    uint16_t graphic = 0;
};
const MacroLastTarget& GetMacroLastTarget();
void SetMacroLastTarget(const MacroLastTarget& target);
// The serial of the macro player's last target; kNoMacroTarget for none.
uint32_t GetMacroLastTargetSerial();
// Records an object as the macro player's last target of the object kind.
void SetMacroLastTargetSerial(uint32_t serial);
// Records a location (kind 2 land, 3 static with its graphic) as the last target; the serial
// stays.
void SetMacroLastTargetLocation(int32_t kind, int16_t x, int16_t y, int16_t z, uint16_t graphic);
