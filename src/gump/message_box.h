// Message boxes: a centred modal window with a text and an OK button.
#pragma once

#include <string_view>

class CGump;
class CWaitingGump;

// Shows an 8-bit text in a new box owned by `owner` (or none). Its OK shows the owner again and
// then logs out to the login screen (logoutOnOk) or deletes the box.
CWaitingGump* ShowMessageBox(std::string_view text, CGump* owner, int boxFlag, bool logoutOnOk);
