// The context help window; one instance at a time.
#pragma once

#include <string_view>

#include "gump/core/gump.h"

class CContextHelpGump : public CGump {
public:
    bool IsContextHelpGump() const override { return true; }
    // Carries out a "?" command of a link on a help page.
    void HandleLink(std::u16string_view reference);
};

// The window, or null when it is closed.
CGump* GetContextHelpGump();
// Makes the window with the help text of the current situation and links it.
void OpenContextHelpGump();
