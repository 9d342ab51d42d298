// Least forms of front-end services that are not built yet.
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
