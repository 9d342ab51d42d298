// Least forms of front-end services that are not built yet.
#include "frontend/login_screens.h"

// Character creation (the profession, appearance and start-location pages) is not built: New
// opens no page, and nothing has been chosen.
CGump* OpenProfessionPage() {
    return nullptr;
}

CGump* GetAppearancePage() {
    return nullptr;
}

void DeleteCreationScreens() {}

NewCharacterChoices GetNewCharacterChoices() {
    return {};
}

uint8_t GetChosenProfession() {
    return 0;
}
