/*
 * Builds a framed text pane out of child controls and lets the player drag it by press, captured
 * moves and release. Scroll events run both ways between the pane and its scroll bar through the
 * popup, their parent. The current popup, the last dragged place and the language flag are
 * file-level state, so the place and the flag outlive any one popup.
 */
#include "chat/help/text_popup_gump.h"

#include "app/language/language.h"
#include "app/settings/config_text.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/art_size.h"
#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/text_pane_control.h"
#include "gump/controls/tiled_art_control.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/popup_help.h"

namespace {

constexpr int32_t kEdgeArt = 2700;
constexpr int32_t kSideArt = 2701;
constexpr int32_t kArrowArt = 252;

CTextPopupGump* g_popup = nullptr;
TextPopupPlace g_place;
bool g_languageChecked = false;

// The popup's pane measures and draws in the popup-help font while it is in force.
class PopupFont {
public:
    // The switch applies to text panes at large, so it is held for one scope and the destructor
    // drops it on every way out. Copying is barred because a copy's end would drop it too early.
    PopupFont() { SetTextPanesUsePopupFont(true); }
    ~PopupFont() { SetTextPanesUsePopupFont(false); }
    PopupFont(const PopupFont&) = delete;
    PopupFont& operator=(const PopupFont&) = delete;
};

}  // namespace

CGump* GetTextPopupGump() {
    return g_popup;
}

TextPopupPlace GetTextPopupPlace() {
    return g_place;
}

void SetTextPopupPlace(TextPopupPlace place) {
    g_place = place;
}

CTextPopupGump::CTextPopupGump(int32_t px, int32_t py, int32_t w, int32_t h,
                               std::u16string_view value) {
    debugName = "text popup gump";
    x = px;
    y = py;
    width = w;
    height = h;
    g_popup = this;
    // Stays in force until the constructor returns, so the pane is filled and sized in the same
    // font.
    const PopupFont font;
    text = new CTextPaneControl(this, true, false, 1, 0, 0);
    scrollBar = new CScrollBarControl(this);
    topEdge = new CTiledArtControl(this);
    bottomEdge = new CTiledArtControl(this);
    leftEdge = new CTiledArtControl(this);
    rightEdge = new CTiledArtControl(this);
    text->AddLine(value, g_PopupHelp.textColor, g_PopupHelp.textColor, -1, -1, "");
    const int32_t H = GumpArtSize(kEdgeArt).h, W = GumpArtSize(kSideArt).w,
                  A = GumpArtSize(kArrowArt).w;
    topEdge->SetTiled(false, kEdgeArt, 0, 0, w);
    bottomEdge->SetTiled(false, kEdgeArt, 0, h - H, w);
    leftEdge->SetTiled(true, kSideArt, 0, H, h - 2 * H);
    rightEdge->SetTiled(true, kSideArt, w - W, H, h - 2 * H);
    scrollBar->SetRect(W, H, h - 2 * H);
    // With w 200, side art 8 wide and an arrow 12 wide, the text starts at 20 and is 172 wide, so
    // it ends at 192, where the right edge begins.
    text->SetRect(W + A, H, w - 2 * W - A, h - 2 * H);
    text->SetScrollOffset(0);
    Link(nullptr);
    if (g_PopupHelp.sticky && g_place.known) {
        MoveTo(g_place.x, g_place.y, false);
    }
}

CTextPopupGump::~CTextPopupGump() {
    // A popup destroyed after a newer one was made must leave the newer one's pointer alone.
    if (g_popup == this) {
        g_popup = nullptr;
    }
}

bool CTextPopupGump::HitTest(int32_t px, int32_t py) {
    return HitsShownChild(px, py);
}

void CTextPopupGump::OnLButtonDown(int32_t px, int32_t py) {
    dragging = 1;
    pressX = px;
    pressY = py;
    SetCapturedGump(this);
}

void CTextPopupGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!dragging) {
        return;
    }
    MoveBy(px - pressX, py - pressY, false);
    // Read back after MoveBy, so the stored place is where the popup really ended up.
    g_place = {true, x, y};
}

void CTextPopupGump::OnLButtonUp(int32_t, int32_t) {
    dragging = 0;
    ClearCapturedGumpIf(this);
}

void CTextPopupGump::OnChildScrolled(int32_t offset, int32_t maxOffset, int32_t) {
    // The pane is created before the scroll bar, so a report from it that early would find this
    // null.
    if (scrollBar) {
        scrollBar->SetPosition(offset, maxOffset);
    }
}

void CTextPopupGump::OnChildScroll(int32_t position, int32_t range, CGump*) {
    const PopupFont font;
    text->SetScrollPosition(position, range);
}

void CTextPopupGump::OnChildScrollLine(int32_t down, CGump*) {
    const PopupFont font;
    text->ScrollLine(down != 0);
}

void CheckClientLanguage() {
    if (g_languageChecked) {
        return;
    }
    g_languageChecked = true;
    InitLocalization();
    // A choice made in the settings file wins; the language name is looked up only without one.
    if (!g_PopupHelp.configDecided) {
        g_PopupHelp.active = EqualsNoCase(GetUserLanguageName(), "english") ? 0 : 1;
    }
}

void ResetClientLanguageCheck() {
    g_languageChecked = false;
}
