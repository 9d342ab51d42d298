#include "gump/dialogs/waiting_gump.h"

#include <algorithm>
#include <vector>

#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/input_control.h"
#include "gump/controls/unicode_input_control.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"
#include "net/login/connecting_box.h"
#include "net/login/connection_loss.h"
#include "net/login/in_world.h"
#include "world/speech/speech_line.h"

namespace {

// The boxes alive now: a closing gump tells them without a walk of every window.
std::vector<CWaitingGump*> g_boxes;

constexpr int32_t kFrameArt = 2600;
constexpr int32_t kInnerFrameArt = 3500;
constexpr int32_t kTextHue = 902;
// Where the text starts, from the box's corner; the widest a small box's text grows to, in
// steps; the tallest any text grows to; the room between the text and the button.
constexpr int32_t kTextInset = 44;
constexpr int32_t kWidestSmallText = 355;
constexpr int32_t kSmallTextStep = 80;
constexpr int32_t kTallestText = 300;
constexpr int32_t kButtonGap = 6;

// The colour hue 902 gives full-brightness grey, in the back buffer's format.
uint16_t TextColour() {
    uint16_t c = GetHueEntry(kTextHue - 1).colours[31];
    return g_Use565 ? Convert555To565(c) : c;
}

void RedrawSpeechLineIfPrompt() {
    if (GetTextPrompt()) {
        DrawSpeechLine();
    }
}

}  // namespace

CWaitingGump::CWaitingGump(int32_t, int32_t, std::string_view text, CGump* opener,
                           int32_t buttonStyle, bool blocking, bool logoutOnOk, bool innerFrame)
    : blocking_(blocking),
      logoutOnOk_(logoutOnOk),
      text_(text.substr(0, std::min(text.size(), text.find('\0')))),
      opener_(opener),
      wide_(false) {
    text_.resize(std::min(text_.size(), kTextBytes - 1));
    Build(buttonStyle, innerFrame);
}

CWaitingGump::CWaitingGump(int32_t, int32_t, std::u16string_view text, CGump* opener,
                           int32_t buttonStyle, bool blocking, bool logoutOnOk, bool innerFrame)
    : blocking_(blocking),
      logoutOnOk_(logoutOnOk),
      wideText_(text.substr(0, std::min(text.size(), text.find(u'\0')))),
      opener_(opener),
      wide_(true) {
    wideText_.resize(std::min(wideText_.size(), kTextBytes / 2 - 1));
    Build(buttonStyle, innerFrame);
}

void CWaitingGump::Build(int32_t buttonStyle, bool innerFrame) {
    g_boxes.push_back(this);
    debugName = "waiting gump";
    artId = kFrameArt;
    int32_t areaW = blocking_ ? 320 : 115;
    int32_t areaH = blocking_ ? 200 : 33;
    int32_t cornerW = GumpArtWidth(kFrameArt), cornerH = GumpArtHeight(kFrameArt);
    FitTextArea(areaW, areaH);
    // The text stands at (44, 44) whatever the frame's corners measure, and the button below it:
    // the box grows to hold both, with the text's left margin on its right too.
    const int32_t buttonH = GumpArtHeight(1150);
    width = std::max(areaW + 2 * cornerW, 2 * kTextInset + wrapWidth_);
    height = std::max(areaH + 2 * cornerH,
                      kTextInset + textArea_.bottom - textArea_.top + kButtonGap + 2 * buttonH);

    previousFocus_ = GetKeyboardFocus();
    KillKeyboardFocus();
    SetKeyboardFocusPointer(this);
    RedrawSpeechLineIfPrompt();

    if (InWorldFlag) {
        x = GetScreenHalfWidth() - width / 2;
        y = GetScreenHalfHeight() - height / 2;
    } else {
        x = 320 - width / 2;
        y = 240 - height / 2;
    }
    minimizedX = x;
    minimizedY = y;

    AllocateFrame(0, width, height);
    AllocateFrame(1, width, height);
    PaintGumpFrame9(kFrameArt, frames[1], false);
    if (innerFrame) {
        PaintGumpFrame(
            {cornerW - 15, cornerH - 15, areaW + 30, areaH + 30, kInnerFrameArt, &frames[1], 0});
    }
    ComposeText();

    bool busy = buttonStyle != 0;
    auto* button =
        new CButtonGump(0, 0, 0, 0, 0, OnWaitingGumpOk, busy ? 1150 : 1153, busy ? 1152 : 1155, 0);
    button->hoverArt = busy ? 1151 : 1154;
    button->x = (width - GumpArtWidth(1150)) / 2;
    button->y = height - 2 * buttonH;
    if (busy && blocking_) {
        PushBusyCursor();
        holdsBusyCursor_ = true;
        // The busy cursor shows on the login screens too.
        int32_t inWorld = InWorldFlag;
        InWorldFlag = 1;
        SetCursorType(kCursorNormal);
        InWorldFlag = inWorld;
    }
    button->Link(this);
}

int32_t CWaitingGump::MeasureTextHeight(int32_t wrap) const {
    int32_t widest = 0, total = 0, third = 0;
    if (wide_) {
        SetTextStyle(6);
        SelectFont(0);
        UnicodeFont::MeasureWrapped(wideText_, wrap, widest, total, third);
        RestoreTextStyle();
    } else {
        MeasureAsciiTextWrapped(1, text_, wrap, widest, total, third, 0);
    }
    return total;
}

void CWaitingGump::FitTextArea(int32_t& areaW, int32_t& areaH) {
    // A small box widens in steps until its text fits three lines' room, a blocking one keeps
    // its width; either grows downwards for what is left, up to what the screen holds.
    int32_t wrap = blocking_ ? 312 : areaW;
    int32_t textH = MeasureTextHeight(wrap);
    while (!blocking_ && textH > areaH && wrap < kWidestSmallText) {
        wrap += kSmallTextStep;
        textH = MeasureTextHeight(wrap);
    }
    if (!blocking_) {
        areaW = std::max(areaW, wrap);
    }
    areaH = std::clamp(textH, areaH, kTallestText);
    wrapWidth_ = wrap;
    textArea_ = {kTextInset, kTextInset, kTextInset + wrap, kTextInset + areaH};
}

void CWaitingGump::ComposeText() {
    GumpFrame& target = frames[0];
    target.pixels = frames[1].pixels;
    if (!target.HasPixels()) {
        return;
    }
    Rect clip = IntersectRects(textArea_, Rect{0, 0, target.width, target.height});
    int32_t wrap = wrapWidth_;
    if (wide_) {
        // The style's bit 0x2 selects the small font; the box writes in the normal one.
        SetTextStyle(6);
        SelectFont(0);
        UnicodeFont::DrawWrapped(target.pixels.data(), wrap, target.pitch, wideText_, kTextInset,
                                 kTextInset, TextColour(), clip, false);
        RestoreTextStyle();
    } else {
        DrawAsciiTextWrapped(kTextInset, kTextInset, 1, kTextHue, text_, wrap, target.pixels.data(),
                             target.pitch, clip, 0, 0, false);
    }
}

CWaitingGump::~CWaitingGump() {
    std::erase(g_boxes, this);
    if (holdsBusyCursor_) {
        PopBusyCursor();
        SetCursorType(kCursorNormal);
    }
    if (GetModalGump() == this) {
        SetModalGump(nullptr);
    }
    if (ConnectingBox == this) {
        ConnectingBox = nullptr;
    }
    // A box closed some other way (the windows closed at log-out) is no longer shown either.
    if (GetFrontEndMessageBox() == this) {
        SetFrontEndMessageBox(nullptr);
    }
    if (!previousFocus_) {
        KillKeyboardFocus();
    } else {
        if (GetKeyboardFocus() != previousFocus_) {
            KillKeyboardFocus();
            SetKeyboardFocusPointer(previousFocus_);
            RedrawSpeechLineIfPrompt();
        }
        if (previousFocus_->IsInputControl()) {
            static_cast<InputControl*>(previousFocus_)->Redraw();
        } else if (previousFocus_->IsUnicodeInputControl()) {
            static_cast<UnicodeInputControl*>(previousFocus_)->Redraw();
        }
    }
}

bool CWaitingGump::HitTest(int32_t px, int32_t py) {
    if (blocking_) {
        return true;
    }
    return !frames.empty() && frames[0].PixelAt(px, py) != 0;
}

void CWaitingGump::OnLButtonDown(int32_t px, int32_t py) {
    if (GetModalGump() != this) {
        BringToFront(false);
    }
    dragging_ = true;
    dragAnchorX = px;
    dragAnchorY = py;
}

void CWaitingGump::OnLButtonUp(int32_t, int32_t) {
    dragging_ = false;
    SetCapturedGump(nullptr);
}

void CWaitingGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!blocking_) {
        DragGumpByMouse(this, dragging_, px, py);
    }
}

void CWaitingGump::OnKey(uint32_t key) {
    if (key == 13) {
        OnWaitingGumpOk(this);
    }
}

void ForgetGumpInWaitingGumps(const CGump* dying) {
    for (CWaitingGump* box : g_boxes) {
        box->ForgetGump(dying);
    }
}

void CWaitingGump::ForgetGump(const CGump* dying) {
    if (previousFocus_ == dying) {
        previousFocus_ = nullptr;
    }
    if (opener_ == dying) {
        opener_ = nullptr;
    }
}
