// The message boxes of the login flow: each replaces the front-end message box (the one box the
// login packets close) and is kept in its pointer.
#pragma once

#include <cstdint>
#include <string_view>

class CGump;
class CWaitingGump;

// Deletes the front-end message box when there is one.
void DeleteFrontEndMessageBox();
// A centred box with the text, owned by `owner`; without an OK button when okButton is false.
CWaitingGump* ShowLoginBox(std::string_view text, CGump* owner, bool okButton = true,
                           bool logoutOnOk = false);
// The same with a localized text.
CWaitingGump* ShowLoginClilocBox(uint32_t clilocId, CGump* owner, bool logoutOnOk = false);
// Draws every gump and presents the frame at once, so that a box just shown is seen before a
// blocking call (a connect) holds the main loop up.
void PresentGumpsNow();
// The main menu as a box owner (none when it does not exist).
CGump* MainMenuOwner();
