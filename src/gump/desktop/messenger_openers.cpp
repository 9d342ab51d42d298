// The desktop's openers of the messenger windows.
#include "chat/messenger/gm_chat_gump.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/mail_window_gumps.h"
#include "gump/desktop/desktop.h"
#include "gump/desktop/remembered_places.h"

void OpenMessengerGump() {
    SendGMChatLine(9, {});
    if (CMessageListGump* open = GetMailWindows().messageList) {
        open->BringToFront(false);
        return;
    }
    const DesktopWindowPlace p =
        MessengerWindowPlace(MessengerWindow::MessageList, {120, 90, 400, 400, false});
    new CMessageListGump(p.x, p.y, p.width, p.height);
}

void OpenGMChatGump() {
    // The window's constructor accepts the session; no second accept line is queued here.
    if (IsGMChatOpen())
        return;
    const DesktopWindowPlace p =
        MessengerWindowPlace(MessengerWindow::GMChat, {0, 0, 640, 480, false});
    new CGMChatGump(p.x, p.y, p.width, p.height, GetGMChatSessionId(), GetGMChatRequesterName());
}
