/*
 * Button control of a window: it draws the picture that fits its state and turns mouse events into
 * a callback on the parent. A press brings most parents to the front and sets the pressed state,
 * and the release clears it and gives up the mouse capture. Push and toggle buttons act on
 * release, while repeat buttons act on the press and again from the hover events that follow.
 * Since a callback may destroy the button, the handlers touch no member after it unless the button
 * is known to be alive.
 */
#include "gump/controls/button_gump.h"

#include "app/report/memory.h"
#include "app/shell/main_window.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/pixel_ops.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"

CButtonGump::CButtonGump(int32_t px, int32_t py, int32_t, int32_t buttonMode, int32_t initialFrame,
                         ButtonCallback action, int32_t normalArt, int32_t pressed,
                         int32_t minimizedToo)
    : mode(buttonMode), pressedArt(pressed), shownWhileMinimized(minimizedToo), callback(action) {
    debugName = "Button gump";
    x = minimizedX = px;
    y = minimizedY = py;
    artId = normalArt;
    currentFrame = initialFrame;
    GetGumpFrameSize(static_cast<uint32_t>(normalArt != 0 ? normalArt : pressed), width, height);
    frames.resize(2);
}

// Without normal art, HitTest accepts the whole rectangle.
CButtonGump::CButtonGump(RectArea area, int32_t, int32_t buttonMode, int32_t initialFrame,
                         ButtonCallback action, int32_t minimizedToo)
    : mode(buttonMode), shownWhileMinimized(minimizedToo), callback(action) {
    debugName = "Button gump";
    x = minimizedX = area.left;
    y = minimizedY = area.top;
    artId = 0;
    currentFrame = initialFrame;
    // Both edges of the area are inclusive and the width is rounded up to even: left 10 and right
    // 20 give 11, then 12.
    width = area.right - area.left + 1;
    width += width & 1;
    height = area.bottom - area.top + 1;
    frames.resize(2);
}

// The id is stored before the callback runs, so the callback can read which button fired. False
// means the button did not survive it.
bool CButtonGump::Act() {
    CGump* window = parent;
    if (reportId && window) {
        window->lastButtonId = id;
    }
    if (callback) {
        callback(window);
    }
    return IsValidObject(this);
}

void CButtonGump::Draw(const Rect& clip) {
    if (!visible || (parent && parent->minimized && !shownWhileMinimized)) {
        return;
    }
    const Rect screen = GetScreenRect();
    if (!RectsIntersect(screen, clip)) {
        return;
    }
    auto draw = [&](int32_t art, bool hued) {
        if (hued) {
            SetCurrentHue(kDisabledButtonHue - 1);
        }
        DrawGumpArtToBackBuffer(hued ? PixelOp::HueNonZeroPixels : PixelOp::CopyPixelsTransparent,
                                static_cast<uint32_t>(art), screen.left, screen.top, clip);
    };
    if (drawsOwnBuffer) {
        if (currentFrame >= 0 && currentFrame < static_cast<int32_t>(frames.size()) &&
            frames[currentFrame].HasPixels()) {
            const GumpFrame& f = frames[currentFrame];
            BlitToBackBuffer(PixelOp::CopyPixelsTransparent, f.pixels.data(), f.pitch, f.width,
                             f.height, screen.left, screen.top, clip);
        }
    } else if (currentFrame == 1) {
        // A pressed button without pressed art draws nothing; it does not fall back to the normal
        // art.
        if (pressedArt) {
            draw(pressedArt, disabled != 0);
        }
    } else if (hover && hoverArt && !disabled) {
        draw(hoverArt, false);
    } else if (artId == 0) {
        return;
    } else if (flashState == 1 && flashArt) {
        draw(flashArt, false);
    } else {
        draw(artId, disabled != 0);
    }
}

bool CButtonGump::HitTest(int32_t px, int32_t py) {
    if (!visible || px < 0 || py < 0 || px >= width || py >= height) {
        return false;
    }
    if (!pixelHitTest || drawsOwnBuffer || artId <= 0) {
        return true;
    }
    // The pixels tested are those of the normal art, even while another picture is shown.
    return GumpPixelHit(static_cast<uint32_t>(artId), px, py) != 0;
}

void CButtonGump::OnLButtonDown(int32_t, int32_t) {
    if (parent && !parent->IsMahjongTextGump()) {
        parent->BringToFront(false);
    }
    pressed = 1;
    if (disabled) {
        return;
    }
    if (mode == kButtonPush) {
        currentFrame = 1;
    } else if (mode == kButtonRepeat) {
        currentFrame = 1;
        // The countdown is a member, so it may be set only if the button outlived the callback.
        if (!Act()) {
            return;
        }
        repeatCountdown = 5;
    }
}

void CButtonGump::OnLButtonUp(int32_t, int32_t) {
    pressed = 0;
    SetCapturedGump(nullptr);
    if (disabled) {
        return;
    }
    if (mode == kButtonPush) {
        currentFrame = 0;
        Act();
    } else if (mode == kButtonToggle) {
        // Flips between 0 and 1, so a toggle's initial frame must be one of these.
        currentFrame = 1 - currentFrame;
        if (Act() && parent) {
            parent->OnChildChanged(this);
        }
    } else if (mode == kButtonRepeat) {
        currentFrame = 0;
    }
}

void CButtonGump::OnRButtonDown(int32_t px, int32_t py) {
    if (parent) {
        parent->OnRButtonDown(px, py);
    }
}

void CButtonGump::OnRButtonUp(int32_t px, int32_t py) {
    if (parent) {
        parent->OnRButtonUp(px, py);
    }
}

void CButtonGump::OnMouseMove(int32_t, int32_t) {
    hover = 1;
    ResetMouseCursor(0);
}

void CButtonGump::OnMouseLeave() {
    hover = 0;
}

void CButtonGump::OnHover() {
    if (!pressed || disabled || mode != kButtonRepeat) {
        return;
    }
    // After a press sets the countdown to 5, five hover calls use it up; the sixth and every later
    // one act until release.
    if (repeatCountdown > 0) {
        --repeatCountdown;
    } else {
        Act();
    }
}

// With periods 10 and 5, calls 1 to 10 leave the state at 0, calls 11 to 16 set it to 1, and the
// 16th also restarts the count.
void CButtonGump::Update() {
    ++flashCounter;
    flashState = 0;
    if (flashCounter > flashOnPeriod) {
        flashState = 1;
    }
    if (flashCounter > flashOnPeriod + flashOffPeriod) {
        flashCounter = 0;
    }
}
