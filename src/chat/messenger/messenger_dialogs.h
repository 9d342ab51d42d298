// The messenger's small dialogs on the messenger frame: the confirmation box (OK and cancel, an
// optional text entry), the message box (OK) and the description editor (one field). Each tells
// its parent window through CGump::OnNotify with its result code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chat/messenger/messenger_gump.h"

// The confirmation box's result code that opens the GM chat window when it has no parent.
inline constexpr int32_t kGMChatRequestCode = 51;

class CMessengerListPickerGump : public CMessengerGump {
public:
    CMessengerListPickerGump(CGump* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                             int32_t resultCode, std::u16string_view text, bool withEntry);
    ~CMessengerListPickerGump() override;
    void OnButton(int32_t id) override;

    int32_t resultCode = 0;
};

class CMessengerChoiceGump : public CMessengerGump {
public:
    CMessengerChoiceGump(CGump* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                         int32_t resultCode, std::u16string_view text);
    void OnButton(int32_t id) override;

    int32_t resultCode = 0;
};

// The parent reads the edited text from `editedText` in its CGump::OnNotify.
class CEditDescriptionGump : public CMessengerGump {
public:
    CEditDescriptionGump(CGump* parent, int32_t x, int32_t y, int32_t w, int32_t h,
                         int32_t resultCode, std::u16string_view name,
                         std::u16string_view description);
    void OnButton(int32_t id) override;

    int32_t resultCode = 0;
    std::u16string editedText;
};

// An "/i" line: a parentless confirmation box "A GM is requesting a chat session." centred on
// the game view, whose OK opens the GM chat window.
void AskGMChatSession();
