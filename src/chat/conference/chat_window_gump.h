// CChatWindowGump: the chat's small prompt dialog, 200 pixels wide: a prompt, one or two
// labelled entry lines, OK and cancel. With a window it reports to that window; without one a
// confirmed dialog asks the server to open the chat under the typed name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gump/controls/control_gump.h"

class CButtonGump;
class CTextPaneControl;
class CTiledArtControl;

inline constexpr int32_t kChatDialogWidth = 200;

class CChatWindowGump : public CControlGump {
public:
    // kind: -1 for the chat-name and new-conference dialogs, else 2 x the command index + 1.
    // Links itself (into the window, or at the top level) and takes the keyboard focus.
    CChatWindowGump(CGump* window, int32_t kind, std::u16string_view prompt,
                    std::u16string_view label, std::optional<std::u16string_view> secondLabel);
    ~CChatWindowGump() override;

    void OnButton(int32_t id) override;
    bool OnChildSubmit(std::u16string_view text, CGump* sender) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t, int32_t) override {}
    void OnRButtonUp(int32_t, int32_t) override {}
    void OnKey(uint32_t key) override;
    void OnFocusLost() override;

    int32_t kind = -1;
    int32_t cancelled = 1;
    CTextPaneControl* activeEntry = nullptr;
    CTiledArtControl* strips[7] = {};
    CButtonGump* cancelButton = nullptr;
    CButtonGump* okButton = nullptr;
    CTextPaneControl* prompt = nullptr;
    CTextPaneControl* firstLabel = nullptr;
    CTextPaneControl* firstEntry = nullptr;
    CTextPaneControl* secondLabel = nullptr;
    CTextPaneControl* secondEntry = nullptr;

private:
    // Enter was pressed in an entry: the dialog goes once the entry has finished the key.
    bool confirmed_ = false;
};
