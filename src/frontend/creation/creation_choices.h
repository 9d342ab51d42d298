// What the creation pages have chosen so far, as the create request carries it: the stats,
// skills and profession of the first page, and the look, name, start location and slot of the
// second. Hues are kept as they go out: the picked hue + 1, or 0 for none.
#pragma once

#include <cstdint>
#include <string>

#include "net/transport/packet_builders.h"

inline constexpr uint8_t kNoStartLocation = 255;

struct CreationChoices {
    uint8_t stats[3] = {};
    SkillChoice skills[3] = {};
    uint8_t profession = 0;
    uint8_t gender = 0;  // 1 for a woman
    uint8_t race = 0;    // 1 for an elf
    uint16_t skinHue = 0;
    uint16_t hairId = 0;
    uint16_t hairHue = 0;
    uint16_t facialHairId = 0;
    uint16_t facialHairHue = 0;
    uint16_t shirtHue = 0;
    uint16_t trousersHue = 0;
    uint8_t startLocation = kNoStartLocation;
    int32_t slotKey = 0;
    std::string name;
};

CreationChoices& GetCreationChoices();
void ResetCreationChoices();

// The first page's part: the skill values and numbers (as bytes), each stat raised to at least
// 10, and the profession number.
void StoreCreationChoices(const int32_t (&stats)[3], const int32_t (&skillNumbers)[3],
                          const int32_t (&skillValues)[3], int32_t profession);

// The start-location number for the map's chosen index: the character list's location at that
// index (a negative index counts as 0), or 255 when the table has no such row.
uint8_t StartLocationForIndex(int32_t index);
// The lowest slot key that no character in the selection uses.
int32_t LowestFreeSlotKey();

// What the start-location map needs of the creation pages: the race chosen on the appearance
// page (or stored by an earlier accept) and the all-towns flag.
struct CharCreationState {
    uint8_t race = 0;
    // Offers all nine towns of the map instead of four.
    bool allTowns = false;
};
CharCreationState GetCharCreationState();
void SetAllTownsOffered(bool on);
