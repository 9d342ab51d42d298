/*
 * Keeps rows of text in fixed arrays, paints them into the gump's own frame and turns pointer
 * positions back into entries. A press stores its point; the next hover tick, or the release if
 * that comes sooner, passes the point to the chooser's ChooseAt. That fills a target field or
 * tells the owner, and the scrolling chooser with a target then deletes itself. Changes to
 * firstShown, hover or the rows show up after a Redraw. For the server list, destruction is also a
 * step of the log-in: notChosen decides whether the main menu or a connecting box follows.
 */
#include "gump/controls/choice_gumps.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string>

#include "app/language/cliloc.h"
#include "app/report/memory.h"
#include "app/settings/settings.h"
#include "app/shell/main_window.h"
#include "app/text/text_field_copy.h"
#include "frontend/main_menu_gump.h"
#include "frontend/server_list.h"
#include "frontend/server_select_gump.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/input_control.h"
#include "gump/controls/text_field_traits.h"
#include "gump/controls/thumb_gump.h"
#include "gump/controls/unicode_input_control.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/waiting_gump.h"
#include "net/login/connecting_box.h"
#include "net/login/login_flow.h"
#include "net/transport/connections.h"

namespace {

constexpr uint16_t kDefaultRowHue = 902;
constexpr uint16_t kHoverRowHue = 53;
constexpr uint16_t kServerHoverRowHue = 33;
// Indexed together with kMarkerX and markerIds by the value of SortKey, so the order of all three
// must match that enum.
constexpr int32_t kMarkerArts[3] = {2360, 2361, 2362};
constexpr int32_t kMarkerX[3] = {26, 40, 54};
constexpr int32_t kPromptFont = 6;
constexpr int32_t kPanelFont = 9;
constexpr int32_t kRowFont = 5;
constexpr int32_t kUnknownLatency = 999999;
constexpr uint32_t kServerListLabel = 1044580;
constexpr int32_t kPromptLabelWidth = 160;
constexpr int32_t kPromptLabelFont = 9;
// Past the prompt's last glyph, before the first sort button.
constexpr int32_t kPromptRoom = 4;
constexpr int32_t kSortButtonGap = 4;

void CopyCut(char (&to)[kChoiceTextBytes], const char* from) {
    CopyIntoField(to, from ? from : "");
}

uint16_t RowHue(uint16_t hue) {
    return hue ? hue : kDefaultRowHue;
}

// The button hands its parent to the callback, so the cast holds as long as the arrows are linked
// to a CScrollChoiceGump.
void ScrollUpCallback(CGump* list) {
    static_cast<CScrollChoiceGump*>(list)->ScrollUp();
}

void ScrollDownCallback(CGump* list) {
    static_cast<CScrollChoiceGump*>(list)->ScrollDown();
}

}  // namespace

// Leaves wideTexts untouched and paints nothing: in wide mode the caller fills the wide row
// itself, and calls Redraw once the rows are in.
int32_t ChoiceListGump::AddEntry(int32_t id, const char* text, uint16_t hue, const char* second,
                                 const char* third) {
    if (count >= kChoiceCapacity) {
        return count;
    }
    ids[count] = id;
    hues[count] = hue;
    CopyCut(texts[count], text);
    CopyCut(secondTexts[count], second);
    CopyCut(thirdTexts[count], third);
    return ++count;
}

// Blanks the text columns but leaves count, ids and hues, so the rows still exist and can be hit;
// ClearEntries is what drops them.
void ChoiceListGump::ClearEntryTexts() {
    std::memset(texts, 0, sizeof(texts));
    std::memset(secondTexts, 0, sizeof(secondTexts));
    std::memset(thirdTexts, 0, sizeof(thirdTexts));
    std::memset(wideTexts, 0, sizeof(wideTexts));
}

int32_t ChoiceListGump::EntryAt(int32_t px, int32_t py, int32_t rowHeight) const {
    return EntryIn(px, py, rowHeight, list.right);
}

int32_t ChoiceListGump::HoverEntryAt(int32_t px, int32_t py, int32_t rowHeight) const {
    return EntryIn(px, py, rowHeight, ListRight());
}

int32_t ChoiceListGump::EntryIn(int32_t px, int32_t py, int32_t rowHeight, int32_t right) const {
    if (rowHeight <= 0 || px < list.left || px >= right || py < list.top || py >= list.bottom) {
        return -1;
    }
    // With the list top at 10, rows of 20 and firstShown 3, a point at y 55 gives 3 + 45 / 20 = 5.
    // Space below the last entry gives a number past count and so -1.
    const int32_t entry = firstShown + (py - list.top) / rowHeight;
    return entry < count ? entry : -1;
}

void ChoiceListGump::OnScroll(int32_t position, int32_t range, CGump*) {
    const auto first = static_cast<int32_t>(ThumbShare(position, range, count));
    // Any entry up to the last may become the top row. The inner maximum keeps the upper bound at
    // 0 for an empty list, where count - 1 would be below the lower bound.
    firstShown = std::clamp(first, 0, std::max(count - 1, 0));
    Redraw();
}

void ChoiceListGump::DrawPrompt(GumpFrame& frame) const {
    if (prompt[0]) {
        DrawAsciiTextWrapped(28, height - 88, kPromptFont, 0, prompt, width - 40,
                             frame.pixels.data(), frame.pitch, {0, 0, frame.width, frame.height}, 0,
                             14, false);
    }
}

void ChoiceListGump::DrawMarkers(GumpFrame& frame, int32_t entry, int32_t rowTop) const {
    for (int i = 0; i < 3; ++i) {
        // -1 means that no entry has this marker yet. The markers have separate columns, so one
        // row can show all three.
        if (markerIds[i] != -1 && ids[entry] == markerIds[i]) {
            DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(kMarkerArts[i]),
                     kMarkerX[i], rowTop + 10,
                     PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
        }
    }
}

void ChoiceListGump::DrawEntryText(GumpFrame& frame, int32_t rowFont, uint16_t rowHue,
                                   const Rect& clip, int32_t rowTop, int32_t ascent,
                                   const char* text, const char16_t* wide) const {
    // A wide text takes precedence. The clip's left edge is also where the text starts, so each
    // column is placed by its rectangle alone.
    if (wide) {
        DrawAsciiTextEllipsisW(clip.left, rowTop + ascent, rowFont, rowHue, wide,
                               frame.pixels.data(), frame.pitch, clip);
    } else {
        DrawAsciiTextEllipsis(clip.left, rowTop + ascent, rowFont, rowHue, text,
                              frame.pixels.data(), frame.pitch, clip);
    }
}

void ChoiceListGump::PressToChoose(int32_t px, int32_t py) {
    dragAnchorX = px;
    dragAnchorY = py;
    // Starting at 1 lets the first tick with the button held reach 2 and choose; starting at 0
    // would take two ticks.
    chooseCounter = 1;
    BringToFront(false);
    clicks.Press();
}

bool ChoiceListGump::TickToChoose() {
    clicks.UpdateTimer();
    if (!clicks.held) {
        return false;
    }
    if (++chooseCounter < 2) {
        return false;
    }
    chooseCounter = 0;
    // The choice uses the press up: a chooser that hides rather than goes must not choose again
    // when it is shown next, whether or not the release still reaches it.
    clicks.held = 0;
    ChooseAt(dragAnchorX, dragAnchorY);
    return true;
}

// While held is still set here, no tick has used the press. The flag is read before it is cleared,
// and the capture is given up before ChooseAt, which may delete this object; nothing may touch
// members after that call.
void ChoiceListGump::ReleaseToChoose() {
    const bool unchosen = clicks.held != 0;
    clicks.held = 0;
    clicks.longPress = 0;
    if (clicks.IsDoubleClick()) {
        clicks.clickState = 0;
    }
    SetCapturedGump(nullptr);
    if (unchosen) {
        chooseCounter = 0;
        ChooseAt(dragAnchorX, dragAnchorY);
    }
}

// Needs a target, which the callers check. The field is complete and repainted before the owner
// hears of it, so the owner can read the new number and text at once.
void ChoiceListGump::FillTarget(int32_t entry) {
    target->number = ids[entry];
    target->SetText(texts[entry]);
    target->Redraw();
    if (owner) {
        owner->OnChildChanged(target);
    }
}

CScrollChoiceGump::CScrollChoiceGump() {
    debugName = "scrollchoice gump";
}

CScrollChoiceGump::CScrollChoiceGump(CGump* opener, int32_t art, int32_t px, int32_t py, int32_t w,
                                     int32_t h, InputControl* field, bool serverList, bool wide)
    : CScrollChoiceGump() {
    owner = opener;
    frameArt = art;
    x = minimizedX = px;
    y = minimizedY = py;
    width = w;
    height = h;
    target = field;
    serverListStyle = serverList ? 1 : 0;
    wideTextMode = wide ? 1 : 0;
    AllocateFrame(0, w, h);
    if (serverListStyle) {
        // For a width of 400 the names span 74 to 250, the second column 260 to 310 and the third
        // 320 to 370. The space left of 74 holds the marker icons, and the bottom 67 pixels stay
        // clear for the prompt and sort buttons.
        list = {74, 10, w - 150, h - 67};
        secondColumn = {w - 140, 10, w - 90, h - 67};
        thirdColumn = {w - 80, 10, w - 30, h - 67};
    } else {
        list = {20, 10, w - 20, h - 30};
    }
    scrollColumnX = w - 19;
    trackBottom = serverListStyle ? h - 68 : h - 20;
    thumb = new CThumbGump(scrollColumnX - 1, trackTop + 21, true, trackBottom, this, 254);
    thumb->Link(this);
    auto arrow = [&](int32_t ay, ButtonCallback action, int32_t art0) {
        // Repeat mode makes an arrow act on the press and go on scrolling while it is held.
        auto* button =
            new CButtonGump(scrollColumnX - 1, ay, 0, kButtonRepeat, 0, action, art0, art0 + 1, 0);
        button->hoverArt = art0;
        button->Link(this);
    };
    arrow(trackTop, ScrollUpCallback, 250);
    arrow(trackBottom, ScrollDownCallback, 252);
    if (serverListStyle) {
        // The prompt's label is as wide as its text, and 160 pixels at least.
        const std::u16string prompt = ClilocText(kServerListLabel);
        // A text 150 pixels wide gives 154 with its room and so the minimum of 160; one of 170
        // gives 174.
        const int32_t promptWidth =
            std::max(kPromptLabelWidth,
                     UnicodeFieldTraits::LineWidth(kPromptLabelFont, prompt) + kPromptRoom);
        auto* label =
            new UnicodeInputControl(0, h - 40, 0, UnicodeInputControl::Size{promptWidth, 30},
                                    kFieldText, 30, kPromptLabelFont, 995, false, false, false);
        // White in the pixel format in use: 16 bits set for 565, 15 for 555.
        label->colour = g_Use565 ? 0xFFFF : 0x7FFF;
        label->SetText(prompt);
        label->Link(this);
        label->Redraw();
        struct Sort {
            int32_t art;
            int32_t tip;
            ButtonCallback action;
        };
        // The sort buttons stand beside the prompt, not over it: from where its label ends, each
        // a few pixels after the one before.
        int32_t sortX = promptWidth;
        for (Sort s : {Sort{2363, 100060, SortServerRowsByFirstKey},
                       Sort{2366, 100059, SortServerRowsBySecondKey},
                       Sort{2369, 100058, SortServerRowsByLatency}}) {
            auto* button =
                new CButtonGump(sortX, h - 40, 0, kButtonRepeat, 0, s.action, s.art, s.art + 1, 0);
            button->hoverArt = s.art + 2;
            button->toolTipId = s.tip;
            button->Link(this);
            int32_t artWidth = 0, artHeight = 0;
            GetGumpSize(s.art, artWidth, artHeight);
            // With a label of 160 and arts 30 wide, the buttons stand at 160, 194 and 228.
            sortX += artWidth + kSortButtonGap;
        }
    }
    // No entries exist yet, so this paints the empty frame. Called from a constructor, it runs
    // this class's Redraw even when a derived class overrides it.
    Redraw();
}

// Gives up the modal role first, so that the system does not keep a pointer to a deleted gump. A
// drop-down is then finished, while the server list goes on to the next log-in step.
CScrollChoiceGump::~CScrollChoiceGump() {
    if (GetModalGump() == this) {
        SetModalGump(nullptr);
    }
    if (!serverListStyle) {
        return;
    }
    // notChosen starts at 1 and is cleared by choosing a server, so every other way of closing the
    // list ends the log-in: the connection is closed and the main menu comes back, unless one
    // already exists.
    if (notChosen) {
        if (!GetMainMenuGump()) {
            (new CMainMenuGump())->Link(nullptr);
        }
        CloseGameConnection();
        SetLoginInProgress(false);
        SetWindowTitle(nullptr);
        return;
    }
    auto* box =
        new CWaitingGump(0, 0, std::string_view("Connecting... "), nullptr, 0, false, false, false);
    // The box is shown without its buttons. They are hidden, not deleted, so the sibling chain
    // being walked stays intact.
    for (CGump* child = box->firstChild; child; child = child->nextSibling) {
        if (child->IsButtonGump()) {
            child->visible = 0;
        }
    }
    ConnectingBox = box;
    box->Link(nullptr);
}

int32_t CScrollChoiceGump::RowHeight() const {
    return AsciiLineHeight(font);
}

// Repaints the whole frame from the current state, in layers: border, scroll track, prompt, then
// rows. It does nothing until the frame has pixels.
void CScrollChoiceGump::Redraw() {
    if (frames.empty() || !frames[0].HasPixels()) {
        return;
    }
    GumpFrame& frame = frames[0];
    frame.Clear();
    // The 20 pixels on the right are left for the scroll column, and in the server list the lowest
    // 45 for the label and sort buttons, which start at height - 40.
    PaintGumpFrame(
        {0, 0, width - 20, serverListStyle ? height - 45 : height, frameArt, &frame, false});

    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    int32_t w = 0, arrowH = 0, topH = 0, midH = 0, botH = 0;
    GetGumpSize(250, w, arrowH);
    GetGumpSize(257, w, topH);
    GetGumpSize(256, w, midH);
    GetGumpSize(255, w, botH);
    const int32_t trackX = scrollColumnX - 1;
    const int32_t top = trackTop + arrowH;
    const int32_t bottom = trackBottom - botH;
    DrawGump(PixelOp::CopyPixelsTransparent, 257, trackX, top, dst);
    // A middle art of height 0 would never advance ty, hence the test. Clipping at bottom cuts the
    // last piece where the end art begins.
    for (int32_t ty = top + topH; midH > 0 && ty < bottom; ty += midH) {
        DrawGumpClipped(PixelOp::CopyPixelsTransparent, 256, {0, 0, width, bottom}, trackX, ty,
                        dst);
    }
    DrawGump(PixelOp::CopyPixelsTransparent, 255, trackX, bottom, dst);

    DrawPrompt(frame);

    const int32_t rowHeight = RowHeight();
    const int32_t ascent = AsciiLineAscent(font);
    for (int32_t entry = firstShown; rowHeight > 0 && entry < count; ++entry) {
        const int32_t rowTop = list.top + (entry - firstShown) * rowHeight;
        // Rows are drawn whole or not at all: with a list from 10 to 100 and rows of 20, four fit,
        // as a fifth would end at 110.
        if (rowTop + rowHeight > list.bottom) {
            break;
        }
        const bool hovered = entry == hover;
        const uint16_t hue =
            hovered ? (serverListStyle ? kServerHoverRowHue : kHoverRowHue) : RowHue(hues[entry]);
        const Rect row{list.left, rowTop, list.right, rowTop + rowHeight};
        DrawEntryText(frame, font, hue, row, rowTop, ascent, texts[entry],
                      wideTextMode ? wideTexts[entry] : nullptr);
        if (serverListStyle) {
            DrawMarkers(frame, entry, rowTop);
            DrawEntryText(frame, font, hue,
                          {secondColumn.left, rowTop, secondColumn.right, rowTop + rowHeight},
                          rowTop, ascent, secondTexts[entry], nullptr);
            DrawEntryText(frame, font, hue,
                          {thirdColumn.left, rowTop, thirdColumn.right, rowTop + rowHeight}, rowTop,
                          ascent, thirdTexts[entry], nullptr);
        }
    }
}

void CScrollChoiceGump::ScrollUp() {
    if (firstShown > 0) {
        --firstShown;
        Redraw();
        thumb->SetPosition(firstShown, count);
    }
}

// Stops with the last entry as the top row, and does nothing for an empty list, where count - 1 is
// -1. The thumb is moved along because this step did not come from it.
void CScrollChoiceGump::ScrollDown() {
    if (firstShown < count - 1) {
        ++firstShown;
        Redraw();
        thumb->SetPosition(firstShown, count);
    }
}

// A point on no entry changes nothing and the list stays open. With a target the chooser is gone
// on return, so callers must not use it afterwards.
void CScrollChoiceGump::ChooseAt(int32_t px, int32_t py) {
    const int32_t entry = EntryAt(px, py, RowHeight());
    if (entry < 0) {
        return;
    }
    if (target) {
        FillTarget(entry);
        delete this;
        return;
    }
    // Cleared before the owner is called, because the destructor reads it and the owner may close
    // this list in response.
    notChosen = 0;
    std::string name(texts[entry]);
    // Trailing blanks are cut: "Abc  " has its last other character at 2, so erasing starts at 3.
    // For a text of blanks alone the search returns npos, which wraps to 0 with the + 1 and leaves
    // an empty name.
    name.erase(name.find_last_not_of(' ') + 1);
    if (owner) {
        // Without a target the owner has to be a CServerSelectGump; the cast does not check it.
        static_cast<CServerSelectGump*>(owner)->SelectServer(ids[entry], name);
    }
}

void CScrollChoiceGump::OnMouseMove(int32_t px, int32_t py) {
    ResetMouseCursor(0);
    const int32_t entry = HoverEntryAt(px, py, RowHeight());
    // Moves within one row cost no repaint.
    if (entry != hover) {
        hover = entry;
        Redraw();
    }
}

void CScrollChoiceGump::OnMouseLeave() {
    if (hover != -1) {
        hover = -1;
        Redraw();
    }
    clicks.clickState = 0;
}

void CScrollChoiceGump::OnLButtonDown(int32_t px, int32_t py) {
    PressToChoose(px, py);
}

void CScrollChoiceGump::OnHover() {
    TickToChoose();
}

void CScrollChoiceGump::OnLButtonUp(int32_t, int32_t) {
    ReleaseToChoose();
}

// Ignored unless rightClickCloses is set. The capture is released before the delete so that it
// cannot point at a dead gump, and notChosen is set so that a server list goes back to the main
// menu.
void CScrollChoiceGump::OnRButtonUp(int32_t, int32_t) {
    if (rightClickCloses) {
        SetCapturedGump(nullptr);
        notChosen = 1;
        delete this;
    }
}

// Scrolls one row per wheel event, whatever the number of notches; just the sign counts.
void CScrollChoiceGump::OnMouseWheel(int32_t, int32_t, int32_t notches) {
    if (notches > 0) {
        ScrollUp();
    } else if (notches < 0) {
        ScrollDown();
    }
}

void CScrollChoiceGump::OnScroll(int32_t position, int32_t range, CGump* sender) {
    ChoiceListGump::OnScroll(position, range, sender);
}

std::vector<uint8_t> SortServerOrder(const std::vector<ServerListEntry>& servers,
                                     CScrollChoiceGump::SortKey key) {
    // Indices are stored in a byte, so 256 servers are the most that can be ordered; later ones
    // are left out.
    const size_t n = std::min<size_t>(servers.size(), 256);
    std::vector<uint8_t> order(n);
    std::iota(order.begin(), order.end(), uint8_t{0});
    auto keyOf = [&](uint8_t index) -> int32_t {
        const ServerListEntry& s = servers[index];
        switch (key) {
            case CScrollChoiceGump::SortKey::First:
                return s.firstKey;
            case CScrollChoiceGump::SortKey::Second:
                return s.secondKey;
            case CScrollChoiceGump::SortKey::Latency:
                return s.latencyKnown ? s.latency : kUnknownLatency;
        }
        return 0;
    };
    // Latencies 80, 20 and 50, with the second server of status '2', go from order 0, 1, 2 to 2,
    // 1, 0 and then 2, 0, 1. The last place finds no candidate, best stays n and nothing moves,
    // which is how status '2' servers gather at the end.
    for (size_t i = 0; i < n; ++i) {
        size_t best = n;
        for (size_t j = i; j < n; ++j) {
            if (servers[order[j]].status != '2' &&
                (best == n || keyOf(order[j]) < keyOf(order[best]))) {
                best = j;
            }
        }
        if (best != n) {
            std::swap(order[i], order[best]);
        }
    }
    return order;
}

// The new order is stored before the owner refreshes the rows, and ids[0] is read after it, so the
// marker goes to the server now in front. Markers set by the other two keys remain where they
// were.
void CScrollChoiceGump::SortServerRows(SortKey key) {
    sortOrder = SortServerOrder(GetServerList(), key);
    if (owner) {
        static_cast<CServerSelectGump*>(owner)->RefreshRows();
    }
    if (count > 0) {
        markerIds[static_cast<int>(key)] = ids[0];
    }
    Redraw();
}

void SortServerRowsByFirstKey(CGump* list) {
    static_cast<CScrollChoiceGump*>(list)->SortServerRows(CScrollChoiceGump::SortKey::First);
}

void SortServerRowsBySecondKey(CGump* list) {
    static_cast<CScrollChoiceGump*>(list)->SortServerRows(CScrollChoiceGump::SortKey::Second);
}

void SortServerRowsByLatency(CGump* list) {
    static_cast<CScrollChoiceGump*>(list)->SortServerRows(CScrollChoiceGump::SortKey::Latency);
}

CPanelChoiceGump::CPanelChoiceGump(int32_t px, int32_t py, int32_t w, int32_t h, CGump* opener,
                                   InputControl* field, int32_t art, bool wide) {
    debugName = "CPanelChoiceGump";
    owner = opener;
    target = field;
    artId = art;
    x = minimizedX = px;
    y = minimizedY = py;
    width = w;
    height = h;
    wideTextMode = wide ? 1 : 0;
    list = {0, 0, px + w, py + h};
    AllocateFrame(0, w, h);
    Redraw();
}

void CPanelChoiceGump::Redraw() {
    // The constructor allocates the frame before its first Redraw; without pixels there is nothing
    // to paint on.
    if (frames.empty() || !frames[0].HasPixels()) {
        return;
    }
    GumpFrame& frame = frames[0];
    frame.Clear();
    DrawPrompt(frame);
    const int32_t rowHeight = AsciiLineHeight(kPanelFont);
    const int32_t ascent = AsciiLineAscent(kPanelFont);
    for (int32_t entry = firstShown; rowHeight > 0 && entry < count; ++entry) {
        const int32_t rowTop = list.top + (entry - firstShown) * rowHeight;
        if (rowTop + rowHeight > list.bottom) {
            break;
        }
        // While the pointer is over the panel, lit gives all rows the highlight hue, not just the
        // hovered one.
        const uint16_t hue = lit || entry == hover ? kServerHoverRowHue : RowHue(hues[entry]);
        DrawEntryText(frame, kPanelFont, hue, {list.left, rowTop, list.right, rowTop + rowHeight},
                      rowTop, ascent, texts[entry], wideTextMode ? wideTexts[entry] : nullptr);
        DrawMarkers(frame, entry, rowTop);
    }
}

bool CPanelChoiceGump::HitTest(int32_t px, int32_t py) {
    return visible && px >= 0 && py >= 0 && px < width && py < height;
}

void CPanelChoiceGump::Draw(const Rect& clip) {
    if (visible) {
        CGump::Draw(clip);
    }
}

// Deletes nothing, so the panel can be used again. With both target and owner set, the owner is
// told twice: first about the field, through FillTarget, then about the panel itself.
void CPanelChoiceGump::ChooseAt(int32_t px, int32_t py) {
    const int32_t entry = EntryAt(px, py, AsciiLineHeight(kRowFont));
    if (entry < 0) {
        return;
    }
    if (target) {
        FillTarget(entry);
    }
    if (owner) {
        owner->OnChildChanged(this);
    }
}

void CPanelChoiceGump::OnMouseMove(int32_t px, int32_t py) {
    // Entering the panel and reaching a row can happen in one move; the flag joins them into a
    // single repaint.
    bool changed = false;
    if (!lit) {
        lit = 1;
        changed = true;
    }
    const int32_t entry = HoverEntryAt(px, py, AsciiLineHeight(kRowFont));
    if (entry != hover) {
        hover = entry;
        changed = true;
    }
    if (changed) {
        Redraw();
    }
}

void CPanelChoiceGump::OnMouseLeave() {
    lit = 0;
    hover = -1;
    clicks.clickState = 0;
    Redraw();
}

void CPanelChoiceGump::OnLButtonDown(int32_t px, int32_t py) {
    // The press is recorded before the owner is told, so the owner hears of the panel once at the
    // press and again when the choice is made.
    PressToChoose(px, py);
    if (owner) {
        owner->OnChildChanged(this);
    }
}

void CPanelChoiceGump::OnLButtonUp(int32_t, int32_t) {
    ReleaseToChoose();
}

// The panel stays open on a right click; this ends the mouse capture and marks the panel as not
// chosen.
void CPanelChoiceGump::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
    notChosen = 1;
}

void CPanelChoiceGump::OnHover() {
    TickToChoose();
}
