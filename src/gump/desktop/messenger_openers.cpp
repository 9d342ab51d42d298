// The desktop's openers of the messenger windows.
#include "chat/messenger/gm_chat_gump.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/mail_window_gumps.h"
#include "gump/desktop/desktop.h"

void OpenMessengerGump() {
    SendGMChatLine(9, {});
    if (CMessageListGump* open = GetMailWindows().messageList) {
        open->BringToFront(false);
        return;
    }
    new CMessageListGump(120, 90, 400, 400);
}

void OpenGMChatGump() {
    // The window's constructor accepts the session; no second accept line is queued here.
    if (IsGMChatOpen())
        return;
    new CGMChatGump(0, 0, 640, 480, GetGMChatSessionId(), GetGMChatRequesterName());
}
