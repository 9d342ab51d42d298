// The modal yes/no question other subsystems ask the player: each button calls its callback and
// closes the question.
#pragma once

#include <string>
#include <string_view>

using YesNoCallback = void (*)();

// The question the quit macro and the paperdoll's log-out button ask.
inline constexpr std::string_view kQuitQuestion = "Quit         Quillmoor Online?";

// Opens the question; a newer question replaces an open one.
void AskYesNo(std::string_view text, YesNoCallback accept, YesNoCallback decline);
// The open question's text, empty when none is open.
std::string GetOpenYesNoText();
// Presses the accept (true) or decline button of the open question.
void AnswerYesNo(bool accept);
