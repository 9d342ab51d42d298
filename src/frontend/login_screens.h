// The front-end screens as the login flow opens and closes them: the main menu's input, the
// server selection, the old-style server choice, the character selection and the creation
// pages. The screens are the front end's; the flow reaches them only through these calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/transport/packet_builders.h"

class CGump;

// The main menu takes input again, or ignores it while a later screen is shown.
void SetMainMenuInput(bool on);
// Login denied with the rebuild reason: a fresh main menu, linked.
void RebuildMainMenu();

// The server selection window, linked with the main menu's standard buttons.
void OpenServerSelection();
CGump* GetServerSelection();
void DeleteServerSelection();
// The old-style chooser of 0x81: the rows are (id, name) ordered by time-zone distance.
void OpenServerChoice(const std::vector<std::pair<uint16_t, std::string>>& rows);

// The character selection: made unlinked, filled, then shown.
void CreateCharacterSelection();
CGump* GetCharacterSelection();
void AddCharacterToSelection(std::string_view name, int32_t slot);
void RemoveCharacterFromSelection(int32_t slot);
// What the selection lists, in order: (name, slot).
const std::vector<std::pair<std::string, int32_t>>& CharacterSelectionEntries();
// Links it and gives it the keyboard focus, or goes to character creation when it lists none.
void ShowCharacterSelection();
// Enter on the selection: it plays the selected character.
void PressCharacterSelectionEnter();
void SetCharacterSelectionInput(bool on);
void DeleteCharacterSelection();

// The profession page, the start-location map and the appearance page. OpenProfessionPage
// opens the first page over the character selection (null when none opened).
CGump* OpenProfessionPage();
CGump* GetAppearancePage();
void DeleteCreationScreens();

// What the creation pages chose: the name, the rest of the create request, and the profession.
struct NewCharacterChoices {
    std::string name;
    NewCharacter character;
};
NewCharacterChoices GetNewCharacterChoices();
uint8_t GetChosenProfession();
