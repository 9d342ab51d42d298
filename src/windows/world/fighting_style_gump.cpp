/*
 * Builds the fighting style window from two style toggles, two sliders with nudge areas, and push
 * buttons. The window starts from the stored style; after that the choice lives only in the toggle
 * frames and slider positions until Apply reads them and sends it. Button callbacks are plain
 * functions that cast the window back and call its methods. ShowSliders ties the sliders to the
 * first style and to the unminimized window, so it runs after each change of either.
 */
#include "windows/world/fighting_style_gump.h"

#include <algorithm>

#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"
#include "windows/character/icons/icon_gump.h"
#include "windows/world/fighting_style.h"

namespace {

constexpr int32_t kArtWindow = 2110;
constexpr int32_t kArtMinimized = 2131;
constexpr int32_t kArtSlider = 2117;
constexpr int32_t kArtSliderPressed = 2118;
constexpr int32_t kSliderTrackEnd = 197;
constexpr int32_t kValueRange = 100;

// Set by the constructor and cleared by the destructor, so it is null whenever no window is open.
CFightingStyleGump* g_fightingStyleGump = nullptr;

CFightingStyleGump& Self(CGump* window) {
    return *static_cast<CFightingStyleGump*>(window);
}

void Nudge(CThumbGump* slider, int32_t by) {
    if (!slider || !slider->visible) {
        return;
    }
    // std::clamp needs its low bound not above its high one, hence the max. With minX 90, a slider
    // at 90 nudged by -1 gets a target of 90 and moves by 0.
    const int32_t to =
        std::clamp(slider->x + by, slider->minX, std::max(slider->minX, slider->maxX));
    slider->MoveBy(to - slider->x, 0, false);
}

void OnApply(CGump* window) {
    Self(window).Apply();
}
void OnOk(CGump* window) {
    Self(window).Apply();
    // Apply comes first because it reads the window's controls; nothing may use the window after
    // the delete.
    delete window;
}
void OnDefault(CGump* window) {
    Self(window).ChooseDefault();
}
void OnMinimize(CGump* window) {
    Self(window).MinimizeWindow();
}
void OnSlider1Left(CGump* window) {
    Nudge(Self(window).slider1, -1);
}
void OnSlider1Right(CGump* window) {
    Nudge(Self(window).slider1, 1);
}
void OnSlider2Left(CGump* window) {
    Nudge(Self(window).slider2, -1);
}
void OnSlider2Right(CGump* window) {
    Nudge(Self(window).slider2, 1);
}

CButtonGump* AddButton(CGump* window, int32_t x, int32_t y, int32_t mode, int32_t frame,
                       ButtonCallback callback, int32_t art) {
    // Each button uses three consecutive arts: 2122 gives 2122 and 2123 to the constructor and
    // 2124 to the hover state.
    auto* button = new CButtonGump(x, y, 0, mode, frame, callback, art, art + 1, 0);
    button->hoverArt = art + 2;
    button->Link(window);
    return button;
}

CThumbGump* AddSlider(CGump* window, int32_t y, uint8_t value) {
    auto* slider = new CThumbGump(92, y, false, kSliderTrackEnd, window, kArtSlider);
    slider->hoverArt = kArtSliderPressed;
    slider->SetPosition(value, kValueRange);
    slider->Link(window);
    return slider;
}

void FrameFromArt(GumpFrame& frame, int32_t art) {
    int32_t w = 0, h = 0;
    GetGumpSize(static_cast<uint32_t>(art), w, h);
    // The frame takes the art's own size, from which the constructor then reads the window's two
    // sizes.
    frame.Allocate(w, h);
    DrawIconArt(frame, art, 0, 0, false);
}

}  // namespace

CFightingStyleGump::CFightingStyleGump(int32_t px, int32_t py) {
    // The old window goes first, so that its destructor clears the pointer before this one takes
    // it. Deleting null does nothing.
    delete g_fightingStyleGump;
    g_fightingStyleGump = this;
    debugName = "fightingstyle gump";
    x = restoredX = px;
    y = restoredY = py;
    frames.resize(2);
    FrameFromArt(frames[0], kArtWindow);
    FrameFromArt(frames[1], kArtMinimized);
    width = frames[0].width;
    height = frames[0].height;
    minimizedWidth = frames[1].width;
    minimizedHeight = frames[1].height;

    const FightingStyle chosen = GetFightingStyle();
    // Exactly one toggle starts at frame 1: A for style 1, B for any other stored style.
    styleAToggle =
        AddButton(this, 151, 64, kButtonToggle, chosen.style == 1 ? 1 : 0, nullptr, 2111);
    styleBToggle = AddButton(this, 85, 64, kButtonToggle, chosen.style == 1 ? 0 : 1, nullptr, 2114);
    // The sliders get the stored values even when style B hides them, because Apply reads them in
    // either case.
    slider1 = AddSlider(this, 107, chosen.value1);
    slider2 = AddSlider(this, 150, chosen.value2);
    const struct {
        CButtonGump::RectArea area;
        ButtonCallback callback;
    } nudgeAreas[4] = {{{81, 108, 91, 121}, OnSlider1Left},
                       {{198, 108, 206, 121}, OnSlider1Right},
                       {{81, 150, 91, 164}, OnSlider2Left},
                       {{198, 150, 206, 164}, OnSlider2Right}};
    for (int32_t i = 0; i < 4; ++i) {
        // Kept in an array so that ShowSliders can hide the nudge areas together with the sliders.
        nudges[i] =
            new CButtonGump(nudgeAreas[i].area, 0, kButtonRepeat, 0, nudgeAreas[i].callback, 0);
        nudges[i]->Link(this);
    }
    (new CButtonGump(CButtonGump::RectArea{254, 20, 277, 44}, 0, kButtonPush, 0, OnMinimize, 1))
        ->Link(this);
    AddButton(this, 25, 177, kButtonPush, 0, OnCloseGump, 2119);
    AddButton(this, 88, 178, kButtonPush, 0, OnApply, 2122);
    AddButton(this, 151, 177, kButtonPush, 0, OnDefault, 2125);
    AddButton(this, 213, 177, kButtonPush, 0, OnOk, 2128);
    // Must come after the toggles, sliders and nudges exist, since it dereferences all of them.
    ShowSliders();
}

CFightingStyleGump::~CFightingStyleGump() {
    if (g_fightingStyleGump == this) {
        g_fightingStyleGump = nullptr;
    }
}

CFightingStyleGump* GetFightingStyleGump() {
    return g_fightingStyleGump;
}

bool CFightingStyleGump::StyleAOn() const {
    return styleAToggle->currentFrame == 1;
}

int32_t CFightingStyleGump::SliderValue(const CThumbGump& slider) {
    const int32_t track = slider.maxX - slider.minX;
    // Integer division rounds down: 41 pixels along a track of 80 give 4100 / 80 = 51. A track of
    // no length gives 0 instead of a division by zero.
    return track > 0 ? (slider.x - slider.minX) * kValueRange / track : 0;
}

void CFightingStyleGump::ShowSliders() {
    // Reads minimized, so the window must be minimized or restored before this runs.
    const int32_t shown = StyleAOn() && !minimized ? 1 : 0;
    slider1->visible = slider2->visible = shown;
    for (CButtonGump* nudge : nudges) {
        nudge->visible = shown;
    }
}

void CFightingStyleGump::Apply() {
    // The slider values are sent with style 0 too, though the sliders are hidden then.
    SendFightingStyle(StyleAOn() ? 1 : 0, static_cast<uint8_t>(SliderValue(*slider1)),
                      static_cast<uint8_t>(SliderValue(*slider2)));
}

void CFightingStyleGump::ChooseDefault() {
    // Sets the frame by hand and then takes the path of a changed toggle, which switches A off and
    // hides the sliders. Their values stay as they were.
    styleBToggle->currentFrame = 1;
    OnChildChanged(styleBToggle);
}

void CFightingStyleGump::MinimizeWindow() {
    Minimize();
    // Frame 1 holds the minimized art; width and height must follow the frame that is shown.
    currentFrame = 1;
    width = minimizedWidth;
    height = minimizedHeight;
    ShowSliders();
}

void CFightingStyleGump::RestoreWindow() {
    Restore();
    currentFrame = 0;
    width = frames[0].width;
    height = frames[0].height;
    ShowSliders();
}

void CFightingStyleGump::OnChildChanged(CGump* child) {
    const bool button = child && child->IsButtonGump();
    // A style button arriving at frame 0 was switched off by a click on the style already chosen,
    // so it is switched back on and the other one is left alone.
    if (button && child->currentFrame == 0) {
        // One style always stays chosen.
        child->currentFrame = 1;
        return;
    }
    for (CButtonGump* toggle : {styleAToggle, styleBToggle}) {
        // Switching A on thus sets B to frame 0, and the other way round.
        if (toggle != child) {
            toggle->currentFrame = 0;
        }
    }
    ShowSliders();
}

void CFightingStyleGump::OnLButtonDown(int32_t px, int32_t py) {
    PressAndTrackClick(*this, clicks, px, py);
}

void CFightingStyleGump::OnLButtonUp(int32_t, int32_t) {
    // A click restores the window only when it is minimized; the mouse capture is released in
    // either case.
    if (EndIconClick(clicks) && minimized) {
        RestoreWindow();
    }
    SetCapturedGump(nullptr);
}

void CFightingStyleGump::OnRButtonUp(int32_t, int32_t) {
    // Released before the delete, so that the capture does not outlive the window. No member may
    // be touched after it.
    SetCapturedGump(nullptr);
    delete this;
}

void CFightingStyleGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    DragIconLike(*this, clicks, px, py);
}

void CFightingStyleGump::OnHover() {
    clicks.UpdateTimer();
}
