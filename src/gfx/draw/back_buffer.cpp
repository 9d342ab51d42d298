/*
 * Owns the 16-bit back buffer and its size, and sends finished frames to the display. A size
 * change only stores numbers until ResizeBackBuffer allocates the pixels, and PresentFrame then
 * works out where the circular buffer's frame starts and compares it with a copy of the last one
 * shown. All of this lives in one state object, while the display lock guards presenting and the
 * forgetting of the shown frame. Full screen picks a mode first and changes the stored sizes only
 * once the display has accepted it.
 */
#include "gfx/draw/back_buffer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/settings/settings.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_frame.h"
#include "net/login/in_world.h"
#include "platform/display.h"

namespace {

// What the display shows now, to skip presenting the same frame again: an idle screen (the main
// menu, a still world) then costs no conversion and no window-system upload.
struct ShownFrame {
    bool valid = false;
    const platform::Display* display = nullptr;
    bool fullScreen = false;
    platform::Frame16 frame;
    std::vector<uint16_t> pixels;

    // The cheap fields are compared first and the pixels last. The size test must precede
    // std::equal, which reads as many pixels from the frame as the copy holds. The frame's pixel
    // address is left out of the comparison, since only the contents matter.
    bool Matches(const platform::Display* d, const platform::Frame16& f, size_t count) const {
        return valid && display == d && fullScreen == d->IsFullScreen() && frame.width == f.width &&
               frame.height == f.height && frame.start == f.start && frame.format == f.format &&
               pixels.size() == count && std::equal(pixels.begin(), pixels.end(), f.pixels);
    }
    void Remember(const platform::Display* d, const platform::Frame16& f, size_t count) {
        valid = true;
        display = d;
        fullScreen = d->IsFullScreen();
        frame = f;
        // A copy is needed because the frame points into the back buffer, which the next drawing
        // changes.
        pixels.assign(f.pixels, f.pixels + count);
    }
};

struct BackBufferState {
    int32_t screenWidth = 640;
    int32_t screenHeight = 480;
    int32_t width = 640;
    int32_t height = 480;
    std::vector<uint16_t> bits;
    std::vector<uint8_t> saveUnder;
    platform::Display* display = nullptr;
    bool fullScreen = false;
    ShownFrame shown;
};

BackBufferState g_state;
std::mutex g_displayLock;

}  // namespace

void InitBackBuffer() {
    g_state = {};
}
void ShutdownBackBuffer() {
    g_state = {};
}

int32_t GetScreenWidth() {
    return g_state.screenWidth;
}
int32_t GetScreenHeight() {
    return g_state.screenHeight;
}
int32_t GetScreenHalfWidth() {
    return g_state.screenWidth / 2;
}
int32_t GetScreenHalfHeight() {
    return g_state.screenHeight / 2;
}

void SetScreenSize(int32_t width, int32_t height) {
    // Both numbers must match: 800x480 also gives 640x480.
    bool large = width == 800 && height == 600;
    g_state.screenWidth = large ? 800 : 640;
    g_state.screenHeight = large ? 600 : 480;
    ResetScreenDC();
}

int32_t GetBackBufferWidth() {
    return g_state.width;
}
int32_t GetBackBufferHeight() {
    return g_state.height;
}

// Stores the numbers only; the pixels keep their old count until ResizeBackBuffer runs.
void SetBackBufferSize(int32_t width, int32_t height) {
    g_state.width = width;
    g_state.height = height;
}

bool HasBackBuffer() {
    return !g_state.bits.empty();
}
uint16_t* GetBackBufferStart() {
    return g_state.bits.data();
}
uint16_t* GetBackBufferEnd() {
    return g_state.bits.data() + g_state.bits.size();
}

void ResizeBackBuffer() {
    // A stored 1024x768 stays with an 800x600 view, while a stored 640x480 grows to 800x600.
    g_state.width = std::max(g_state.width, g_state.screenWidth);
    g_state.height = std::max(g_state.height, g_state.screenHeight);
    size_t pixels = static_cast<size_t>(g_state.width) * static_cast<size_t>(g_state.height);
    g_state.bits.assign(pixels, 0);
    // Two bytes per pixel. The buffer is replaced only when too small, and a span taken from
    // GetSaveUnderBuffer before that no longer points at valid memory.
    if (g_state.saveUnder.size() < pixels * 2) {
        g_state.saveUnder = std::vector<uint8_t>(pixels * 2);
    }
    ClearWholeViewPending();
    InvalidateWholeView();
}

void DestroyBackBuffer() {
    // The stored width and height stay, so a later ResizeBackBuffer starts from them. Until then
    // HasBackBuffer is false and nothing is presented.
    g_state.bits = {};
}

std::span<uint8_t> GetSaveUnderBuffer() {
    return g_state.saveUnder;
}

std::mutex& GetDisplayLock() {
    return g_displayLock;
}
void SetDisplay(platform::Display* display) {
    g_state.display = display;
}
platform::Display* GetDisplay() {
    return g_state.display;
}

int32_t ComputeFrameStart(int32_t circularStart, int32_t offsetX, int32_t offsetY, int32_t width,
                          int32_t height) {
    int64_t total = int64_t{width} * height;
    if (total <= 0)
        return 0;
    int64_t start = int64_t{circularStart} - (int64_t{offsetY} * width + offsetX);
    // The remainder of a negative number is negative in C++, so the total is added and the
    // remainder taken again. With a 640x480 buffer, circular start 0 and offsets (10, 2), start is
    // -1290 and the result 305910.
    return static_cast<int32_t>(((start % total) + total) % total);
}

void PresentFrame() {
    // The mutex is not recursive: a thread that already holds it must not call this function or
    // InvalidateShownFrame.
    std::lock_guard lock(g_displayLock);
    PollMousePosition();
    if (!HasBackBuffer())
        return;
    if (g_state.display) {
        platform::Frame16 frame;
        frame.pixels = g_state.bits.data();
        frame.width = g_state.width;
        frame.height = g_state.height;
        frame.start = ComputeFrameStart(GetCircularStart(), GetGameAreaOffsetX(),
                                        GetGameAreaOffsetY(), g_state.width, g_state.height);
        frame.format = g_Use565 ? platform::PixelFormat16::Rgb565 : platform::PixelFormat16::Rgb555;
        const size_t count = g_state.bits.size();
        if (!g_state.shown.Matches(g_state.display, frame, count)) {
            // A dropped frame (a lost device) is not on screen: the next one presents again.
            if (g_state.display->Present(frame)) {
                // Remembered only after the display has accepted the frame, so that a failed one
                // is never taken for what is on screen.
                g_state.shown.Remember(g_state.display, frame, count);
            } else {
                g_state.shown.valid = false;
            }
        }
    }
    // Runs after presenting because the display reads the back buffer directly, and also when the
    // frame was skipped or dropped, so the cursor does not stay in the picture.
    RestoreUnderCursor();
}

void InvalidateShownFrame() {
    std::lock_guard lock(g_displayLock);
    g_state.shown.valid = false;
}

void CreateDirectDrawSurfaces() {
    platform::Display* display = g_state.display;
    if (!display)
        return;
    int width = 640, height = 480;
    bool set = false;
    if (InWorldFlag) {
        int w = 0, h = 0;
        // Both numbers must parse, as in "1024x768", and be positive. A malformed text or a
        // refused mode leaves set false, which leads to the 640x480 attempt below.
        if (std::sscanf(g_FullScreenRes, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 &&
            display->SetFullScreenMode(w, h)) {
            width = w;
            height = h;
            set = true;
        }
    }
    if (!set && !display->SetFullScreenMode(640, 480))
        return;
    SetBackBufferSize(width, height);
    SetGameAreaOffset(0, 0);
    ResetScreenDC();
    // Page flipping becomes waiting for the vertical blank.
    display->SetVsync(g_PageFlip != 0);
    g_state.fullScreen = true;
}

void ReleaseDirectDraw() {
    if (g_state.display)
        g_state.display->LeaveFullScreen();
    // Cleared even without a display. The back-buffer size chosen for full screen is left as it
    // is.
    g_state.fullScreen = false;
}

bool IsFullScreenActive() {
    return g_state.fullScreen;
}
