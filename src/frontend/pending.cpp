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

#include <string>
#include <utility>

#include "frontend/yes_no_question.h"

// The yes/no window is not built: the open question is kept without a window and answered
// through its buttons' callbacks.
namespace {
struct OpenQuestion {
    std::string text;
    YesNoCallback accept = nullptr;
    YesNoCallback decline = nullptr;
};
OpenQuestion g_question;
}  // namespace

void AskYesNo(std::string_view text, YesNoCallback accept, YesNoCallback decline) {
    g_question = {std::string(text), accept, decline};
}

std::string GetOpenYesNoText() {
    return g_question.text;
}

void AnswerYesNo(bool accept) {
    const OpenQuestion q = std::exchange(g_question, {});
    if (YesNoCallback cb = accept ? q.accept : q.decline) {
        cb();
    }
}

// The race change page is not built: no page opens.
CGump* OpenRaceChangePage(uint8_t, uint8_t) {
    return nullptr;
}
