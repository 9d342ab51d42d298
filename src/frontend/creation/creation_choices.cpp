#include "frontend/creation/creation_choices.h"

#include <algorithm>

#include "frontend/creation/char_creation_gump.h"
#include "frontend/login_screens.h"
#include "net/login/login_state.h"

namespace {

CreationChoices g_choices;
bool g_allTowns = false;

uint8_t Byte(int32_t v) {
    return static_cast<uint8_t>(v);
}

}  // namespace

CreationChoices& GetCreationChoices() {
    return g_choices;
}

void ResetCreationChoices() {
    g_choices = {};
    g_allTowns = false;
}

void StoreCreationChoices(const int32_t (&stats)[3], const int32_t (&skillNumbers)[3],
                          const int32_t (&skillValues)[3], int32_t profession) {
    for (size_t i = 0; i < 3; ++i) {
        g_choices.stats[i] = Byte(std::max(stats[i], 10));
        g_choices.skills[i] = {Byte(skillNumbers[i]), Byte(skillValues[i])};
    }
    g_choices.profession = Byte(profession);
}

uint8_t StartLocationForIndex(int32_t index) {
    const auto& locations = GetLoginState().locations;
    const size_t row = static_cast<size_t>(std::max(index, 0));
    if (row >= locations.size())
        return kNoStartLocation;
    return Byte(locations[row].index);
}

int32_t LowestFreeSlotKey() {
    const auto& entries = CharacterSelectionEntries();
    int32_t key = 0;
    while (std::any_of(entries.begin(), entries.end(),
                       [&](const auto& entry) { return entry.second == key; }))
        ++key;
    return key;
}

CharCreationState GetCharCreationState() {
    CharCreationState state;
    state.allTowns = g_allTowns;
    state.race = g_choices.race;
    if (const CCharCreationGump* page = GetCharCreationGump())
        state.race = static_cast<uint8_t>(page->race);
    return state;
}

void SetAllTownsOffered(bool on) {
    g_allTowns = on;
}

NewCharacterChoices GetNewCharacterChoices() {
    NewCharacterChoices out;
    out.name = g_choices.name;
    NewCharacter& c = out.character;
    c.race = g_choices.race;
    c.gender = g_choices.gender;
    std::copy(std::begin(g_choices.stats), std::end(g_choices.stats), c.stats);
    std::copy(std::begin(g_choices.skills), std::end(g_choices.skills), c.skills);
    c.skinHue = g_choices.skinHue;
    c.hairId = g_choices.hairId;
    c.hairHue = g_choices.hairHue;
    c.facialHairId = g_choices.facialHairId;
    c.facialHairHue = g_choices.facialHairHue;
    c.startLocation = g_choices.startLocation;
    c.shirtHue = g_choices.shirtHue;
    c.trousersHue = g_choices.trousersHue;
    return out;
}

uint8_t GetChosenProfession() {
    return g_choices.profession;
}
