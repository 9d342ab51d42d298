/*
 * Provides the common frame of the messenger windows: skinned background, buttons, title, header
 * rows, content fields and a minimized picture. A derived constructor sets its members and adds
 * buttons, then calls Open, which links the window and runs Relayout; that paints the frame first
 * and then places the children on it. frames[0] holds the open window and frames[1] the minimized
 * picture, and drawing and hit tests choose between them by `minimized`. Painting and child layout
 * each work out the header rows on their own, so the two must stay in step.
 */
#include "chat/messenger/messenger_gump.h"

#include <algorithm>
#include <cstdlib>

#include "app/settings/config_values.h"
#include "audio/sound.h"
#include "chat/messenger/address_list_gump.h"
#include "chat/messenger/mailbox_list_gump.h"
#include "chat/messenger/message_store.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/art_size.h"
#include "gump/controls/button_gump.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/html/html_gump.h"

namespace {

// Art numbers for the three looks of a button. A hover of 0 is used by the kinds that have no
// hover picture.
struct ButtonArts {
    int32_t normal, pressed, hover;
};

ButtonArts ArtsOfKind(int32_t kind, int32_t skin) {
    switch (kind) {
        case kMessengerResize:
            return {2703, 2703, 0};
        case kMessengerMinimize:
            return {2710, 2711, 0};
        case kMessengerClose:
            return {2708, 2709, 0};
        case kMessengerOk:
            // OK and Cancel are the two kinds whose pictures depend on the skin.
            return skin == 0 ? ButtonArts{249, 248, 247} : ButtonArts{4023, 4025, 4024};
        case kMessengerCancel:
            return skin == 0 ? ButtonArts{243, 241, 242} : ButtonArts{4020, 4022, 4021};
        case kMessengerBack:
            return {4014, 4016, 4015};
        case kMessengerWriteTo:
            return {4029, 4031, 4030};
        case kMessengerReply:
            return {4014, 4016, 4015};
        case kMessengerDelete:
            return {4017, 4019, 4018};
        case kMessengerDeleteCard:
            return {4002, 4004, 4003};
        case kMessengerForward:
            return {4005, 4007, 4006};
        case kMessengerEditDescription:
            return {4026, 4028, 4027};
        case kMessengerNew:
            return {4011, 4013, 4012};
        case kMessengerAddressBook:
            return {4008, 4010, 4009};
        default:
            // kMessengerCheckBox has no case of its own and gets its pictures here.
            return {211, 210, 0};
    }
}

void MinimizeMessenger(CGump* window) {
    if (window)
        window->Minimize();
}

// Header labels end at this x and their values begin there, so labels of different width line up.
constexpr int32_t kHeaderLabelRight = 120;
constexpr int32_t kHeaderStep = 23;
constexpr uint16_t kFrameTextColour = 1;

void DrawTextInto(GumpFrame& frame, uint32_t style, std::u16string_view text, int32_t x, int32_t y,
                  uint16_t colour) {
    // The text style is shared drawing state. It is put back afterwards so that later text
    // elsewhere does not take on this style.
    SetTextStyle(style);
    const Rect clip{0, 0, frame.width, frame.height};
    UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, text, x, y, colour, clip);
    RestoreTextStyle();
}

int32_t TextWidthIn(uint32_t style, std::u16string_view text) {
    // Must measure in the same style that DrawTextInto is given, or centred and right-aligned text
    // would be off.
    SetTextStyle(style);
    const int32_t w = UnicodeFont::TextWidth(text);
    RestoreTextStyle();
    return w;
}

}  // namespace

std::array<int32_t, 9> MessengerSkinArts(int32_t skin) {
    static constexpr int32_t kFirst[4] = {2600, 5054, 9200, 3500};
    // The clamp keeps the table index in range. A skin's nine pictures are numbered in sequence:
    // skin 0 gives 2600 to 2608.
    const int32_t first = kFirst[std::clamp(skin, 0, 3)];
    std::array<int32_t, 9> arts{};
    for (int32_t i = 0; i < 9; ++i)
        arts[static_cast<size_t>(i)] = first + i;
    return arts;
}

// Turns a place code into a position. Codes 1, 3, 4, 5 form a row of four and 1, 6, 7, 8, 9, 5 a
// row of six, each spread between the corners with a margin of 5; 2 is the centre. Other codes are
// placed by kind.
void PlaceMessengerButton(int32_t code, int32_t kind, int32_t w, int32_t h, int32_t cw, int32_t ch,
                          int32_t bw, int32_t bh, int32_t& x, int32_t& y) {
    y = h - bh - ch;
    // The room left after corners, buttons and margins is shared among the gaps, three for four
    // buttons and five for six. With w 400, cw 20 and bw 30, g4 is 230 / 3 = 76 and g6 is 170 / 5
    // = 34.
    const int32_t g4 = (w - 2 * cw - 4 * bw - 10) / 3;
    const int32_t g6 = (w - 2 * cw - 6 * bw - 10) / 5;
    switch (code) {
        case 1:
            x = cw + 5;
            break;
        case 2:
            x = (w - bw) / 2;
            break;
        case 3:
            x = cw + 5 + bw + g4;
            break;
        case 4:
            // Measured from the right edge, so the rounding remainder falls into the middle gap:
            // with the numbers above, place 3 is at 131, place 4 at 239 and place 5 at 345.
            x = w - 2 * bw - g4 - cw - 5;
            break;
        case 5:
            x = w - bw - cw - 5;
            break;
        case 6:
        case 7:
        case 8:
        case 9:
            // With w 400, cw 20 and bw 30 the step is 64, so codes 6 to 9 land at 89, 153, 217 and
            // 281, between place 1 at 25 and place 5 at 345.
            x = cw + 5 + (code - 5) * (bw + g6);
            break;
        default:
            if (kind == kMessengerResize) {
                x = w - bw;
                y = h - bh;
            } else if (kind == kMessengerClose) {
                x = w - bw - cw;
                y = 12;
            } else if (kind == kMessengerMinimize) {
                // Stands directly left of the close button, whose picture is 2708.
                x = w - GumpArtSize(2708).w - cw - bw;
                y = 12;
            } else {
                x = (w - bw) / 2;
                y = h - ch;
            }
            break;
    }
    // A window smaller than its buttons would give negative positions.
    x = std::max(x, 0);
    y = std::max(y, 0);
}

CMessengerGump::CMessengerGump(int32_t windowSkin) : skin(std::clamp(windowSkin, 0, 3)) {
    debugName = "messenger gump";
    const ArtSize picture = GumpArtSize(kMessengerMinimizedArt);
    minimizedWidth = picture.w;
    minimizedHeight = picture.h;
    // Both frames exist from the start. The minimized picture is painted here; the open one gets
    // its size in DrawFrame.
    frames.resize(2);
    frames[1].Allocate(picture.w, picture.h);
    PaintMinimizedArt(frames[1], kMessengerMinimizedArt);
}

CMessengerGump::~CMessengerGump() {
    // Mouse capture must not go on pointing at a destroyed window.
    ClearCapturedGumpIf(this);
}

std::u16string CMessengerGump::Field(std::u16string_view value) {
    // Longer text is cut to 255 units; an empty value is fine.
    return std::u16string(value.substr(0, 255));
}

// Creates the button without a position, which LayoutChildren works out from the stored place
// code. Returns null for a kind out of range or one the window already has, so each kind occurs at
// most once.
CButtonGump* CMessengerGump::AddButton(int32_t kind, int32_t code) {
    if (kind < 0 || kind >= kMessengerButtonKinds || buttons[static_cast<size_t>(kind)])
        return nullptr;
    const ButtonArts arts = ArtsOfKind(kind, skin);
    // Resize, minimize and close act through their own callbacks; the rest report their id.
    ButtonCallback callback = ForwardButtonId;
    if (kind == kMessengerResize)
        callback = BeginResizeFree;
    else if (kind == kMessengerMinimize)
        callback = MinimizeMessenger;
    else if (kind == kMessengerClose)
        callback = OnCloseGump;
    const int32_t mode = kind == kMessengerCheckBox ? kButtonToggle : kButtonPush;
    auto* button = new CButtonGump(0, 0, 0, mode, 0, callback, arts.normal, arts.pressed, 0);
    button->hoverArt = arts.hover;
    // These buttons carry their kind as id, the value that the OnButton overrides compare with.
    // The test relies on the order of the kinds: the frame's own buttons must be numbered below
    // kMessengerOk.
    if (kind >= kMessengerOk) {
        button->id = kind;
        button->reportId = 1;
    }
    button->Link(this);
    buttons[static_cast<size_t>(kind)] = button;
    placement[static_cast<size_t>(kind)] = code;
    return button;
}

// Call it last in a derived constructor: the layout uses the title, buttons, fields and minimum
// sizes as they stand at that moment.
void CMessengerGump::Open(int32_t px, int32_t py, int32_t w, int32_t h, CGump* under) {
    x = px;
    y = py;
    Link(under);
    Relayout(w, h);
}

void CMessengerGump::Relayout(int32_t w, int32_t h) {
    // A size of zero or less keeps the present one, so Relayout(-1, -1) repaints in place. The
    // minimum is applied afterwards to either.
    if (w > 0)
        width = w;
    if (h > 0)
        height = h;
    width = std::max(width, minWidth);
    height = std::max(height, minHeight);
    // The frame comes first because LayoutChildren writes the check box label into its pixels, and
    // a later repaint would wipe it out.
    DrawFrame();
    LayoutChildren();
}

void CMessengerGump::Resize(int32_t w, int32_t h, int32_t) {
    Relayout(w, h);
}

void CMessengerGump::DrawFrame() {
    // The stride has to follow the width, as the frame is allocated anew at each layout.
    stride = width;
    frames[0].Allocate(width, height);
    const std::array<int32_t, 9> arts = MessengerSkinArts(skin);
    int32_t nine[9];
    std::copy(arts.begin(), arts.end(), nine);
    DrawResizePic(0, 0, width, height, nine, true, 0, 0);
    DrawFrameText();
}

void CMessengerGump::DrawFrameText() {
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels())
        return;
    // The third picture of the skin gives the border sizes. LayoutChildren takes the same one,
    // which keeps painted text and fields aligned.
    const ArtSize corner = GumpArtSize(MessengerSkinArts(skin)[2]);
    const int32_t cw = corner.w, ch = corner.h;
    if (!title.empty()) {
        // A centred title splits the spare width: 80 wide in a window of 200, it starts at 60.
        const int32_t tx = titleCentred ? (width - TextWidthIn(20, title)) / 2 : cw + 2;
        DrawTextInto(frame, 20, title, tx, 16, kFrameTextColour);
    }
    if (!text.empty()) {
        if (textEntry && skin != 0) {
            textEntry->SetText(text, 0x7FFF);
            // Leaves room below the entry for the row of buttons, taking the height of picture
            // 249.
            textEntry->SetRect(cw, ch, width - 2 * cw, height - 2 * ch - GumpArtSize(249).h);
        } else {
            SetTextStyle(0);
            const Rect clip{0, 0, frame.width, frame.height};
            UnicodeFont::DrawWrapped(frame.pixels.data(), width - cw, frame.pitch, text, cw / 2,
                                     ch + 2, kFrameTextColour, clip, false);
            RestoreTextStyle();
        }
    }
    const struct {
        bool shown;
        const char16_t* label;
        // Refers to the window's own strings without copying; the table lives no longer than this
        // call.
        const std::u16string& value;
    } headers[] = {{showTo, u"TO: ", toValue},
                   {showFrom, u"FROM: ", fromValue},
                   {showDate, u"DATE: ", dateValue},
                   {showSubject, u"SUBJECT: ", subjectValue}};
    // Hidden headers take up no row. With ch 10 and just To and Subject shown, they are drawn at
    // 15 and 38.
    int32_t ly = ch + 5;
    for (const auto& header : headers) {
        if (!header.shown)
            continue;
        DrawTextInto(frame, 4, header.label, kHeaderLabelRight - TextWidthIn(4, header.label), ly,
                     kFrameTextColour);
        DrawTextInto(frame, 4, header.value, kHeaderLabelRight, ly, kFrameTextColour);
        ly += kHeaderStep;
    }
}

void CMessengerGump::LayoutChildren() {
    const ArtSize corner = GumpArtSize(MessengerSkinArts(skin)[2]);
    const int32_t cw = corner.w, ch = corner.h;
    for (int32_t kind = 0; kind < kMessengerButtonKinds; ++kind) {
        CButtonGump* button = buttons[static_cast<size_t>(kind)];
        if (!button)
            continue;
        // Uses the button's actual size, so places adapt to the skin's pictures.
        int32_t bx = 0, by = 0;
        PlaceMessengerButton(placement[static_cast<size_t>(kind)], kind, width, height, cw, ch,
                             button->width, button->height, bx, by);
        button->x = bx;
        button->y = by;
    }
    const int32_t h27 = GumpArtSize(2700).h;
    const int32_t fieldHeight = 2 * h27 + 18;
    const int32_t fieldWidth = width - cw / 2 - kHeaderLabelRight;
    int32_t ly = ch + 5;
    if (toField)
        toField->SetRect(kHeaderLabelRight, ly, fieldWidth, fieldHeight);
    // Counts the rows above the subject, matching the order in DrawFrameText. With all three
    // shown, the subject field starts 69 below the first row.
    for (bool shown : {showTo, showFrom, showDate})
        if (shown)
            ly += kHeaderStep;
    if (subjectField)
        subjectField->SetRect(kHeaderLabelRight, ly, fieldWidth, fieldHeight);
    if (showSubject)
        ly += kHeaderStep;
    const int32_t left = cw / 2;
    const int32_t contentWidth = width - cw;
    const int32_t bottom = height - ch - 5;
    // One content child gets the area below the headers: the address list first, then the mail
    // list, then the body field.
    if (addressList) {
        addressList->SetRect(Rect{left, ly, left + contentWidth, bottom});
    } else if (mailboxList) {
        mailboxList->SetRect(Rect{left, ly, left + contentWidth, bottom}, -1, -1, -1);
    } else if (bodyField) {
        if (bodyBelowField)
            bodyField->SetRect(left, ly + 31, contentWidth, fieldHeight);
        else
            bodyField->SetRect(left, ly + 4, contentWidth, std::max(bottom - ly - 4, 1));
    }
    // Painted into the frame rather than added as a child, and done here because it needs the
    // box's final position.
    if (!checkBoxLabel.empty() && buttons[kMessengerCheckBox] && frames[0].HasPixels()) {
        const CButtonGump* box = buttons[kMessengerCheckBox];
        DrawTextInto(frames[0], 4, checkBoxLabel, box->x + box->width + 5, box->y,
                     static_cast<uint16_t>(g_ChatColorInput));
    }
}

CGump* CMessengerGump::ChildAt(int32_t px, int32_t py, CGump* excluded) {
    // While minimized, the children are not drawn and must not receive the mouse, so the window
    // answers for itself.
    if (minimized)
        return HitTest(px, py) ? this : nullptr;
    return CControlGump::ChildAt(px, py, excluded);
}

bool CMessengerGump::HitTest(int32_t px, int32_t py) {
    // A pixel of 0 is treated as empty, so the mouse reaches whatever lies behind the picture
    // there.
    if (minimized)
        return frames[1].PixelAt(px, py) != 0;
    return HitsShownChild(px, py) || frames[0].PixelAt(px, py) != 0;
}

void CMessengerGump::Draw(const Rect& clip) {
    if (!visible)
        return;
    // Refreshed on each draw, before the children are painted, so a derived window's buttons show
    // the current state.
    UpdateButtons();
    if (minimized) {
        // Chosen again on each draw, so the picture changes as messages arrive or are read while
        // the window is minimized.
        PaintMinimizedArt(frames[1], MessageStore::CountUnread() > 0 ? kMessengerUnreadArt
                                                                     : kMessengerMinimizedArt);
        DrawMinimizedPicture(*this, clip);
        return;
    }
    CControlGump::Draw(clip);
}

void CMessengerGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(GetKeyboardFocus() == this);
    // The press point is kept as the anchor from which dragging is measured.
    dragAnchorX = px;
    dragAnchorY = py;
    press.Press(minimized);
}

void CMessengerGump::OnHover() {
    press.Hover();
}

void CMessengerGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    // A window without a resize button cannot be dragged; the confirmation and message boxes add
    // none and stay where they were opened.
    if (!press.pressed || !buttons[kMessengerResize])
        return;
    MoveBy(px - dragAnchorX, py - dragAnchorY, true);
}

void CMessengerGump::OnLButtonUp(int32_t, int32_t) {
    // Restores on a double click while minimized; other releases just end the press. The capture
    // is given up in either case.
    if (press.Up() == MinimizedPress::kDoubleClick && minimized) {
        Restore();
        PlaySound(kMessengerSound, 0, 0, 0, 0, 0);
        PaintMinimizedArt(frames[1], kMessengerMinimizedArt);
    }
    SetCapturedGump(nullptr);
}

void CMessengerGump::OnRButtonUp(int32_t, int32_t) {
    CloseGumpOnRButtonUp(this);
}

// Keys that reach the window itself are passed on to the body field, if there is one.
void CMessengerGump::OnKey(uint32_t key) {
    if (bodyField)
        bodyField->OnKey(key);
}

// The default answer lets the dialog that asked delete itself. An override returns false when it
// has dealt with the dialog.
bool CMessengerGump::OnNotify(int32_t, int32_t, int32_t) {
    return true;
}
