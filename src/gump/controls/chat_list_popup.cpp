/*
 * Builds a framed list of chat choices and keeps its text pane and scroll bar in step. The
 * constructor creates the children, measures the items, cuts the size to the window, places
 * everything and then links itself in. Afterwards the two scrolling children talk through this
 * popup: the pane's new offset goes to the bar, and the bar's moves and arrow steps go to the
 * pane. Deleting the popup reports to the parent when that is a chat window.
 */
#include "gump/controls/chat_list_popup.h"

#include <algorithm>

#include "app/settings/settings.h"
#include "chat/conference/chat_gump.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/art_size.h"
#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/text_pane_control.h"
#include "gump/controls/tiled_art_control.h"

namespace {

constexpr int32_t kEdgeArt = 2700;  // top and bottom
constexpr int32_t kSideArt = 2701;  // left and right
constexpr int32_t kArrowArt = 252;
constexpr int32_t kThumbArt = 254;

}  // namespace

CChatListPopup::CChatListPopup(CGump* window, std::span<const ChatListItem> items,
                               int32_t background) {
    debugName = "chat list popup";
    parent = window;
    topEdge = new CTiledArtControl(this);
    bottomEdge = new CTiledArtControl(this);
    leftEdge = new CTiledArtControl(this);
    rightEdge = new CTiledArtControl(this);
    list = new CTextPaneControl(this, false, true, 2048, 0, background);
    scrollBar = new CScrollBarControl(this);
    const ArtSize edge = GumpArtSize(kEdgeArt), side = GumpArtSize(kSideArt),
                  arrow = GumpArtSize(kArrowArt);
    int32_t widest = 0;
    for (const ChatListItem& item : items) {
        list->AddLine(item.text, g_ChatColorMenuOption, 0, -1, -1, "");
    }
    for (const ChatListItem& item : items) {
        widest = std::max(widest, list->TextWidthInPaneFont(item.text));
    }
    // Layout takes the two sides and the scroll bar column off again, so the pane ends up 4 pixels
    // wider than the widest text.
    width = widest + 2 * side.w + arrow.w + 4;
    const auto shown = static_cast<int32_t>(
        std::min<size_t>(items.size(), static_cast<size_t>(kChatListMaxVisibleLines)));
    // A line counts as 18 pixels: 3 items need 54 plus both edges, and 20 items stop at 11 lines,
    // 198 plus edges. The second operand keeps a short list tall enough for both arrows and the
    // thumb.
    height =
        std::max(2 * (edge.h + 9 * shown), GumpArtSize(kThumbArt).h + 2 * edge.h + 2 * arrow.h);
    CutToParent();
    Layout();
    Link(window);
}

CChatListPopup::~CChatListPopup() {
    if (parent && parent->IsChatGump()) {
        static_cast<CChatGump*>(parent)->OnListPopupClosed(this);
    }
}

void CChatListPopup::CutToParent() {
    if (!parent) {
        return;
    }
    height = std::min(height, parent->height - GumpArtSize(kArrowArt).h - GumpArtSize(kEdgeArt).h);
    width = std::min(width, parent->width);
}

// Can shrink the popup but never widens it again, as CutToParent takes minimums. Layout returns
// the list to its top, so it is skipped when the size stayed the same.
void CChatListPopup::FitToParent() {
    const int32_t oldWidth = width, oldHeight = height;
    CutToParent();
    if (width != oldWidth || height != oldHeight) {
        Layout();
    }
}

void CChatListPopup::Layout() {
    const ArtSize edge = GumpArtSize(kEdgeArt), side = GumpArtSize(kSideArt),
                  arrow = GumpArtSize(kArrowArt);
    const int32_t inner = height - 2 * edge.h;
    topEdge->SetTiled(false, kEdgeArt, 0, 0, width);
    bottomEdge->SetTiled(false, kEdgeArt, 0, height - edge.h, width);
    leftEdge->SetTiled(true, kSideArt, 0, edge.h, inner);
    rightEdge->SetTiled(true, kSideArt, width - side.w, edge.h, inner);
    scrollBar->SetRect(side.w, edge.h, inner);
    list->SetRect(side.w + arrow.w, edge.h, width - 2 * side.w - arrow.w, inner);
    list->SetScrollOffset(0);
}

// Hit only where a child is.
bool CChatListPopup::HitTest(int32_t px, int32_t py) {
    return HitsShownChild(px, py);
}

void CChatListPopup::OnRButtonUp(int32_t, int32_t) {
    delete this;
}

void CChatListPopup::OnChildScrolled(int32_t offset, int32_t maxOffset, int32_t) {
    // The bar is created after the list, so it is still null while the list is being constructed.
    if (scrollBar) {
        scrollBar->SetPosition(offset, maxOffset);
    }
}

void CChatListPopup::OnChildScroll(int32_t position, int32_t range, CGump*) {
    list->SetScrollPosition(position, range);
}

void CChatListPopup::OnChildScrollLine(int32_t down, CGump*) {
    list->ScrollLine(down != 0);
}
