// The places the desktop file keeps for windows that are made later or by other means: the chat
// window, the GM chat, web page and message list windows. x = -1 means never saved.
#pragma once

#include <cstdint>

#include "gump/desktop/desktop.h"

struct RememberedChatPlace {
    DesktopChatPlace place;
    bool open = false;
};
struct RememberedWindowPlace {
    DesktopWindowPlace place;
    bool open = false;
};

enum class MessengerWindow { GMChat = 0, WebPage = 1, MessageList = 2 };

RememberedChatPlace GetRememberedChatPlace();
void SetRememberedChatPlace(const RememberedChatPlace& place);
RememberedWindowPlace GetRememberedMessengerPlace(MessengerWindow window);
void SetRememberedMessengerPlace(MessengerWindow window, const RememberedWindowPlace& place);
// Where a messenger window opens: its remembered place and size, else the given one.
DesktopWindowPlace MessengerWindowPlace(MessengerWindow window, const DesktopWindowPlace& fallback);
// Every remembered place back to never saved (a new run, and tests).
void ResetRememberedPlaces();
