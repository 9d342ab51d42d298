/*
 * Asks a modal yes/no question and runs the callback of the chosen answer. AskYesNo keeps at most
 * one question open through a file-wide pointer, and both the buttons and AnswerYesNo end in
 * Answer, which deletes the window before calling back.
 */
#include "frontend/yes_no_gump.h"

#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/core/gump_system.h"

namespace {

constexpr int32_t kBoxArt = 2070;
constexpr int32_t kTextLeft = 33;
constexpr int32_t kTextTop = 30;
constexpr int32_t kTextWidth = 115;
// Its right edge is the left edge plus the wrap width, 33 + 115 = 148, so these values change
// together.
constexpr Rect kTextClip{33, 30, 148, 63};
constexpr int32_t kTextHue = 902;

CYesNoGump* g_open = nullptr;

// Takes three consecutive arts: 2074 also uses 2075, and 2076 for hovering.
void AddButton(CGump* parent, int32_t x, int32_t y, int32_t art, ButtonCallback callback) {
    auto* button = new CButtonGump(x, y, 0, kButtonPush, 0, callback, art, art + 1, 0);
    button->hoverArt = art + 2;
    button->Link(parent);
}

}  // namespace

CYesNoGump::CYesNoGump(std::string_view question, YesNoCallback accept, YesNoCallback decline)
    : text(question), accept_(accept), decline_(decline) {
    debugName = "YesNo gump";
    artId = kBoxArt;
    GetGumpFrameSize(kBoxArt, width, height);
    x = GetScreenHalfWidth() - width / 2;
    y = GetScreenHalfHeight() - height / 2;
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    // Without pixels only the painting is skipped; the question still opens and can be answered.
    if (frame.HasPixels()) {
        DrawGump(PixelOp::CopyPixelsTransparent, kBoxArt, 0, 0,
                 PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
        DrawAsciiTextWrapped(kTextLeft, kTextTop, 1, kTextHue, text, kTextWidth,
                             frame.pixels.data(), frame.pitch, kTextClip, 0, 0, false);
    }
    AddButton(this, 100, 75, 2074, [](CGump* g) { static_cast<CYesNoGump*>(g)->Answer(true); });
    AddButton(this, 37, 75, 2071, [](CGump* g) { static_cast<CYesNoGump*>(g)->Answer(false); });
    SetModalGump(this);
    g_open = this;
}

CYesNoGump::~CYesNoGump() {
    if (GetModalGump() == this) {
        SetModalGump(nullptr);
    }
    if (g_open == this) {
        g_open = nullptr;
    }
}

void CYesNoGump::Answer(bool accept) {
    // Copied first, since the members die with the window. By the time the callback runs, the
    // destructor has cleared the modal slot and the open pointer, so the callback may ask a new
    // question.
    const YesNoCallback callback = accept ? accept_ : decline_;
    delete this;
    if (callback) {
        callback();
    }
}

void AskYesNo(std::string_view text, YesNoCallback accept, YesNoCallback decline) {
    // A replaced question is dropped unanswered: neither of its callbacks runs.
    delete g_open;
    (new CYesNoGump(text, accept, decline))->Link(nullptr);
}

std::string GetOpenYesNoText() {
    return g_open ? g_open->text : std::string();
}

void AnswerYesNo(bool accept) {
    // With no question open the answer is ignored.
    if (g_open) {
        g_open->Answer(accept);
    }
}
