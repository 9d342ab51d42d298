/*
 * Runs the GM chat window: a title, a conversation with a scroll bar, an input pane and border
 * strips, all placed by Layout, and a small picture that stands in when minimized. Typed lines go
 * out over the chat link behind the session text, and arriving lines are added to the
 * conversation. The constructor and the destructor each send a line for the session, so the
 * window's life marks the session's. The children report their events to the window, which passes
 * them on to the pane or bar concerned.
 */
#include "chat/messenger/gm_chat_gump.h"

#include <algorithm>

#include "app/settings/settings.h"
#include "app/text/wide_text.h"
#include "chat/conference/chat_gump.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/messenger_dialogs.h"
#include "chat/translated_chat_line.h"
#include "chat/translation.h"
#include "gump/controls/art_size.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/text_pane_control.h"
#include "gump/controls/tiled_art_control.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"

namespace {

constexpr int32_t kEdgeArt = 2700;
constexpr int32_t kSideArt = 2701;
constexpr int32_t kArrowArt = 252;
constexpr int32_t kTrackArt = 256;
constexpr int32_t kMinDivider = 90;

// Set from construction to destruction; the free functions test it to learn whether a chat is
// open.
CGMChatGump* g_gmChat = nullptr;

// The window's own copies of the chat controls: parts of the GM chat window rather than family
// members, with the plain tooltip.
class CGMChatTiledArtControl : public CTiledArtControl {
public:
    using CTiledArtControl::CTiledArtControl;
    bool IsControlGump() const override { return false; }
    bool IsGMChatPart() const override { return true; }
    CWString GetToolTipString(int32_t sx, int32_t sy) override {
        return CGump::GetToolTipString(sx, sy);
    }
};

class CGMChatTextPane : public CTextPaneControl {
public:
    using CTextPaneControl::CTextPaneControl;
    bool IsControlGump() const override { return false; }
    bool IsGMChatPart() const override { return true; }
    CWString GetToolTipString(int32_t sx, int32_t sy) override {
        return CGump::GetToolTipString(sx, sy);
    }
};

class CGMChatScrollBar : public CScrollBarControl {
public:
    using CScrollBarControl::CScrollBarControl;
    bool IsControlGump() const override { return false; }
    bool IsGMChatPart() const override { return true; }
    CWString GetToolTipString(int32_t sx, int32_t sy) override {
        return CGump::GetToolTipString(sx, sy);
    }
    // Two pixels wider than the track art.
    void Place(int32_t px, int32_t py, int32_t h) {
        SetRect(px, py, h);
        // Layout starts the conversation two pixels further right to make room for this.
        width += 2;
    }
};

void MinimizeGMChat(CGump* window) {
    if (window)
        window->Minimize();
}

CButtonGump* MakeButton(CGump* window, ButtonCallback callback, int32_t art, int32_t pressed) {
    // Made at 0, 0, since Layout gives the three buttons their real places.
    auto* button = new CButtonGump(0, 0, 0, kButtonPush, 0, callback, art, pressed, 0);
    button->Link(window);
    return button;
}

void DeliverTranslatedGMChatLine(void* pane, int32_t, std::u16string_view name,
                                 std::u16string_view translation) {
    // The pane is the bare pointer that OnLButtonUp queued with the line, so it must still exist
    // when the translation arrives.
    AddTranslatedChatLine(static_cast<CTextPaneControl*>(pane), name, translation);
}

}  // namespace

CGMChatGump* GetGMChatGump() {
    return g_gmChat;
}

bool IsGMChatOpen() {
    return g_gmChat != nullptr;
}

CGMChatGump::CGMChatGump(int32_t px, int32_t py, int32_t w, int32_t h, int32_t session,
                         std::u16string_view name)
    : sessionId(session), requesterName(name.substr(0, kGMChatNameUnits)) {
    debugName = "gm chat gump";
    g_gmChat = this;
    x = px;
    y = py;
    const ArtSize picture = GumpArtSize(kGMChatMinimizedArt);
    minimizedWidth = picture.w;
    minimizedHeight = picture.h;
    frames.resize(2);
    // Frame 1 holds the minimized picture; HitTest also reads its pixels to learn the picture's
    // shape.
    frames[1].Allocate(picture.w, picture.h);
    PaintMinimizedArt(frames[1], kGMChatMinimizedArt);
    // The order matters, as Layout gives each strip its role by index.
    for (CTiledArtControl*& strip : strips)
        strip = new CGMChatTiledArtControl(this);
    minimizeButton = MakeButton(this, MinimizeGMChat, 2710, 2711);
    closeButton = MakeButton(this, OnCloseGump, 2708, 2709);
    scrollBar = new CGMChatScrollBar(this);
    title = new CGMChatTextPane(this, false, false, 1, 0, g_ChatColorConferenceMenuBackground);
    conversation = new CGMChatTextPane(this, true, false, 256, 1, g_ChatColorTextBackground);
    input = new CGMChatTextPane(this, true, false, 12, 2, g_ChatColorInputBackground);
    resizeButton = MakeButton(this, BeginResizeFree, 2703, 2703);
    title->AddLine(u"QUILLMOOR ONLINE GM CHAT", g_ChatColorSystemMessage, 0, -1, -1, "");
    conversation->AddLine(u"Welcome to Quillmoor Online GM chat!", g_ChatColorSystemMessage, 0, -1,
                          -1, "");
    input->AddLine(u"", g_ChatColorInput, 0, -1, -1, "");
    input->BeginEdit();
    width = w;
    height = h;
    // Every child must exist by now, because Layout uses their pointers without a test.
    Layout();
    Link(nullptr);
    SendGMChatLine(10, SessionText());
}

CGMChatGump::~CGMChatGump() {
    if (g_gmChat == this)
        g_gmChat = nullptr;
    // Pending translations hold a pointer to the conversation pane and would otherwise deliver
    // into a destroyed one.
    Translation::CancelRequests(conversation);
    ClearCapturedGumpIf(this);
    SendGMChatLine(11, SessionText());
}

std::u16string CGMChatGump::SessionText() const {
    // Session 7 with the name Ann gives "7 Ann"; the name was cut to kGMChatNameUnits in the
    // constructor.
    return AsciiToWide(std::to_string(sessionId)) + u" " + requesterName;
}

int32_t CGMChatGump::DividerTop() const {
    // The input's height is counted from the bottom. A height of 300 with an input of 80 puts the
    // divider at 220; a height of 150 would give 70, which is raised to 90.
    return std::max(height - inputHeight, kMinDivider);
}

void CGMChatGump::Layout() {
    const int32_t W = width, H = height;
    const int32_t w1 = GumpArtSize(kSideArt).w;
    const int32_t h0 = GumpArtSize(kEdgeArt).h;
    const ArtSize arrow = GumpArtSize(kArrowArt);
    const int32_t w2 = arrow.w, h2 = arrow.h;
    const int32_t D = DividerTop();
    strips[0]->SetTiled(false, kEdgeArt, 0, 0, W);
    strips[1]->SetTiled(false, kEdgeArt, 0, H - h0, W);
    // This strip lies under the title row and strip 3 lies at the divider. With edge art 4 high
    // and an arrow 20 high, the title runs from 4 to 24 and this strip from 24 to 28.
    strips[2]->SetTiled(false, kEdgeArt, w1, h0 + h2, W - 2 * w1);
    strips[3]->SetTiled(false, kEdgeArt, w1, D, W - 2 * w1);
    strips[4]->SetTiled(true, kSideArt, 0, h0, H - 2 * h0);
    strips[5]->SetTiled(true, kSideArt, W - w1, h0, H - 2 * h0);
    strips[6]->SetTiled(true, kTrackArt, w1, h0, h2);
    closeButton->x = W - closeButton->width - w1;
    closeButton->y = h0;
    // Counted from the close button, whose x must be set first.
    minimizeButton->x = closeButton->x - minimizeButton->width;
    minimizeButton->y = h0;
    resizeButton->x = W - resizeButton->width - w1;
    resizeButton->y = H - resizeButton->height - h0;
    // In a very small window the subtractions can reach zero or less, so pane and bar sizes are
    // held at 1 or more.
    auto atLeastOne = [](int32_t v) { return std::max(v, 1); };
    title->SetRect(w1, h0, atLeastOne(W - 2 * w1 - closeButton->width - minimizeButton->width),
                   atLeastOne(h2));
    static_cast<CGMChatScrollBar*>(scrollBar)->Place(w1, 2 * h0 + h2, atLeastOne(D - 2 * h0 - h2));
    // With the divider at 220 and the sizes above, the pane starts at 28 and is 192 high, so it
    // ends at the divider. With W 400, side art 6 wide and an arrow 12 wide, it starts at 20 and
    // is 374 wide, ending at 394, where the right strip begins.
    conversation->SetRect(w1 + w2 + 2, 2 * h0 + h2, atLeastOne(W - 2 * w1 - w2 - 2),
                          atLeastOne(D - 2 * h0 - h2));
    // In a window 300 high this starts at 224 and is 72 high, ending at 296, where the bottom
    // strip begins.
    input->SetRect(w1, D + h0, atLeastOne(W - 2 * w1), atLeastOne(H - 2 * h0 - D));
}

void CGMChatGump::Resize(int32_t w, int32_t h, int32_t) {
    width = w;
    height = h;
    Layout();
}

void CGMChatGump::AddMessage(std::u16string_view text, int32_t kind, int32_t selectionStart,
                             int32_t selectionEnd, std::string_view tag) {
    const ChatKindColours colours = ChatColoursOfKind(kind);
    conversation->AddLine(text, colours.text, colours.name, selectionStart, selectionEnd, tag);
}

CGump* CGMChatGump::ChildAt(int32_t px, int32_t py, CGump* excluded) {
    // While minimized the window answers for itself and no child can be hit. When open, the first
    // visible child under the point wins, and a point on none gives null.
    if (minimized)
        return HitTest(px, py) ? this : nullptr;
    for (CGump* child = firstChild; child; child = child->nextSibling)
        if (child != excluded && child->visible && child->HitTest(px - child->x, py - child->y))
            return child->ChildAt(px - child->x, py - child->y, excluded);
    return nullptr;
}

bool CGMChatGump::HitTest(int32_t px, int32_t py) {
    // Empty pixels of the picture do not count as a hit, so clicks there miss the window.
    if (minimized)
        return frames[1].PixelAt(px, py) != 0;
    return HitsShownChild(px, py);
}

void CGMChatGump::Draw(const Rect& clip) {
    if (!visible)
        return;
    if (minimized) {
        DrawMinimizedPicture(*this, clip);
        return;
    }
    CControlGump::Draw(clip);
}

void CGMChatGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(GetKeyboardFocus() == this);
    dragAnchorX = px;
    dragAnchorY = py;
    press.Press(minimized);
}

void CGMChatGump::OnHover() {
    press.Hover();
}

void CGMChatGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (press.pressed)
        MoveBy(px - dragAnchorX, py - dragAnchorY, true);
}

void CGMChatGump::FocusInput() {
    // Dropping the focus first makes the next call a change even when the window already has it.
    SetKeyboardFocus(nullptr);
    SetKeyboardFocus(this);
    input->caret = static_cast<int32_t>(input->GetEditText().size());
    input->Redraw();
}

void CGMChatGump::OnLButtonUp(int32_t px, int32_t py) {
    const MinimizedPress::Release release = press.Up();
    // The end of a drag is settled first, so that it neither restores the window nor moves the
    // focus.
    if (release == MinimizedPress::kDragEnded) {
        SetCapturedGump(nullptr);
        return;
    }
    if (release == MinimizedPress::kDoubleClick && minimized) {
        Restore();
        PaintMinimizedArt(frames[1], kGMChatMinimizedArt);
    }
    // Tested again after a possible Restore: a plain click on the picture stops here, while a
    // window just restored goes on as an open one.
    if (minimized) {
        SetCapturedGump(nullptr);
        return;
    }
    // The left and top borders belong to the title, the right and bottom ones do not. A click on
    // the title leaves the focus where it is.
    const bool inTitle = px >= title->x && px < title->x + title->width && py >= title->y &&
                         py < title->y + title->height;
    if (!inTitle)
        FocusInput();
    // With automatic translation on, a click on a conversation line queues it, provided its tag
    // yields a target language. The conversation goes along as the pane that receives the result.
    if (g_TranslationAutomatic[0]) {
        if (const PaneLine* line = conversation->LineAtMouse();
            line && Translation::SetTargetLanguage(line->tag))
            Translation::QueueLine(u"", line->text, DeliverTranslatedGMChatLine, conversation, 0);
    }
    SetCapturedGump(nullptr);
}

void CGMChatGump::OnKey(uint32_t key) {
    // The window holds the keyboard focus, not the input pane, so keys have to be handed down.
    input->OnKey(key);
}

CWString CGMChatGump::GetToolTipString(int32_t sx, int32_t sy) {
    return CGump::GetToolTipString(sx, sy);
}

void CGMChatGump::OnChildEvent(std::u16string_view text, CGump*) {
    // Appended before the focus call, which puts the caret behind the last character and so behind
    // this text.
    input->AppendEditText(text);
    FocusInput();
}

bool CGMChatGump::OnChildSubmit(std::u16string_view text, CGump*) {
    // Typing "hello" in session 7 of Ann sends "7 Ann hello". The line is not added to the
    // conversation here.
    SendGMChatLine(12, SessionText() + u" " + std::u16string(text));
    return true;
}

void CGMChatGump::OnChildScrolled(int32_t offset, int32_t maxOffset, int32_t childId) {
    // The input pane can report scrolling too, but the bar belongs to the conversation.
    if (childId == conversation->id)
        scrollBar->SetPosition(offset, maxOffset);
}

void CGMChatGump::OnChildScroll(int32_t position, int32_t range, CGump*) {
    conversation->SetScrollPosition(position, range);
    // Read back from the pane, so the bar shows the offset the pane settled on rather than the one
    // asked for.
    scrollBar->SetPosition(conversation->scrollOffset, conversation->maxOffset);
}

void CGMChatGump::OnChildScrollLine(int32_t down, CGump*) {
    conversation->ScrollLine(down != 0);
}

void CGMChatGump::OnFocusLost() {
    input->OnFocusLost();
}

void EndGMChatSession() {
    CGMChatGump* chat = g_gmChat;
    if (!chat)
        return;
    constexpr int32_t kWidth = 150, kHeight = 100;
    // The notice is centred on the chat window, so it is made while that window still exists: with
    // x 100 and a width of 400 it opens at 225. It has no owner and so stays after the delete.
    new CMessengerChoiceGump(nullptr, chat->x + (chat->width - kWidth) / 2,
                             chat->y + (chat->height - kHeight) / 2, kWidth, kHeight, 0,
                             u"The GM has ended this chat session.");
    delete chat;
}

void AddGMChatMessage(std::u16string_view line) {
    // A line that arrives with no chat open is dropped.
    if (g_gmChat)
        g_gmChat->AddMessage(line, 0, -1, -1, "");
}
