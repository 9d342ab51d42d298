/*
 * Keeps one picture of the button, art and label together, and copies it to the back buffer on
 * each draw. Draw advances the flash timing, works out the look from the pressed frame, hover and
 * flash state, and calls Repaint only if that look differs from cachedLook. Setting a label clears
 * cachedLook, which makes the next Draw paint again.
 */
#include "gump/controls/text_button_gump.h"

#include <algorithm>

#include "app/language/cliloc.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/display_colour.h"
#include "gump/core/gump_frame.h"
#include "gump/core/unicode_font_scope.h"

namespace {

// Shared by the highlighted and the pressed look; labelColour applies to the normal look only.
constexpr uint16_t kLitLabelColour = 0x7FE0;

}  // namespace

CTextButtonGump::CTextButtonGump(int32_t px, int32_t py, int32_t ignored, int32_t buttonMode,
                                 int32_t initialFrame, ButtonCallback action, int32_t normalArt,
                                 int32_t pressed, int32_t minimizedToo)
    : CButtonGump(px, py, ignored, buttonMode, initialFrame, action, normalArt, pressed,
                  minimizedToo) {
    int32_t w = 0, h = 0;
    GetGumpFrameSize(static_cast<uint32_t>(normalArt), w, h);
    frames[0].Allocate(w, h);
    flashOnPeriod = 10;
    flashOffPeriod = 5;
}

void CTextButtonGump::SetLabel(std::u16string_view text) {
    UnicodeFontScope font(1);
    label.assign(text);
    // A button 80 wide with a label of 50 starts it at 15; a label of 100 would give -10 and
    // starts at 0.
    labelX = std::max((width - UnicodeFont::TextWidth(label)) / 2, 0);
    labelY = std::max((height - 16) / 2 - 1, 0);
    cachedLook = 0;
}

void CTextButtonGump::SetLabelCliloc(uint32_t id) {
    SetLabel(ClilocText(id));
}

void CTextButtonGump::Repaint(uint8_t look) {
    // Stored before the early return, so a look without art is not tried again on every draw and
    // the buffer keeps its last picture.
    cachedLook = look;
    const int32_t art = look == 3 ? pressedArt : look == 2 ? hoverArt : artId;
    GumpFrame& frame = frames[0];
    if (art == 0 || !frame.HasPixels()) {
        return;
    }
    frame.Clear();
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), 0, 0,
             PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
    const Rect all{0, 0, frame.width, frame.height};
    const uint16_t colour =
        ToDisplayColour(look == 1 ? static_cast<uint16_t>(labelColour) : kLitLabelColour);
    UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, label, labelX,
                          labelY + (look == 3 ? 2 : 0), colour, all);
}

void CTextButtonGump::Draw(const Rect& clip) {
    if (!visible || frames.empty() || !frames[0].HasPixels()) {
        return;
    }
    // Repaint chooses no font itself and relies on this scope.
    UnicodeFontScope font(1);
    Update();
    const Rect screen = GetScreenRect();
    if (!RectsIntersect(screen, clip)) {
        return;
    }
    uint8_t look = 1;
    if (currentFrame == 1) {
        look = 3;
    } else if ((hover || flashState) && hoverArt) {
        look = 2;
    }
    if (look != cachedLook) {
        Repaint(look);
    }
    const GumpFrame& frame = frames[0];
    BlitToBackBuffer(PixelOp::CopyPixelsTransparent, frame.pixels.data(), frame.pitch, frame.width,
                     frame.height, screen.left, screen.top, clip);
}

void CTextButtonGump::Update() {
    if (!flashArt) {
        flashState = 0;
        // Leaves the counter at its limit, so the first Update after flashing is turned on lights
        // the button at once. With periods 10 and 5 it then stays lit for 6 calls and normal for
        // 11, because the test is "greater than".
        flashCounter = flashOnPeriod;
        return;
    }
    ++flashCounter;
    if (flashState == 0 ? flashCounter > flashOnPeriod : flashCounter > flashOffPeriod) {
        flashState = 1 - flashState;
        flashCounter = 0;
    }
}
