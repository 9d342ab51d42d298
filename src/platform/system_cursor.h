// The system mouse pointer of the main window: shown or hidden, and given the client's own
// cursor image so that it moves with the mouse between frames without being drawn by the client.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

void ShowSystemCursor(bool show);
// What the pointer was last told (shown before anything was), also without video.
bool IsSystemCursorShown();
// The pointer becomes the image (5-5-5 or 5-6-5 pixels, 0 transparent) with its hotspot; false
// when the system cannot make the cursor (no video), leaving the pointer as it was.
bool SetColorCursor(std::span<const uint16_t> pixels, int32_t width, int32_t height, bool rgb565,
                    int32_t hotX, int32_t hotY);
// Back to the system's own arrow; frees the image cursor.
void ResetColorCursor();

}  // namespace platform
