// The course map window of a map item: the map picture (a gump art, or for art 5021 the density
// picture of "mdezerap.rle" inside a frame) with the item's pins joined by lines. While the
// server allows it the player adds, inserts, drags and removes pins; every edit goes to the
// server at once and is applied locally.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gump/core/gump.h"
#include "windows/world/maps/course_density.h"

class CButtonGump;
class CMapItem;

// The art whose window is the framed density picture; arts above it are shown as they are.
inline constexpr int32_t kCourseDensityArt = 5021;
inline constexpr int32_t kCoursePinArt = 5020;
// Where the map area starts in the window.
inline constexpr int32_t kCourseMapLeft = 24;
inline constexpr int32_t kCourseMapTop = 31;
inline constexpr size_t kMaxCoursePins = 50;

class CCourseGump : public CGump {
public:
    // The map of the world rectangle (left, top)-(right, bottom) in a map area of width x
    // height pixels; for art 5021 the window is the map area plus its frame, else the art.
    CCourseGump(int32_t x, int32_t y, int32_t gumpId, CMapItem* map, int32_t left, int32_t top,
                int32_t right, int32_t bottom, int32_t width, int32_t height);
    // A window still editing tells the server it stops, unless the client is tearing down.
    ~CCourseGump() override;
    bool IsCourseGump() const override { return true; }

    void Draw(const Rect& clip) override;
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnLButtonUp(int32_t px, int32_t py) override;
    void OnRButtonUp(int32_t px, int32_t py) override;
    void OnMouseMove(int32_t px, int32_t py) override;
    void HandleCapturedMouseMove(int32_t px, int32_t py) override;
    void OnHover() override;

    // Paints frame 0 again: background, the course and the insert indicator.
    void RenderMap();
    // The server's answer to an edit request: the edit flag, the edit button's look (centred
    // across the window) and the clear button follow. A window whose bounds could not be drawn
    // never edits.
    void SetEditMode(bool on);
    // A pin at the window point: inserted at the middle of a segment near it, else appended.
    void AddPin(int32_t px, int32_t py);
    bool InMapArea(int32_t px, int32_t py) const;
    // Sends one pin edit with the point in window coordinates.
    void SendPlot(uint8_t command, uint8_t index, int32_t px, int32_t py) const;

    CMapItem* map = nullptr;
    uint32_t mapSerial = 0;
    int32_t gumpId = 0;
    // The shown area's world rectangle: left, top, right, bottom.
    std::array<int32_t, 4> worldBounds{};
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    // The rectangle and map size could be drawn (else no picture and no editing).
    bool boundsValid = false;
    // The density picture was computed from the file.
    bool hasDensity = false;
    CourseDensity density;

    bool dragging = false;
    uint32_t clickTick = 0;
    int32_t clickState = 0;
    bool buttonDown = false;
    int32_t pressX = 0;
    int32_t pressY = 0;
    // The pin under the press point (a drag candidate) and, once dragged, its former index.
    int32_t grabbedPin = -1;
    bool movingPin = false;
    // While a pin moves, the segment from this pin to its next is not drawn.
    int32_t hiddenSegmentStart = -1;
    bool hideSegment = false;
    bool bandShown = false;
    int32_t bandX = 0;
    int32_t bandY = 0;
    struct BandEnd {
        int32_t x, y, number;
    };
    std::array<BandEnd, 2> bandEnds{};
    int32_t bandEndCount = 0;
    std::vector<uint16_t> savedPicture;
    bool editMode = false;
    bool indicatorShown = false;
    int32_t indicatorX = 0;
    int32_t indicatorY = 0;
    CButtonGump* clearButton = nullptr;
    CButtonGump* editButton = nullptr;

private:
    void DrawCourse();
    void DrawPinMark(int32_t px, int32_t py, int32_t number, bool translucent);
    void StartDrag(int32_t px, int32_t py);
    void DrawBand(int32_t px, int32_t py);
    void EraseBand();
    void SaveUnderBand();
};

// The edit button: asks the server to switch edit mode.
void OnCourseEditButton(CGump* window);
// The clear button: every pin goes, here and on the server.
void OnCourseClearButton(CGump* window);
