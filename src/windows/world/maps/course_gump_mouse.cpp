// The course map window's mouse: clicks add pins after the double-click time, a press on a pin
// that becomes a drag moves it with a rubber band to its neighbours, and a press elsewhere
// drags the window.
#include <cstdlib>

#include "app/shell/main_window.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/primitives.h"
#include "gump/controls/control_bodies.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "windows/world/maps/course_gump.h"
#include "windows/world/maps/course_pins.h"
#include "world/objects/item.h"

namespace {

// A move of up to four pixels each way is still a click: x is tested with <= 4 and y with < 5, so
// (4, 4) stays a click and (5, 0) or (0, 5) starts a drag.
constexpr int32_t kDragX = 4;
constexpr int32_t kDragY = 5;

// Borrows the frame's pixels, so the view holds only until that vector is resized or replaced.
PixelBuffer FrameBuffer(GumpFrame& frame) {
    return {frame.pixels.data(), frame.pitch, frame.height};
}

}  // namespace

void CCourseGump::OnLButtonDown(int32_t px, int32_t py) {
    pressX = px;
    pressY = py;
    buttonDown = true;
    BringToFront(false);
    NoteClickPress(clickState, clickTick);
    grabbedPin = -1;
    if (editMode && map) {
        grabbedPin =
            FindPinAt(map->pins, px, py, GumpArtWidth(kCoursePinArt), GumpArtHeight(kCoursePinArt));
    }
}

// Turns the press into a drag of the grabbed pin, or of the whole window when edit mode is off or
// no valid pin was under the press.
void CCourseGump::StartDrag(int32_t px, int32_t py) {
    dragging = true;
    clickState = 0;
    if (!editMode || !map || grabbedPin < 0 ||
        static_cast<size_t>(grabbedPin) >= map->pins.size()) {
        grabbedPin = -1;
        return;
    }
    movingPin = true;
    bandEndCount = 0;
    const auto index = static_cast<size_t>(grabbedPin);
    // The neighbours are copied before the erase shifts the list. Their numbers are one-based
    // places after it: dragging index 2 of five pins gives ends numbered 2 and 3.
    if (index > 0) {
        bandEnds[bandEndCount++] = {map->pins[index - 1].x, map->pins[index - 1].y, grabbedPin};
    }
    if (index + 1 < map->pins.size()) {
        bandEnds[bandEndCount++] = {map->pins[index + 1].x, map->pins[index + 1].y, grabbedPin + 1};
    }
    map->pins.erase(map->pins.begin() + grabbedPin);
    // With the pin out of the list its two neighbours become adjacent and would be joined by a
    // line, so that segment is hidden. A first or last pin leaves no such gap.
    if (bandEndCount == 2) {
        hiddenSegmentStart = grabbedPin - 1;
        hideSegment = true;
    }
    // The snapshot must be taken from a fresh picture without a band, because EraseBand restores
    // pixels from it.
    RenderMap();
    SaveUnderBand();
    if (px >= 0 && py >= 0 && px < width && py < height) {
        DrawBand(px, py);
    }
}

void CCourseGump::SaveUnderBand() {
    savedPicture = frames[0].pixels;
}

void CCourseGump::DrawBand(int32_t px, int32_t py) {
    GumpFrame& frame = frames[0];
    for (int32_t i = 0; i < bandEndCount; ++i) {
        DrawTranslucentLine16(px, py, bandEnds[i].x, bandEnds[i].y, FrameBuffer(frame));
    }
    // The end marks are painted after the lines so that the band does not cross them.
    for (int32_t i = 0; i < bandEndCount; ++i) {
        DrawPinMark(bandEnds[i].x, bandEnds[i].y, bandEnds[i].number, false);
    }
    bandX = px;
    bandY = py;
    bandShown = true;
}

void CCourseGump::EraseBand() {
    // The snapshot is read with the frame's own layout, so it is used only when the sizes match.
    if (!bandShown || savedPicture.size() != frames[0].pixels.size()) {
        return;
    }
    for (int32_t i = 0; i < bandEndCount; ++i) {
        CopyLine16(bandX, bandY, bandEnds[i].x, bandEnds[i].y, FrameBuffer(frames[0]),
                   savedPicture.data());
    }
    bandShown = false;
}

void CCourseGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!buttonDown) {
        return;
    }
    if (!dragging) {
        if (std::abs(px - pressX) <= kDragX && std::abs(py - pressY) < kDragY) {
            return;
        }
        StartDrag(px, py);
    }
    if (!movingPin) {
        // The point is relative to the window, so the offset from the press point is the distance
        // still to move.
        MoveBy(px - pressX, py - pressY, true);
        return;
    }
    EraseBand();
    const bool inside = InMapArea(px, py);
    // Outside the map area a release removes the pin, so the neighbours are shown joined there;
    // back inside, the segment is hidden again. Either change needs a new picture and a new
    // snapshot.
    if (bandEndCount == 2 && hideSegment != inside) {
        hideSegment = inside;
        RenderMap();
        SaveUnderBand();
    }
    if (inside) {
        DrawBand(px, py);
    }
}

void CCourseGump::OnHover() {
    // A single click counts only once the double-click time has passed. A button still held by
    // then starts a drag even without movement.
    if (clickState != 1 || platform::GetTickCount() - clickTick <= platform::GetDoubleClickTime()) {
        return;
    }
    clickState = 0;
    if (buttonDown) {
        int32_t mx, my;
        GetMousePosition(mx, my);
        ScreenToLocal(mx, my);
        StartDrag(mx, my);
    } else {
        AddPin(pressX, pressY);
    }
}

void CCourseGump::OnLButtonUp(int32_t px, int32_t py) {
    buttonDown = false;
    if (dragging) {
        dragging = false;
        clickState = 0;
        if (movingPin && map) {
            const auto index = static_cast<uint8_t>(grabbedPin);
            // StartDrag already took the pin out of the list. A drop inside the map has to restore
            // it at its old index, while a drop outside only tells the server.
            if (InMapArea(px, py)) {
                SendPlot(3, index, px, py);
                map->EditPins(2, index, static_cast<uint16_t>(px), static_cast<uint16_t>(py));
            } else {
                SendPlot(4, index, kCourseMapLeft, kCourseMapTop);
            }
            movingPin = false;
            grabbedPin = -1;
            hideSegment = false;
            hiddenSegmentStart = -1;
            bandShown = false;
            bandEndCount = 0;
            savedPicture.clear();
            // Painted last, after the list and the hiding flags are settled, so the whole course
            // shows again.
            RenderMap();
        }
    } else if (clickState == 2) {
        clickState = 0;
    } else if (clickState == 0) {
        AddPin(px, py);
    }
    ClearCapturedGumpIf(this);
}

void CCourseGump::OnRButtonUp(int32_t, int32_t) {
    ClearCapturedGumpIf(this);
    delete this;
}

void CCourseGump::OnMouseMove(int32_t px, int32_t py) {
    ResetMouseCursor(0);
    if (!editMode || !map || buttonDown || map->pins.size() >= kMaxCoursePins) {
        return;
    }
    if (FindPinAt(map->pins, px, py, GumpArtWidth(kCoursePinArt), GumpArtHeight(kCoursePinArt)) >=
        0) {
        return;
    }
    // The box margin of 9 matches the insert distance, which a hit must stay below 10.
    const PinSegmentHit hit = FindPinSegment(map->pins, px, py, 9);
    if (hit.index >= 0) {
        // Repaints only when the midpoint changes, not on each mouse move along the same segment.
        if (!indicatorShown || hit.x != indicatorX || hit.y != indicatorY) {
            indicatorShown = true;
            indicatorX = hit.x;
            indicatorY = hit.y;
            RenderMap();
        }
    } else if (indicatorShown) {
        indicatorShown = false;
        RenderMap();
    }
}
