// The object text popup: the server's answer to a popup help request, shown near the object.
#pragma once

#include <string>
#include <string_view>

#include "gump/core/gump.h"

// The popup, or null. The gump framework reads it and deletes the popup when the mouse leaves.
CGump* GetTextPopupGump();

// A popup of a given size holding the text; it becomes the popup GetTextPopupGump answers until
// it is destroyed.
class CTextPopupGump : public CGump {
public:
    CTextPopupGump(int32_t x, int32_t y, int32_t w, int32_t h, std::u16string_view text);
    ~CTextPopupGump() override;

    std::u16string text;
};

// Turns object help off for client languages that have none.
void CheckClientLanguage();
