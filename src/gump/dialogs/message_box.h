// Message boxes: a centred modal window with a text and an OK button, linked at the top level.
#pragma once

#include <string_view>

class CGump;
class CWaitingGump;

// Shows the text in a new box opened by `opener` (or none), which becomes the modal gump. Its OK
// shows the opener again and then logs out to the login screen (logoutOnOk) or deletes the box.
// A blocking box is the large one.
CWaitingGump* ShowMessageBox(std::string_view text, CGump* opener, int blocking, bool logoutOnOk,
                             bool innerFrame = false);
CWaitingGump* ShowMessageBox(std::u16string_view text, CGump* opener, int blocking, bool logoutOnOk,
                             bool innerFrame = false);
