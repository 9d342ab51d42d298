/*
 * Shows a course map with its numbered pins and connecting lines, and lets the player edit the
 * course. For art numbers up to kCourseDensityArt the background is computed from the density file
 * inside a nine-part frame; for higher ones it is a ready-made gump. RenderMap paints background,
 * course and indicator into frame 0, so a change to any of them needs another call. The pins
 * belong to the map item, and pin edits are both sent as plot packets and applied to that item at
 * once. Edit mode is different: the button only sends its command, and SetEditMode makes the
 * change.
 */
#include "windows/world/maps/course_gump.h"

#include <algorithm>
#include <string>

#include "app/data/cmapped_file.h"
#include "app/data/file_manager.h"
#include "app/report/report.h"
#include "app/shell/main_window.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/primitives.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/frame_painters.h"
#include "gump/core/display_colour.h"
#include "net/transport/packet_builders.h"
#include "net/transport/packet_codec.h"
#include "windows/world/maps/course_pins.h"
#include "world/objects/item.h"

namespace {

constexpr int32_t kFrameArt = 5170;
constexpr int32_t kClearArt = 5018;
constexpr int32_t kEditOffArt = 5016;
constexpr int32_t kEditOnArt = 5017;
constexpr int32_t kNumberFont = 3;
constexpr uint16_t kCourseLineColour = 0x7FFF;
constexpr uint16_t kMinimizedColour = 0x1414;
constexpr int32_t kMinimizedWidth = 40;
constexpr int32_t kMinimizedHeight = 20;
constexpr const char* kDensityFile = "mdezerap.rle";

// Points into the frame's own pixels, so it must not be kept across a reallocation of the frame.
PixelBuffer FrameBuffer(GumpFrame& frame) {
    return {frame.pixels.data(), frame.pitch, frame.height};
}

// Reads the density picture of the window's rectangle; false (with one report line) when the
// file is missing, short or the rectangle cannot be drawn.
bool LoadDensity(const CCourseGump& window, CourseDensity& out) {
    CMappedFile file;
    file.Init(FileManager::DataPath(kDensityFile).string());
    file.Open(false);
    const auto& b = window.worldBounds;
    // Must run before Close, while the file's bytes are available; out keeps its own counters and
    // needs nothing from the file later.
    const CourseDensityResult result = ComputeCourseDensity(file.Bytes(), b[0], b[1], b[2], b[3],
                                                            window.mapWidth, window.mapHeight, out);
    file.Close();
    switch (result) {
        case CourseDensityResult::Ok:
            return true;
        case CourseDensityResult::BadBounds:
            ReportError("Course map: bad bounds (%d, %d)-(%d, %d) or size %d x %d", b[0], b[1],
                        b[2], b[3], window.mapWidth, window.mapHeight);
            return false;
        case CourseDensityResult::NoHeader:
            ReportError("Course map: %s is missing or has no picture", kDensityFile);
            return false;
        case CourseDensityResult::Short:
            ReportError("Course map: %s is shorter than its picture", kDensityFile);
            return false;
    }
    return false;
}

}  // namespace

CCourseGump::CCourseGump(int32_t px, int32_t py, int32_t art, CMapItem* mapItem, int32_t left,
                         int32_t top, int32_t right, int32_t bottom, int32_t w, int32_t h)
    : map(mapItem),
      mapSerial(mapItem ? mapItem->serial : 0),
      gumpId(art),
      worldBounds{left, top, right, bottom} {
    debugName = "Course gump";
    x = minimizedX = px;
    y = minimizedY = py;
    owner = mapItem;
    // Checks the rectangle as well as the size. A reversed rectangle with a good size therefore
    // still gets a full window, but SetEditMode refuses to edit it.
    boundsValid = CourseBoundsValid(left, top, right, bottom, w, h);
    // A size the server cannot mean leaves only the frame.
    const bool sizeValid = w > 0 && h > 0 && w <= kMaxCourseMapSide && h <= kMaxCourseMapSide;
    mapWidth = sizeValid ? w : 0;
    mapHeight = sizeValid ? h : 0;
    // The item's link back to its window, which the destructor undoes.
    if (map) {
        map->mapGump = this;
    }
    // The window is larger than the map by fixed margins: a 300 x 200 map makes it 344 x 261.
    // LoadDensity reads mapWidth, mapHeight and worldBounds, so those are set before this point.
    if (gumpId <= kCourseDensityArt) {
        width = mapWidth + 44;
        height = mapHeight + 61;
        hasDensity = LoadDensity(*this, density);
    } else {
        GetGumpFrameSize(static_cast<uint32_t>(gumpId), width, height);
    }
    AllocateFrame(0, width, height);
    AllocateFrame(1, kMinimizedWidth, kMinimizedHeight);
    // The fill is nonzero, so HitTest finds the whole minimized frame.
    std::fill(frames[1].pixels.begin(), frames[1].pixels.end(), kMinimizedColour);
    minimizedWidth = kMinimizedWidth;
    minimizedHeight = kMinimizedHeight;
    RenderMap();
    clearButton = new CButtonGump(width / 2 - 55, height - 24, 0, kButtonPush, 0,
                                  OnCourseClearButton, kClearArt, kClearArt, 0);
    // Stays hidden until SetEditMode turns editing on.
    clearButton->visible = 0;
    clearButton->Link(this);
    editButton = new CButtonGump(width / 2 - 70, 5, 0, kButtonToggle, 0, OnCourseEditButton,
                                 kEditOffArt, kEditOnArt, 0);
    editButton->Link(this);
}

CCourseGump::~CCourseGump() {
    // A window closed while editing sends the same command as the edit button, except during
    // teardown.
    if (editMode && !IsTearingDown()) {
        SendPlot(6, 0, kCourseMapLeft, kCourseMapTop);
    }
    // Cleared only if the item still points here, because another window may have taken its place.
    if (map && map->mapGump == this) {
        map->mapGump = nullptr;
    }
}

// Uses the stored serial rather than map, so it also works when map is null. Coordinates are cut
// to 16 bits.
void CCourseGump::SendPlot(uint8_t command, uint8_t index, int32_t px, int32_t py) const {
    uint8_t buffer[16];
    SendPacket(BuildMapPlotPacket(buffer, mapSerial, command, index, static_cast<uint16_t>(px),
                                  static_cast<uint16_t>(py)));
}

// Both ends are inclusive: a 300 pixel wide map covers kCourseMapLeft to kCourseMapLeft + 299. A
// map size of 0 contains no point.
bool CCourseGump::InMapArea(int32_t px, int32_t py) const {
    return px >= kCourseMapLeft && px <= mapWidth + kCourseMapLeft - 1 && py >= kCourseMapTop &&
           py <= mapHeight + kCourseMapTop - 1;
}

void CCourseGump::SetEditMode(bool on) {
    // Invalid bounds keep the mode off whatever the caller asks for.
    editMode = on && boundsValid;
    editButton->currentFrame = editMode ? 1 : 0;
    // Centred again on each change, using the width of the art now shown.
    editButton->x = (width - GumpArtWidth(editMode ? kEditOnArt : kEditOffArt)) / 2;
    clearButton->visible = editMode ? 1 : 0;
    // The indicator is part of the painted frame, so clearing the flag is not enough and the map
    // is painted again.
    if (!editMode && indicatorShown) {
        indicatorShown = false;
        RenderMap();
    }
}

// Later steps paint over earlier ones: background, corner art, lines, pins, then the indicator.
// Does nothing when the frame has no pixels.
void CCourseGump::RenderMap() {
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    frame.Clear();
    const PixelBuffer target = FrameBuffer(frame);
    if (gumpId <= kCourseDensityArt) {
        PaintGumpFrame9(kFrameArt, frame, true);
        if (hasDensity) {
            // One colour per possible counter value, worked out once instead of per pixel. The
            // extra entry lets a counter index the table directly; entry 0 goes unused.
            std::vector<uint16_t> colours(static_cast<size_t>(density.maxCount) + 1, 0);
            for (int32_t c = 1; c <= density.maxCount; ++c) {
                colours[static_cast<size_t>(c)] = CourseDensityColour(c, density.maxCount);
            }
            for (int32_t my = 0; my < density.height; ++my) {
                const uint8_t* counters = density.counters.data() + my * density.width;
                uint16_t* row = frame.Row(kCourseMapTop + my) + kCourseMapLeft;
                for (int32_t mx = 0; mx < density.width; ++mx) {
                    // Pixels without marks keep the frame's background.
                    if (counters[mx] != 0) {
                        row[mx] = colours[counters[mx]];
                    }
                }
            }
        }
    } else {
        DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(gumpId), 0, 0, target);
    }
    // Drawn on both kinds of background, 26 pixels from the right edge and 34 from the bottom.
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(kCourseDensityArt),
             width - GumpArtWidth(kCourseDensityArt) - 26,
             height - GumpArtHeight(kCourseDensityArt) - 34, target);
    DrawCourse();
    // Painted last and translucent, so the course under it still shows.
    if (indicatorShown) {
        DrawGump(PixelOp::TranslucentPixels, static_cast<uint32_t>(kCoursePinArt),
                 indicatorX - GumpArtWidth(kCoursePinArt) / 2,
                 indicatorY - GumpArtHeight(kCoursePinArt) / 2, target);
    }
}

// Lines go first so that the pin marks cover their ends. Without a map item there are no pins to
// draw.
void CCourseGump::DrawCourse() {
    if (!map) {
        return;
    }
    GumpFrame& frame = frames[0];
    const std::vector<MapPin>& pins = map->pins;
    const uint16_t white = ToDisplayColour(kCourseLineColour);
    // Written as i + 1 < size because size() - 1 would wrap round on an empty list.
    for (size_t i = 0; i + 1 < pins.size(); ++i) {
        // Leaves out the one line from pin hiddenSegmentStart to the pin after it.
        if (hideSegment && static_cast<int32_t>(i) == hiddenSegmentStart) {
            continue;
        }
        DrawLine16(pins[i].x, pins[i].y, pins[i + 1].x, pins[i + 1].y, white, FrameBuffer(frame));
    }
    for (size_t i = 0; i < pins.size(); ++i) {
        // Pins are indexed from 0 but numbered from 1.
        DrawPinMark(pins[i].x, pins[i].y, static_cast<int32_t>(i) + 1, false);
    }
}

void CCourseGump::DrawPinMark(int32_t px, int32_t py, int32_t number, bool translucent) {
    GumpFrame& frame = frames[0];
    // The mark is centred on the pin, but moved one pixel left when the pin is on the map's last
    // column.
    const int32_t left =
        px - GumpArtWidth(kCoursePinArt) / 2 - (px == mapWidth + kCourseMapLeft - 1 ? 1 : 0);
    DrawGump(translucent ? PixelOp::TranslucentPixels : PixelOp::CopyPixelsTransparent,
             static_cast<uint32_t>(kCoursePinArt), left, py - GumpArtHeight(kCoursePinArt) / 2,
             FrameBuffer(frame));
    const Rect clip{0, 0, frame.width, frame.height};
    DrawAsciiText(PinNumberX(px, number), py - 5, kNumberFont, 0, std::to_string(number),
                  frame.pixels.data(), frame.pitch, clip);
}

void CCourseGump::Draw(const Rect& clip) {
    // Frame 0 is the full map and frame 1 the small filled box, chosen again on each draw.
    currentFrame = minimized ? 1 : 0;
    CGump::Draw(clip);
}

bool CCourseGump::HitTest(int32_t px, int32_t py) {
    // A hidden window is never hit, even though its frame still has pixels.
    if (!visible) {
        return false;
    }
    const GumpFrame& shown = frames[minimized ? 1 : 0];
    return shown.PixelAt(px, py) != 0;
}

void CCourseGump::AddPin(int32_t px, int32_t py) {
    // Outside edit mode, without a map item, with the list full or with a point off the map,
    // nothing is sent and nothing changes.
    if (!editMode || !map || map->pins.size() >= kMaxCoursePins || !InMapArea(px, py)) {
        return;
    }
    // A negative index means that no segment was hit. Otherwise the point from the hit is used,
    // not the one clicked.
    const PinSegmentHit hit = FindPinSegment(map->pins, px, py, -1);
    if (hit.index >= 0) {
        // The packet and the local edit carry the same command, index and point, so both sides
        // make the same change.
        SendPlot(2, static_cast<uint8_t>(hit.index), hit.x, hit.y);
        map->EditPins(2, static_cast<uint8_t>(hit.index), static_cast<uint16_t>(hit.x),
                      static_cast<uint16_t>(hit.y));
    } else {
        SendPlot(1, 0, px, py);
        map->EditPins(1, 0, static_cast<uint16_t>(px), static_cast<uint16_t>(py));
    }
    RenderMap();
}

// Leaves editMode and the buttons as they are; only SetEditMode changes them.
void OnCourseEditButton(CGump* window) {
    static_cast<CCourseGump*>(window)->SendPlot(6, 0, kCourseMapLeft, kCourseMapTop);
}

void OnCourseClearButton(CGump* window) {
    auto* course = static_cast<CCourseGump*>(window);
    course->SendPlot(5, 0, kCourseMapLeft, kCourseMapTop);
    // The command is sent even without a map item; only the local pin edit needs one.
    if (course->map) {
        course->map->EditPins(5, 0, 0, 0);
    }
    course->RenderMap();
}
