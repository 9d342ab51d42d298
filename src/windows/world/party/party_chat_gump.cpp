// The party chat window: a pane of up to 128 lines with its scroll bar inside a tiled border,
// dragged by its body and resized by its grip.
#include <algorithm>

#include "app/settings/settings.h"
#include "gfx/draw/hues.h"
#include "gump/controls/art_size.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/text_pane_control.h"
#include "gump/controls/tiled_art_control.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"
#include "net/handlers/general_info/party_table.h"
#include "windows/world/party/party_gump.h"
#include "world/objects/player_mobile.h"

namespace {

constexpr int32_t kEdgeArt = 2700;
constexpr int32_t kSideArt = 2701;
constexpr int32_t kGripArt = 2703;
constexpr int32_t kScrollArt = 252;
constexpr int32_t kPaneLines = 128;

CPartyChatGump* g_partyChat = nullptr;

// The 15-bit colour of the party message hue.
int32_t PartyColour() {
    // The setting is one higher than the hue row it selects: a setting of 34 reads row 33.
    return GetHueEntry(g_PartyMessageColor - 1).colours[30];
}

}  // namespace

CPartyChatGump::CPartyChatGump() {
    debugName = "party chat gump";
    g_partyChat = this;
    x = 1;
    y = 1;
    pane = new CTextPaneControl(this, true, false, kPaneLines, 0, 0);
    scrollBar = new CScrollBarControl(this);
    for (CTiledArtControl*& b : borders) {
        b = new CTiledArtControl(this);
    }
    grip = new CButtonGump(0, 0, 0, kButtonPush, 0, BeginResizeFree, kGripArt, kGripArt, 0);
    grip->Link(this);
    pane->AddLine(u"Party Chat", PartyColour(), PartyColour(), -1, -1, "");
    // Resize uses the pane, scroll bar, borders and grip without null checks, so it has to follow
    // the creation of them all.
    Resize(200, 100, 0);
    pane->SetScrollOffset(0);
}

CPartyChatGump::~CPartyChatGump() {
    if (g_partyChat == this) {
        g_partyChat = nullptr;
    }
}

// Clamps the size, then lays out every child from the art sizes. If the side art were 10 wide and
// the scroll art 15, a 200-wide window would put the pane at x 25 with width 200 - 20 - 15 = 165,
// leaving the right border clear.
void CPartyChatGump::Resize(int32_t w, int32_t h, int32_t) {
    width = std::max(w, kPartyChatMinWidth);
    height = std::max(h, kPartyChatMinHeight);
    const int32_t t = GumpArtSize(kEdgeArt).h, s = GumpArtSize(kSideArt).w,
                  b = GumpArtSize(kScrollArt).w;
    borders[0]->SetTiled(false, kEdgeArt, 0, 0, width);
    borders[1]->SetTiled(false, kEdgeArt, 0, height - t, width);
    borders[2]->SetTiled(true, kSideArt, 0, t, height - 2 * t);
    borders[3]->SetTiled(true, kSideArt, width - s, t, height - 2 * t);
    scrollBar->SetRect(s, t, height - 2 * t);
    pane->SetRect(s + b, t, width - 2 * s - b, height - 2 * t);
    grip->x = width - grip->width - s;
    grip->y = height - grip->height - t;
}

void CPartyChatGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    // Going from the last child back to the first paints the first child on top.
    for (CGump* c = lastChild; c; c = c->prevSibling) {
        if (c->visible) {
            c->Draw(clip);
        }
    }
}

bool CPartyChatGump::HitTest(int32_t px, int32_t py) {
    // The window paints nothing itself, so only its shown children can be hit.
    return HitsShownChild(px, py);
}

void CPartyChatGump::OnLButtonDown(int32_t px, int32_t py) {
    dragging = true;
    pressX = px;
    pressY = py;
    SetCapturedGump(this);
}

void CPartyChatGump::OnLButtonUp(int32_t, int32_t) {
    dragging = false;
    ClearCapturedGumpIf(this);
}

void CPartyChatGump::OnRButtonUp(int32_t, int32_t) {
    // Capture is given up before the delete so that it does not go on pointing at a destroyed
    // window.
    ClearCapturedGumpIf(this);
    delete this;
}

void CPartyChatGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (dragging) {
        // The press point stays as it was set by the button press; it is not advanced with each
        // move.
        MoveBy(px - pressX, py - pressY, true);
    }
}

// Pane and scroll bar know each other only through this window: the pane's scrolling is passed to
// the bar here, and the bar's to the pane in the two methods below. The bar is created after the
// pane, hence the null test.
void CPartyChatGump::OnChildScrolled(int32_t offset, int32_t maxOffset, int32_t) {
    if (scrollBar) {
        scrollBar->SetPosition(offset, maxOffset);
    }
}

void CPartyChatGump::OnChildScroll(int32_t position, int32_t range, CGump*) {
    pane->SetScrollPosition(position, range);
}

void CPartyChatGump::OnChildScrollLine(int32_t down, CGump*) {
    pane->ScrollLine(down != 0);
}

void CPartyChatGump::AddMessage(std::u16string_view line) {
    pane->AddLine(line, PartyColour(), PartyColour(), -1, -1, "");
}

CPartyChatGump* GetPartyChatGump() {
    return g_partyChat;
}

CPartyChatGump* OpenPartyChatGump() {
    // An open window is returned before membership is checked, so it can still be raised after the
    // player has left the party. The constructor registers each new window, which is what this
    // test finds next time.
    if (g_partyChat) {
        g_partyChat->BringToFront(false);
        return g_partyChat;
    }
    if (!g_Player || !CPartyTable::IsMember(g_Player->serial)) {
        return nullptr;
    }
    auto* chat = new CPartyChatGump();
    chat->Link(nullptr);
    return chat;
}
