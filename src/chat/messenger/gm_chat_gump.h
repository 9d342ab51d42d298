// CGMChatGump: one chat session between the player and a game master over the messenger link:
// a resizable, minimizable window with a title line, the conversation with its scroll bar and
// the input line, built from its own copies of the chat controls (not family members for the
// keyboard focus, plain tooltips). Opening it accepts the session; closing it ends it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "chat/minimized_window.h"
#include "gump/controls/control_gump.h"

class CButtonGump;
class CScrollBarControl;
class CTextPaneControl;
class CTiledArtControl;

inline constexpr int32_t kGMChatMinimizedArt = 2642;
inline constexpr size_t kGMChatNameUnits = 255;

class CGMChatGump : public CControlGump {
public:
    CGMChatGump(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sessionId,
                std::u16string_view requesterName);
    ~CGMChatGump() override;

    // A line of the conversation in the colours of its kind (1, 3 staff; 2 muted; 4 the player;
    // 5 the system; else a member).
    void AddMessage(std::u16string_view text, int32_t kind, int32_t selectionStart,
                    int32_t selectionEnd, std::string_view tag);
    // The divider's top: the height less the input area, at least 90.
    int32_t DividerTop() const;

    bool IsGMChatGump() const override { return true; }
    bool IsGMChatPart() const override { return true; }
    bool IsControlGump() const override { return false; }
    CGump* ChildAt(int32_t x, int32_t y, CGump* excluded) override;
    void Draw(const Rect& clip) override;
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t, int32_t) override {}
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnHover() override;
    void Resize(int32_t w, int32_t h, int32_t flag) override;
    void OnKey(uint32_t key) override;
    CWString GetToolTipString(int32_t screenX, int32_t screenY) override;
    void OnButton(int32_t) override {}
    void OnChildEvent(std::u16string_view text, CGump* sender) override;
    bool OnChildSubmit(std::u16string_view text, CGump* sender) override;
    void OnChildScrolled(int32_t offset, int32_t maxOffset, int32_t childId) override;
    void OnChildScroll(int32_t position, int32_t range, CGump* sender) override;
    void OnChildScrollLine(int32_t down, CGump* sender) override;
    void OnFocusLost() override;

    CButtonGump* minimizeButton = nullptr;
    CButtonGump* resizeButton = nullptr;
    CButtonGump* closeButton = nullptr;
    CTextPaneControl* title = nullptr;
    CTextPaneControl* input = nullptr;
    CTextPaneControl* conversation = nullptr;
    CScrollBarControl* scrollBar = nullptr;
    CTiledArtControl* strips[7] = {};
    int32_t inputHeight = 120;
    int32_t sessionId = 0;
    std::u16string requesterName;
    MinimizedPress press;

private:
    void Layout();
    void FocusInput();
    // "session name", as the accept, end and message lines begin.
    std::u16string SessionText() const;
};

CGMChatGump* GetGMChatGump();
bool IsGMChatOpen();
// An "/e" line: the GM ended the session; a message box says so and the window closes.
void EndGMChatSession();
// An "/m" line, from its first unit, into the conversation when the window is open.
void AddGMChatMessage(std::u16string_view line);
