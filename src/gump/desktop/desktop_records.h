// The records of the desktop file: a u32 player serial, then tagged records, little-endian.
// Building them from the open windows, and reading them back into windows, saved entries and
// remembered places.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

enum class DesktopTag : uint8_t {
    Paperdoll = 0,
    Status = 1,
    Journal = 2,
    Container = 3,
    Skills = 4,
    Spellbook = 5,
    Options = 6,
    FightingStyle = 7,
    OldSpellIcon = 8,
    TextPopup = 9,
    Chat = 10,
    OldMainWindow = 11,
    GMChat = 12,
    WebPage = 13,
    MessageList = 14,
    Radar = 15,
    MainWindow = 16,
    OldContainer = 17,
    End = 18,
    Obsolete = 19,
    SkillIcon = 20,
    AbilityIcon = 21,
    AbilityBook = 22,
    ItemProp = 23,
    SpellIcon = 24,
    MenuBar = 25,
    BuffBar = 26,
    TargetStatus = 27,
};

// The file's bytes for the windows open now.
std::vector<uint8_t> BuildDesktopRecords();
// Reads a desktop file. For the default desktop a container record stands for the player's
// backpack. A record cut off by the end of the bytes ends the reading; what was read stays.
void ParseDesktop(std::span<const uint8_t> bytes, bool defaultDesktop);
// The main window record's place, size and state applied (the back buffer's size kept between
// the smallest game view and the screen).
void ApplyMainWindowRecord(int32_t offsetX, int32_t offsetY, int32_t left, int32_t top,
                           int32_t width, int32_t height, bool maximize);
