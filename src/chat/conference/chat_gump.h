// CChatGump: the conference chat window, one at a time: the conference and command lines with
// their menus, the message log, the member list and the input line, split by two dividers;
// minimized it is a small picture that marks new private messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gump/controls/control_gump.h"

class CButtonGump;
class CChatListPopup;
class CScrollBarControl;
class CTextPaneControl;
class CTiledArtControl;

// The text and name colours of a message kind: 1 and 3 moderators, 2 muted, 4 the player, 5 the
// system, anything else a member.
struct ChatKindColours {
    int32_t text = 0;
    int32_t name = 0;
};
ChatKindColours ChatColoursOfKind(int32_t kind);

inline constexpr int32_t kChatDefaultInputHeight = 120;
inline constexpr int32_t kChatDefaultMemberWidth = 200;
inline constexpr int32_t kChatMinimizedArt = 2642;
inline constexpr int32_t kChatAlertArt = 2643;

class CChatGump : public CControlGump {
public:
    CChatGump(int32_t x, int32_t y, int32_t w, int32_t h, std::u16string_view ownName);
    ~CChatGump() override;

    bool IsChatGump() const override { return true; }
    // The divider positions: x = width less the member width, at least 34; y = height less the
    // input height, at least 90.
    int32_t GetMinWidth() const;
    int32_t GetMinHeight() const;
    // A list popup of the window is being destroyed: the pointer that names it is cleared.
    void OnListPopupClosed(CGump* popup);

    // Log lines; the selection range is drawn in the name colour.
    void AddLogLine(std::u16string_view text, int32_t colour, int32_t nameColour,
                    int32_t selectionStart, int32_t selectionEnd, std::string_view tag);
    void AddMessage(std::u16string_view text, int32_t kind, int32_t selectionStart,
                    int32_t selectionEnd, std::string_view tag);
    // A member's message (sub-commands 37-39): kind digit and name, then the message.
    void AddMemberMessage(int32_t command, std::u16string_view member, std::u16string_view message,
                          std::string_view language);
    // Lists a conference, or sets whether a listed one needs a password; the new count.
    int32_t AddConference(std::u16string_view name, bool needsPassword);
    void RemoveConference(std::u16string_view name);
    // A status digit and a name: the name is listed, or recoloured when it is listed already.
    void UpdateMember(std::u16string_view statusAndName);
    void RemoveMember(std::u16string_view name);
    void ClearMembers();
    // The player joined the conference.
    void Joined(std::u16string_view name);
    // Folds the window into its picture, and back.
    void MinimizeChat();
    void RestoreChat();

    void Resize(int32_t w, int32_t h, int32_t flag) override;
    void OnButton(int32_t id) override;
    void OnChildEvent(std::u16string_view event, CGump* sender) override;
    bool OnChildSubmit(std::u16string_view text, CGump* sender) override;
    void OnChildScrolled(int32_t offset, int32_t maxOffset, int32_t childId) override;
    void OnChildScroll(int32_t position, int32_t range, CGump* sender) override;
    void OnChildScrollLine(int32_t down, CGump* sender) override;
    void OnDialogDone(CGump* dialog, std::u16string_view first,
                      const std::u16string_view* second) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void HandleCapturedMouseMove(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t, int32_t) override {}
    void OnHover() override;
    void OnKey(uint32_t key) override;
    bool HitTest(int32_t x, int32_t y) override;
    // Minimized, the picture is the whole window: no child is hit.
    CGump* ChildAt(int32_t x, int32_t y, CGump* excluded) override;
    void Draw(const Rect& clip) override;

    CButtonGump* minimizeButton = nullptr;
    CButtonGump* resizeGrip = nullptr;
    CButtonGump* dividerGrip = nullptr;
    CButtonGump* closeButton = nullptr;
    CButtonGump* conferenceArrow = nullptr;
    CButtonGump* commandArrow = nullptr;
    CTextPaneControl* conferenceLine = nullptr;
    CTextPaneControl* commandLine = nullptr;
    CTextPaneControl* input = nullptr;
    CTextPaneControl* members = nullptr;
    CTextPaneControl* log = nullptr;
    CScrollBarControl* logScrollBar = nullptr;
    CScrollBarControl* memberScrollBar = nullptr;
    CTiledArtControl* strips[9] = {};
    CChatListPopup* conferencePopup = nullptr;
    CChatListPopup* commandPopup = nullptr;
    int32_t inputHeight = kChatDefaultInputHeight;
    int32_t memberWidth = kChatDefaultMemberWidth;
    // (name, join command); entry 0 starts a new conference and has no command.
    std::vector<std::pair<std::u16string, std::u16string>> conferences;
    // The command menu: (label, command).
    std::vector<std::pair<std::u16string, std::u16string>> commands;
    std::u16string ownName;
    int32_t alertShown = 0;
    bool dragging = false;
    int32_t clickCount = 0;
    uint32_t firstClickTick = 0;
    bool moved = false;

private:
    void Layout();
    void PaintMinimizedPicture(bool alert);
    void FocusInput();
    void PutCommand(std::u16string_view command);
};

// The open chat window, or null.
CChatGump* GetChatGump();
// The server opened the chat for the player under the chat name: at the saved place, or at the
// top left at 640 x 480.
void OpenChatGump(std::u16string_view ownName);
// Asks the server to open the chat (packet 0xB5) under the name; empty for the one it knows.
void SendOpenChatRequest(std::u16string_view name);
