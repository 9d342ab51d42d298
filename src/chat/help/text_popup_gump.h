// CTextPopupGump: the object help popup, one at a time: the server's help text for the object
// under the mouse in a small framed pane that scrolls and can be dragged.
#pragma once

#include <cstdint>
#include <string_view>

#include "gump/controls/control_gump.h"

class CScrollBarControl;
class CTextPaneControl;
class CTiledArtControl;

// The popup, or null. The gump framework reads it and deletes the popup when the mouse leaves.
CGump* GetTextPopupGump();

class CTextPopupGump : public CControlGump {
public:
    // The text in the popup-help font and colour, linked at the top level; with "PopupHelpSticky"
    // at the place the last popup was dragged to.
    CTextPopupGump(int32_t x, int32_t y, int32_t w, int32_t h, std::u16string_view text);
    ~CTextPopupGump() override;

    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t, int32_t) override {}
    void OnChildScrolled(int32_t offset, int32_t maxOffset, int32_t childId) override;
    void OnChildScroll(int32_t position, int32_t range, CGump* sender) override;
    void OnChildScrollLine(int32_t down, CGump* sender) override;

    CTextPaneControl* text = nullptr;
    CScrollBarControl* scrollBar = nullptr;
    CTiledArtControl* topEdge = nullptr;
    CTiledArtControl* bottomEdge = nullptr;
    CTiledArtControl* leftEdge = nullptr;
    CTiledArtControl* rightEdge = nullptr;
    uint8_t dragging = 0;
    int32_t pressX = 0;
    int32_t pressY = 0;
};

// Where the last popup was dragged to, kept for the run; known is false before any drag.
struct TextPopupPlace {
    bool known = false;
    int32_t x = 0;
    int32_t y = 0;
};
TextPopupPlace GetTextPopupPlace();
void SetTextPopupPlace(TextPopupPlace place);

// Once a run: unless the settings file chose, popup help is on exactly when the user language is
// not English.
void CheckClientLanguage();
// Lets the next call decide again (tests and a language change).
void ResetClientLanguageCheck();
