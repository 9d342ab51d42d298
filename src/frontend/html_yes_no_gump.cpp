/*
 * Builds a centred notice in its constructor: two nested frames painted into frame 0, a read-only
 * HTML view over them and one push button below. The painting is done once, while the view and the
 * button are gumps of their own, kept in view_ and button_ for the accessors.
 */
#include "frontend/html_yes_no_gump.h"

#include "gfx/draw/back_buffer.h"
#include "gump/controls/art_size.h"
#include "gump/controls/frame_painters.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/html/html_gump.h"

namespace {

constexpr int32_t kOuterFrameArt = 5054;
constexpr int32_t kInnerFrameArt = 3500;
constexpr GumpFrameRect kInnerFrame{10, 10, 380, 250, kInnerFrameArt, nullptr, false};
constexpr uint32_t kViewFlags = kHtmlFrameSet3000 | kHtmlNoFrame | kHtmlReadOnly;
constexpr Rect kView{25, 30, 25 + 350, 30 + 200};
constexpr uint16_t kTextColour = 0x0001;
constexpr int32_t kButtonArt = 2074;
constexpr int32_t kButtonBottomGap = 10;

}  // namespace

CHtmlYesNoGump::CHtmlYesNoGump(std::u16string_view text, ButtonCallback callback) {
    debugName = "YesNo gump";
    artId = 2070;
    width = kHtmlYesNoWidth;
    height = kHtmlYesNoHeight;
    x = GetScreenHalfWidth() - width / 2;
    y = GetScreenHalfHeight() - height / 2;
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    if (frame.HasPixels()) {
        PaintGumpFrame({0, 0, width, height, kOuterFrameArt, &frame, false});
        // The constant has no frame pointer, so a copy is made and aimed at this gump's frame.
        GumpFrameRect inner = kInnerFrame;
        inner.frame = &frame;
        PaintGumpFrame(inner);
    }
    view_ = new CHtmlGump(this, 0, kViewFlags, 0, true);
    view_->SetRect(kView.left, kView.top, kView.right - kView.left, kView.bottom - kView.top);
    view_->SetText(text, kTextColour);
    view_->Redraw();

    const ArtSize art = GumpArtSize(kButtonArt);
    // The button is centred and ends 10 pixels above the bottom edge: an art 20 pixels high would
    // start at y = 270.
    button_ = new CButtonGump((width - art.w) / 2, height - kButtonBottomGap - art.h, 0,
                              kButtonPush, 0, callback, kButtonArt, kButtonArt + 1, 0);
    button_->hoverArt = kButtonArt + 2;
    button_->Link(this);
}
