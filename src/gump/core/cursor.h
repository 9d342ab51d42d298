// The client's own mouse cursor, drawn from art images. The cursor type says which image shows:
// 0 follows the mouse's direction from the centre of the game view (eight arrows), the others
// are fixed images (17 the normal pointer, 19 targeting, 20 busy). Records t (war mode) and
// t + 23 (peace) name each type's images; every image marks its hotspot with pure green pixels
// in its first row and column, which are never shown.
//
// The cursor reaches the screen in one of two ways. Normally it is drawn into the back buffer
// just before each frame is presented and the pixels under it are put back just after. In the
// mouse-thread mode ("MouseThread") the system pointer takes the cursor image instead, so it
// moves between frames; nothing is ever drawn from another thread.
#pragma once

#include <cstdint>
#include <span>

inline constexpr int32_t kCursorDirection = 0;
inline constexpr int32_t kCursorNormal = 17;
inline constexpr int32_t kCursorTargeting = 19;
inline constexpr int32_t kCursorBusy = 20;

inline constexpr int kCursorRecordCount = 46;
inline constexpr int kCursorSetSize = 23;
inline constexpr int kCursorImageCount = 39;
inline constexpr int32_t kFirstCursorArt = 0x6053;
// The marker colour (pure green in 5-5-5).
inline constexpr uint16_t kHotspotMarker = 0x03E0;

struct CursorRecord {
    int32_t firstArt = -1;
    int32_t lastArt = -1;
    uint8_t hotspotX = 0;
    uint8_t hotspotY = 0;
    int32_t maxWidth = 0;
    int32_t maxHeight = 0;
    bool present = false;
};

// Every record empty.
void InitCursorTable();
// Clears the cursor state and assigns every record its art ids.
void LoadCursorImages();
// After the data files are open: hotspots and sizes per record, and the images with their war
// tint ("CombatHueColor") in the back buffer's pixel format.
void FindCursorHotspots();
void FreeCursorImages();
// Switches the drawing of the cursor on or off (and the system pointer's visibility with it).
void EnableSoftwareCursor(bool on);
// Outside the world every request is the normal pointer; while the busy count is above 0 every
// request shows the busy cursor.
void SetCursorType(int32_t type);
int32_t GetCursorType();
bool IsCursorChanged();
void PushBusyCursor();
void PopBusyCursor();
int32_t GetBusyCursorCount();

// The mouse point: the stored top-left of the cursor image plus the current hotspot.
void GetMousePosition(int32_t& x, int32_t& y);
// Stores the point (less the current hotspot), then chooses the record for it.
void SetMousePosition(int32_t x, int32_t y);
// Stores the point without choosing a record, so it reads back unchanged.
void StoreMousePosition(int32_t x, int32_t y);
// The size of the image shown now.
void GetCursorSize(int32_t& width, int32_t& height);
// Chooses the record for the requested type: direction d inside the walk ellipse is d + 8,
// outside it d, outside the game area 17; the peace set is 23 further on.
void UpdateDirectionCursor();
int32_t GetCurrentCursorRecord();
const CursorRecord& GetCursorRecord(int32_t index);

// Around presenting a frame (under the display lock): the mouse is polled and the cursor drawn
// into the back buffer with the pixels under it saved, and afterwards they are put back.
void PollMousePosition();
void RestoreUnderCursor();
// Between frames: in the mouse-thread mode, gives the system pointer the current image when it
// changed.
void DrawCursor(bool lockDisplay);

// The target cursor mode; ending it also ends (or clears) a house placement preview.
void BeginTargeting();
void EndTargeting();
bool IsTargeting();

// The hotspot of a run-length art image: x is the place of the first marker pixel among the
// first `width` stored pixels of row 0, y the first row whose first stored pixel is a marker;
// each 0 without a marker.
void FindArtHotspot(std::span<const uint8_t> image, int32_t& x, int32_t& y);
