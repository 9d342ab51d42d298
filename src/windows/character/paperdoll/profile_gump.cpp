/*
 * Shows a profile as one scrolled picture: Redraw lays out the title, a divider, the editable text
 * and, when there is a fixed text, a second divider and that text, all shifted up by the scroll.
 * Wheel, thumb, keys and resizing change the shared scroll, text, caret or height and then call
 * Redraw, which also corrects the scroll and moves the thumb. Editing begins with a click on an
 * editable window and ends when the keyboard focus is lost. The edited text leaves only through
 * the destructor, if it changed.
 */
#include "windows/character/paperdoll/profile_gump.h"

#include <algorithm>

#include "app/settings/config_values.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/horizontal_gump_strip.h"
#include "gump/controls/text_field.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "gump/core/unicode_font_scope.h"
#include "windows/character/gump_strip.h"
#include "windows/character/paperdoll/profile_packets.h"

namespace {

constexpr int32_t kArtWindow = 2080;
constexpr int32_t kArtMinimized = 2516;
constexpr int32_t kArtMinimize = 2093;
constexpr int32_t kArtResize = 2094;
constexpr int32_t kArtResizeHover = 2095;
constexpr int32_t kArtThumb = 31;
constexpr int32_t kArtFirstDivider = 92;
constexpr int32_t kArtSecondDivider = 95;
constexpr uint16_t kTitleColour = 0x0860;
// Measuring, drawing and the glyph check in OnKey must all use this font, or line breaks and caret
// would not match the painted text.
constexpr int32_t kTextFont = 1;
// The redraw lays out again at most this often: once to follow the text, once to clamp.
constexpr int32_t kRedrawPasses = 3;

// A negative size from the art lookup counts as 0, here and for the height below.
int32_t ArtWidth(int32_t art) {
    return std::max(0, GumpArtWidth(art));
}

int32_t ArtHeight(int32_t art) {
    return std::max(0, GumpArtHeight(art));
}

// A colour setting, or the parchment's ink when it is not set.
uint16_t SettingColour(int32_t value) {
    return value > 0 ? static_cast<uint16_t>(value) : kTitleColour;
}

// The wrap width is raised to at least 1 because callers subtract margins: at a window width of 0,
// W - 160 is -160.
int32_t WrappedHeight(std::u16string_view text, int32_t wrap) {
    int32_t widest = 0, total = 0, third = 0;
    UnicodeFont::MeasureWrapped(text, std::max(1, wrap), widest, total, third);
    return total;
}

}  // namespace

// Each text is cut to kProfileTextMax before editTextAsReceived copies it, so the cut alone never
// counts as an edit. The copy relies on editText being declared earlier in the class.
CProfileGump::CProfileGump(std::u16string_view titleText, std::u16string_view first,
                           std::u16string_view second, bool own, uint32_t profileSerial)
    : editable(own ? 1 : 0),
      serial(profileSerial),
      title(titleText.substr(0, std::min(titleText.size(), kProfileTextMax))),
      fixedText(first.substr(0, std::min(first.size(), kProfileTextMax))),
      editText(second.substr(0, std::min(second.size(), kProfileTextMax))),
      editTextAsReceived(editText) {
    debugName = "profile gump";
    ownerSerial = serial;
    // This points into the object itself, so the window must not be copied.
    editTarget = editable ? &editText : &fixedText;
    caret = static_cast<int32_t>(editTarget->size());
    x = kProfileX;
    y = kProfileY;
    width = ArtWidth(kArtWindow);
    height = kProfileHeight;
    frames.assign(2, GumpFrame{});
    minimizedWidth = ArtWidth(kArtMinimized);
    minimizedHeight = ArtHeight(kArtMinimized);
    // Frame 1 is painted once here, as the minimized picture depends on neither texts nor scroll.
    AllocateFrame(1, minimizedWidth, minimizedHeight);
    if (frames[1].HasPixels()) {
        DrawGump(PixelOp::CopyPixelsTransparent, kArtMinimized, 0, 0,
                 {frames[1].pixels.data(), frames[1].pitch, frames[1].height});
    }

    const int32_t resizeH = ArtHeight(kArtResize);
    thumb = new CThumbGump(256, 72, true, height - resizeH - 56, this, kArtThumb);
    auto* minimize = new CButtonGump(
        137, 0, 0, kButtonPush, 0, [](CGump* g) { g->Minimize(); }, kArtMinimize, kArtMinimize, 0);
    auto* resize = new CButtonGump(137, height - resizeH - 3, 0, kButtonPush, 0,
                                   BeginResizeFixedWidth, kArtResize, kArtResize, 0);
    resize->hoverArt = kArtResizeHover;
    thumb->Link(this);
    minimize->Link(this);
    resize->Link(this);
    // Resize needs the thumb to exist, and it allocates and paints frame 0. Linking comes last, so
    // the window joins the top level with its picture ready.
    Resize(width, height, 0);
    Link(nullptr);
}

CProfileGump::~CProfileGump() {
    // Comparing with the received text means that typing a letter and erasing it again sends
    // nothing. In an editable window editTarget is editText.
    if (editable && editText != editTextAsReceived) {
        SendProfileUpdate(serial, *editTarget);
    }
}

CProfileGump* FindProfileGump(uint32_t profileSerial) {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        // The type is asked first because the cast is valid only for a profile window.
        if (g->IsProfileGump() && static_cast<CProfileGump*>(g)->serial == profileSerial) {
            return static_cast<CProfileGump*>(g);
        }
    }
    return nullptr;
}

// Each part is placed below the measured height of the one above, and the loop starts over when
// the scroll must change. Measuring goes on without pixels in frame 0, so maxScroll and the thumb
// are still updated.
void CProfileGump::Redraw() {
    GumpFrame& frame = frames[0];
    UnicodeFontScope font(kTextFont);
    const int32_t W = width, H = height;
    const uint16_t colour1 = SettingColour(g_ProfileColor1);
    const uint16_t colour2 = SettingColour(g_ProfileColor2);
    bool followed = false;
    for (int32_t pass = 0; pass < kRedrawPasses; ++pass) {
        frame.Clear();
        const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
        const int32_t s = scroll;
        if (frame.HasPixels()) {
            DrawGumpStrip(kArtWindow, 2, frame, ArtHeight(kArtMinimize) - 1, ArtHeight(kArtResize));
        }
        const int32_t titleH = WrappedHeight(title, W - 160);
        if (frame.HasPixels()) {
            UnicodeFont::DrawWrapped(frame.pixels.data(), W - 160, frame.pitch, title, 90, 56 - s,
                                     kTitleColour, {90, 60, W - 70, H - 70}, false);
        }
        const int32_t y1 = titleH - s + 30;
        // Scrolled parts are cut off above 60 and below H - 70, for dividers and texts alike.
        const Rect dividerClip{40, 60, W, H - 70};
        DrawHorizontalGumpStrip(kArtFirstDivider, dividerClip, 40, y1, W - 85, 0, dst);
        const int32_t y2 = y1 + 44;
        const int32_t editH = WrappedHeight(editText, W - 90);
        const Rect textClip{40, 60, W - 50, H - 70};
        if (frame.HasPixels()) {
            UnicodeFont::DrawWrapped(frame.pixels.data(), W - 90, frame.pitch, editText, 40, y2,
                                     colour2, textClip, false);
        }
        if (editing) {
            int32_t cx = 0, cy = 0;
            // The caret index is turned into an offset with the text's own wrap width; another
            // width could put the mark on the wrong line.
            UnicodeFont::LayoutLines(caret, editText, std::max(1, W - 90), cx, cy);
            if (frame.HasPixels()) {
                UnicodeFont::DrawWrapped(frame.pixels.data(), W, frame.pitch, u"_", 40 + cx,
                                         y2 + cy, colour2, textClip, false);
            }
            // While editing, the end of the text is kept above the bottom margin. With H 300 the
            // limit is 230: a text ending at 250 adds 20 to scroll, and the next pass ends it at
            // 230.
            if (!followed && y2 + editH > H - 70) {
                followed = true;
                scroll += y2 + editH - (H - 70);
                continue;
            }
        }
        int32_t y3 = y2 + editH;
        if (!fixedText.empty()) {
            DrawHorizontalGumpStrip(kArtSecondDivider, dividerClip, 40, y3, W - 85, 9, dst);
            const int32_t fixedH = WrappedHeight(fixedText, W - 90);
            if (frame.HasPixels()) {
                UnicodeFont::DrawWrapped(frame.pixels.data(), W - 90, frame.pitch, fixedText, 40,
                                         y3 + 26, colour1, textClip, false);
            }
            y3 += 26 + fixedH;
        }
        // Adding s back makes the result independent of the scroll: with H 300, y3 is 450 at
        // scroll 0 or 400 at scroll 50, and both give 230. Since 80 exceeds the 70 margin, a
        // scroll set by the step above is not clamped back.
        maxScroll = std::max(0, y3 + s - H + 80);
        // Deleted text or a wheel turn can leave the scroll past the end. The last pass never
        // restarts, so the loop ends on a full picture.
        if (maxScroll < scroll && pass + 1 < kRedrawPasses) {
            scroll = maxScroll;
            continue;
        }
        break;
    }
    if (thumb) {
        thumb->SetPosition(scroll, maxScroll);
    }
}

void CProfileGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    if (!minimized) {
        CGump::Draw(clip);
        return;
    }
    const GumpFrame& picture = frames[1];
    if (picture.HasPixels()) {
        int32_t sx, sy;
        GetScreenPosition(sx, sy);
        BlitToBackBuffer(PixelOp::CopyPixelsTransparent, picture.pixels.data(), picture.pitch,
                         picture.width, picture.height, sx, sy, clip);
    }
}

bool CProfileGump::HitTest(int32_t px, int32_t py) {
    const int32_t w = minimized ? minimizedWidth : width;
    const int32_t h = minimized ? minimizedHeight : height;
    // The whole rectangle of the current state counts, transparent pixels included.
    return px >= 0 && py >= 0 && px < w && py < h;
}

void CProfileGump::OnLButtonDown(int32_t px, int32_t py) {
    dragAnchorX = px;
    dragAnchorY = py;
    buttonHeld = 1;
    BringToFront(true);
    // A first press gives 1 and the next one 2, which the release acts on and sets back to 0.
    clickState = clickState == 1 ? 2 : 1;
    SetCapturedGump(this);
}

void CProfileGump::OnLButtonUp(int32_t, int32_t) {
    buttonHeld = 0;
    if (clickState == 2) {
        clickState = 0;
        if (minimized) {
            Restore();
        }
    } else if (!minimized && editable && !editing) {
        // OnFocusLost clears editing, so the flag is raised only after the focus has changed
        // hands.
        KillKeyboardFocus();
        SetKeyboardFocus(this);
        editing = 1;
        Redraw();
    }
    ClearCapturedGumpIf(this);
}

void CProfileGump::OnRButtonUp(int32_t, int32_t) {
    CloseGumpOnRButtonUp(this);
}

void CProfileGump::OnMouseWheel(int32_t, int32_t, int32_t notches) {
    // A positive notch moves 10 pixels towards the top: from 5 it gives 0, not -5. The upper bound
    // is left to Redraw, which measures the texts.
    scroll = std::max(0, scroll - 10 * notches);
    Redraw();
}

void CProfileGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    DragGumpByMouse(this, buttonHeld != 0, px, py);
}

void CProfileGump::OnScroll(int32_t position, int32_t range, CGump*) {
    if (range <= 0) {
        return;
    }
    const auto next = static_cast<int32_t>(ThumbShare(position, range, maxScroll));
    // Redraw sets the thumb in turn, so an unchanged scroll stops here.
    if (next != scroll) {
        scroll = next;
        Redraw();
    }
}

void CProfileGump::Resize(int32_t, int32_t h, int32_t) {
    StretchStripWindow(*this, thumb, h, kProfileMinHeight);
    // Frame 0 must have the new size before Redraw paints into it.
    AllocateFrame(0, width, height);
    Redraw();
}

void CProfileGump::OnKey(uint32_t key) {
    if (!editing || !editTarget) {
        return;
    }
    std::u16string& text = *editTarget;
    const auto length = static_cast<int32_t>(text.size());
    caret = std::clamp(caret, 0, length);
    switch (key) {
        case kKeyBackspace:
            if (caret < 1) {
                return;
            }
            // The unit before the caret goes: with "abcd" and caret 3, index 2 is erased, leaving
            // "abd" and caret 2.
            text.erase(static_cast<size_t>(--caret), 1);
            break;
        case kKeyTab:
            return;
        case kKeyEscape:
            // Typed text is kept; editing is cleared in OnFocusLost.
            KillKeyboardFocus();
            return;
        case kKeyEnd:
        case kKeyDown:
            caret = length;
            break;
        case kKeyHome:
        case kKeyUp:
            caret = 0;
            break;
        case kKeyLeft:
            if (caret < 1) {
                return;
            }
            --caret;
            break;
        case kKeyRight:
            if (caret >= length) {
                return;
            }
            ++caret;
            break;
        case kKeyDelete:
            if (caret >= length) {
                return;
            }
            text.erase(static_cast<size_t>(caret), 1);
            break;
        default: {
            // Keys above 0xFFFF do not fit one char16_t. A text already at the limit can still be
            // shortened.
            if (key > 0xFFFF || text.size() >= kProfileEditMax) {
                return;
            }
            UnicodeFontScope font(kTextFont);
            // Enter is exempt from the glyph check and goes into the text as a unit of its own.
            if (key != kKeyEnter && !UnicodeFont::HasGlyph(static_cast<char16_t>(key))) {
                return;
            }
            text.insert(static_cast<size_t>(caret++), 1, static_cast<char16_t>(key));
            break;
        }
    }
    Redraw();
}

void CProfileGump::OnFocusLost() {
    if (editing) {
        editing = 0;
        // The new picture no longer has the caret mark.
        Redraw();
    }
}
