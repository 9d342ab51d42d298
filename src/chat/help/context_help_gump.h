// CContextHelpGump: the "Context Help" window, one at a time: a page of the help index in an
// HTML view, with back, index, recently viewed and search buttons and a search entry.
#pragma once

#include <cstdint>
#include <string_view>

#include "gump/core/gump.h"

class CHtmlGump;
class CTextButtonGump;
class UnicodeInputControl;

inline constexpr int32_t kContextHelpWidth = 400;
inline constexpr int32_t kContextHelpHeight = 300;
inline constexpr int32_t kHelpSearchMaxUnits = 80;
// Localized strings of the window: the title and the four button labels.
inline constexpr uint32_t kContextHelpTitle = 3010000;
inline constexpr uint32_t kContextHelpFirstLabel = 3010002;

class CContextHelpGump : public CGump {
public:
    // Centred on the game area, linked at the top level; the menubar's help alert goes.
    CContextHelpGump();
    ~CContextHelpGump() override;

    bool IsContextHelpGump() const override { return true; }
    // The page, in the link colour 31, scrolled to the top.
    void SetText(std::u16string_view text);
    // Carries out a "?" command of a link on a help page.
    void HandleLink(std::u16string_view reference);

    void OnButton(int32_t id) override;
    void OnEnter() override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;

    CHtmlGump* html = nullptr;
    uint8_t movable = 1;
    uint8_t keepOnRightClick = 0;
    int32_t dragging = 0;
    int32_t searchX = 0;
    int32_t searchY = 258;
    CTextButtonGump* buttons[4] = {};
    UnicodeInputControl* searchEntry = nullptr;

private:
    void Paint();
    void Show(std::u16string_view page);
};

// The window, or null when it is closed.
CContextHelpGump* GetContextHelpGump();
// The menubar's help button and F1: the current help page in a new window, or the open window
// kept on screen and raised.
void OpenContextHelpGump();
