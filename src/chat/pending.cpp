#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/mail_windows.h"

// No greeting card window is drawn yet: a mail with a card flag is not sent.
void OpenGreetingCard(const MessengerMail&) {}
