// The conference chat window; one instance.
#pragma once

#include <cstdint>
#include <string_view>

#include "gump/core/gump.h"

class CChatGump : public CGump {
public:
    bool IsChatGump() const override { return true; }
    // The window's size minus its text pane's, at least 34 wide and 90 high.
    int32_t GetMinWidth() const;
    int32_t GetMinHeight() const;
    // A list popup of the window is being destroyed: the pointer that names it is cleared.
    void OnListPopupClosed(CGump* popup);
};

// Asks the server to open the chat (packet 0xB5) under the name; empty for the one it knows.
void SendOpenChatRequest(std::u16string_view name);
