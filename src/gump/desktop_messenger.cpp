// The desktop's openers of the messenger windows.
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/mail_window_gumps.h"
#include "gump/desktop.h"

void OpenMessengerGump() {
    SendGMChatLine(9, {});
    if (CMessageListGump* open = GetMailWindows().messageList) {
        open->BringToFront(false);
        return;
    }
    new CMessageListGump(120, 90, 400, 400);
}
