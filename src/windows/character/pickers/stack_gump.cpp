/*
 * Keeps one amount to take from a pile and shows it both as text and as a slider position. The
 * slider changes it through OnScroll and typing through OnKey; both bring number and text into
 * line and repaint, and OnKey also moves the thumb. Accept, reached from the button or Enter,
 * closes the window first and lifts afterwards.
 */
#include "windows/character/pickers/stack_gump.h"

#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/control_bodies.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"

namespace {

constexpr int32_t kTextFont = 1;
constexpr int32_t kTextHue = 902;
constexpr int32_t kTextX = 29;
constexpr int32_t kTextTop = 42;
constexpr uint32_t kBackspace = 8;
constexpr uint32_t kEnter = 13;

}  // namespace

CStackGump::CStackGump(int32_t px, int32_t py, CItem* stack) {
    debugName = "stack gump";
    x = minimizedX = px;
    y = minimizedY = py;
    owner = stack;
    ownerSerial = stack ? stack->serial : 0;
    artId = kStackGumpArt;
    GetGumpFrameSize(kStackGumpArt, width, height);
    AllocateFrame(0, width, height);
    amount = stack ? stack->amount : 0;
    maximum = stack ? stack->amount : 1;
    amountText = std::to_string(amount);
    windowDrag = 1;
    // Focus comes before the first Redraw, which draws the underscore only for the window that has
    // it.
    SetKeyboardFocus(this);
    Redraw();
    thumb = new CThumbGump(28, 16, false, 136, this, 2117);
    thumb->hoverArt = 2118;
    thumb->Link(this);
    thumb->SetPosition(amount, maximum);
    button = new CButtonGump(102, 37, 0, kButtonPush, 0, &CStackGump::Accept, 2141, 2142, 0);
    button->hoverArt = 2076;
    button->Link(this);
}

void CStackGump::Redraw() {
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    frame.Clear();
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    DrawGump(PixelOp::CopyPixelsTransparent, kStackGumpArt, 0, 0, dst);
    if (amountText.empty()) {
        return;
    }
    int32_t w = 0, h = 0, ascent = 0;
    MeasureAsciiLine(kTextFont, amountText, w, h, ascent);
    const Rect clip{0, 0, frame.width, frame.height};
    DrawAsciiText(kTextX, kTextTop + ascent, kTextFont, kTextHue, amountText, frame.pixels.data(),
                  frame.pitch, clip);
    if (GetKeyboardFocus() == this) {
        DrawAsciiText(kTextX + 1 + w, kTextTop + ascent, kTextFont, kTextHue, "_",
                      frame.pixels.data(), frame.pitch, clip);
    }
}

void CStackGump::Accept(CGump* window) {
    auto* self = static_cast<CStackGump*>(window);
    // What the lift needs is taken first: closing deletes the window.
    const int32_t lifted = self->amount;
    const uint32_t serial = self->ownerSerial;
    self->OnRButtonUp(0, 0);
    // The pile may have gone while the window was open, so it is looked up by serial rather than
    // through owner; an amount of 0 lifts nothing.
    CItem* item = serial != 0 ? FindObjectBySerial(serial) : nullptr;
    if (item && lifted != 0) {
        PickUpObject(item, static_cast<uint16_t>(lifted));
    }
}

bool CStackGump::HitTest(int32_t px, int32_t py) {
    return HitTestControlBuffer(*this, px, py);
}

void CStackGump::OnLButtonDown(int32_t px, int32_t py) {
    dragAnchorX = px;
    dragAnchorY = py;
    windowDrag = 1;
    BringToFront(false);
    SetKeyboardFocus(this);
    Redraw();
}

void CStackGump::OnLButtonUp(int32_t, int32_t) {
    windowDrag = 0;
    SetCapturedGump(nullptr);
}

void CStackGump::OnRButtonUp(int32_t, int32_t) {
    // Releases the mouse first, so the capture cannot point at a deleted window.
    ClearCapturedGumpIf(this);
    delete this;
}

void CStackGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    DragGumpByMouse(this, windowDrag != 0, px, py);
}

void CStackGump::OnScroll(int32_t position, int32_t range, CGump*) {
    if (range == 0) {
        return;
    }
    amount = static_cast<int32_t>(ThumbShare(position, range, maximum));
    amountText = std::to_string(amount);
    Redraw();
}

void CStackGump::OnKey(uint32_t key) {
    if (key == kEnter) {
        // Accept deletes this window, so nothing of it may be touched afterwards; hence the
        // return.
        Accept(this);
        return;
    }
    const bool digit = key >= '0' && key <= '9';
    if (key != kBackspace && !digit) {
        return;
    }
    // The first key replaces the suggested amount: 5 typed on a pile of 60 gives 5, not 605, and
    // Backspace empties the field at once. The editing mark then stays set, so later keys extend
    // the text, a slider value included.
    if (!editing) {
        editing = 1;
        amountText.clear();
    }
    if (key == kBackspace) {
        if (!amountText.empty()) {
            amountText.pop_back();
        }
    } else if (key != '0' || !amountText.empty()) {
        amountText.push_back(static_cast<char>(key));
        // A digit that would pass the pile's size is taken back: with a pile of 60, 7 then 5 makes
        // 75, so 7 stays.
        if (std::stoll(amountText) > maximum) {
            amountText.pop_back();
        }
    }
    // An emptied field counts as 0, as stoi throws on an empty string.
    amount = amountText.empty() ? 0 : std::stoi(amountText);
    Redraw();
    thumb->SetPosition(amount, maximum);
}
