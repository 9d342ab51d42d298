// CChatListPopup: a framed, scrollable list that pops up under a chat menu, at most 11 lines
// high, and reports the clicked line to its window as CControlGump::OnChildEvent. A right click
// closes it; its window is told when it goes.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "gump/controls/control_gump.h"

class CScrollBarControl;
class CTextPaneControl;
class CTiledArtControl;

struct ChatListItem {
    std::u16string_view text;
    int32_t value = 0;
};

inline constexpr int32_t kChatListMaxVisibleLines = 11;

class CChatListPopup : public CControlGump {
public:
    // Sizes itself for the items (background as for a text pane) and links itself into the
    // window; the window places it.
    CChatListPopup(CGump* window, std::span<const ChatListItem> items, int32_t background);
    ~CChatListPopup() override;

    // Cuts the popup to a window that shrank, and lays it out again when that changed it.
    void FitToParent();

    bool HitTest(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnChildScrolled(int32_t offset, int32_t maxOffset, int32_t childId) override;
    void OnChildScroll(int32_t position, int32_t range, CGump* sender) override;
    void OnChildScrollLine(int32_t down, CGump* sender) override;

    CTiledArtControl* topEdge = nullptr;
    CTiledArtControl* bottomEdge = nullptr;
    CTiledArtControl* leftEdge = nullptr;
    CTiledArtControl* rightEdge = nullptr;
    CTextPaneControl* list = nullptr;
    CScrollBarControl* scrollBar = nullptr;

private:
    void Layout();
    // The largest size the window leaves: its height less arts 252 and 2700, its width.
    void CutToParent();
};
