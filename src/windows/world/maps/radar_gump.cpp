/*
 * Holds the radar window's picture and reacts to the mouse. The constructor sizes the buffers from
 * the gump art, loads the colour table and only then calls Rebuild, which is afterwards repeated
 * on a timer by RebuildIfDue. Drawing and hit testing read the same pixels, either the full
 * picture or the small frame 1 when minimized, so what is transparent also lets the mouse through.
 * A drag moves the window, while a double click asks the factory for the other size.
 */
#include "windows/world/maps/radar_gump.h"

#include <algorithm>
#include <cstdlib>

#include "app/data/file_manager.h"
#include "app/report/report.h"
#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/control_bodies.h"
#include "gump/core/cursor.h"
#include "gump/core/frame_buffer.h"
#include "gump/core/frame_changes.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "platform/clock.h"
#include "platform/input_state.h"

namespace {

// The radar built last; an older one being destroyed leaves it alone.
CRadarGump* g_radar = nullptr;

constexpr int32_t kMinimizedWidth = 40;
constexpr int32_t kMinimizedHeight = 20;
constexpr uint16_t kMinimizedFill = 0x1414;
constexpr int32_t kDragThreshold = 4;

}  // namespace

CRadarGump* GetRadarGump() {
    return g_radar;
}

CRadarGump::CRadarGump(int32_t px, int32_t py, int32_t art) : gumpId(art) {
    debugName = "radar gump";
    x = minimizedX = px;
    y = minimizedY = py;
    mapArea = g_Use565 ? kRadarMapArea565 : kRadarMapArea555;
    g_radar = this;

    GetGumpFrameSize(static_cast<uint32_t>(art), width, height);
    // The map frame and the height grid have half the art's width and height, while the picture
    // has its full size.
    halfWidth = static_cast<int16_t>(width / 2);
    halfHeight = static_cast<int16_t>(height / 2);
    heights.assign(static_cast<size_t>(halfWidth) * halfHeight, 0);
    frames.assign(2, GumpFrame{});
    AllocateFrame(0, halfWidth, halfHeight);
    AllocateFrame(1, kMinimizedWidth, kMinimizedHeight);
    // The fill is not zero, so the minimized box counts as solid in HitTest.
    std::fill(frames[1].pixels.begin(), frames[1].pixels.end(), kMinimizedFill);
    picture.assign(static_cast<size_t>(width) * height, 0);
    // The picture starts as zeros, and pixels the art leaves transparent stay zero, which HitTest
    // treats as outside the window.
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), 0, 0,
             PixelBuffer{picture.data(), width, height});

    colours.assign(kRadarColourCount, 0);
    if (std::optional<std::vector<uint8_t>> bytes = FileManager::ReadWholeFile("radarcol.mul")) {
        if (bytes->size() < kRadarColourCount * 2) {
            ReportMessage("radarcol.mul holds %zu of %zu colours; the rest are black\n",
                          bytes->size() / 2, kRadarColourCount);
        }
        // A short file is still used; the report above only tells that the remaining entries stay
        // black.
        ReadRadarColours(*bytes, std::span<uint16_t, kRadarColourCount>(colours));
    } else {
        ReportMessage("radarcol.mul cannot be read; the radar is black\n");
    }
    lastRebuildTick = 0;
    Rebuild();
}

CRadarGump::~CRadarGump() {
    if (g_radar == this) {
        g_radar = nullptr;
    }
}

void CRadarGump::RebuildIfDue() {
    const uint32_t now = platform::GetTickCount();
    // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (now - lastRebuildTick < kRadarRebuildMs) {
        return;
    }
    lastRebuildTick = now;
    Rebuild();
}

void CRadarGump::BlinkPlayerDot() {
    // The count must pass kRadarBlinkEvery, so the dot changes on every (kRadarBlinkEvery + 1)th
    // call.
    if (++blinkCount <= kRadarBlinkEvery) {
        return;
    }
    blinkCount = 0;
    if (picture.empty()) {
        return;
    }
    // The dot is written straight into the picture, so the change has to be announced for it to
    // reach the screen.
    NoteGumpChange();
    uint16_t& dot = picture[static_cast<size_t>(height / 2) * width + width / 2];
    // Zero in savedDotColour means that the dot shows its own colour; otherwise it is white and
    // the saved colour is due back.
    if (savedDotColour == 0) {
        savedDotColour = dot;
        dot = g_Use565 ? 0xFFFF : 0x7FFF;
    } else {
        dot = savedDotColour;
        savedDotColour = 0;
    }
}

void CRadarGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    int32_t sx = 0, sy = 0;
    GetScreenPosition(sx, sy);
    if (minimized) {
        const GumpFrame& f = frames[1];
        BlitToBackBuffer(PixelOp::CopyPixelsTransparent, f.pixels.data(), f.pitch, f.width,
                         f.height, sx, sy, clip);
    } else if (!picture.empty()) {
        BlitToBackBuffer(PixelOp::CopyPixelsTransparent, picture.data(), width, width, height, sx,
                         sy, clip);
    }
}

bool CRadarGump::HitTest(int32_t px, int32_t py) {
    if (minimized) {
        return frames[1].PixelAt(px, py) != 0;
    }
    if (px < 0 || py < 0 || px >= width || py >= height) {
        return false;
    }
    return picture[static_cast<size_t>(py) * width + px] != 0;
}

void CRadarGump::OnLButtonDown(int32_t px, int32_t py) {
    pressX = px;
    pressY = py;
    buttonDown = true;
    BringToFront(false);
    NoteClickPress(clickState, clickTick);
}

void CRadarGump::OnHover() {
    if (DropExpiredClick(clickState, clickTick)) {
        // Holding the button until the click expires counts as a drag, so the release will not
        // switch the size.
        if (buttonDown) {
            dragging = true;
        }
    }
}

void CRadarGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    SetCursorType(0);
    if (!buttonDown) {
        return;
    }
    // The window follows the pointer from the first pixel. The threshold only decides whether the
    // release still counts as a click.
    if (std::abs(px - pressX) > kDragThreshold || std::abs(py - pressY) > kDragThreshold) {
        dragging = true;
        clickState = 0;
    }
    const int32_t screenW = GetBackBufferWidth(), screenH = GetBackBufferHeight();
    int32_t nx = x + px - pressX, ny = y + py - pressY;
    // Keeps at least kRadarKeepOnScreen pixels of the full-size window reachable at each screen
    // edge. The right and bottom limits are applied last and win if the two conflict.
    nx = std::min(std::max(nx, kRadarKeepOnScreen - width), screenW - kRadarKeepOnScreen);
    ny = std::min(std::max(ny, kRadarKeepOnScreen - height), screenH - kRadarKeepOnScreen);
    x = nx;
    y = ny;
}

void CRadarGump::OnLButtonUp(int32_t, int32_t) {
    buttonDown = false;
    SetCapturedGump(nullptr);
    // A drag ends here, before the double-click test, so moving the radar never switches its size.
    if (dragging) {
        dragging = false;
        clickState = 0;
        return;
    }
    if (clickState == 2) {
        // Cleared before OpenGump, since this radar may be gone when that call returns.
        clickState = 0;
        // The factory replaces this radar by the other size.
        OpenGump(nullptr, 5011, nullptr, false, false);
    }
}

void CRadarGump::OnRButtonUp(int32_t, int32_t) {
    // The capture is dropped first so that it does not outlive the window.
    SetCapturedGump(nullptr);
    delete this;
}
