// The game-view size (640x480 or 800x600), the one 16-bit back buffer that all drawing goes
// into (5-5-5, or 5-6-5 with "use565"), the gump save-under buffer sized with it, and
// presentation: each frame goes to the display under the display lock, the circular buffer's
// rotation undone, windowed or full screen.
#pragma once

#include <cstdint>
#include <mutex>
#include <span>

namespace platform {
class Display;
}

// Back to start-up values: view 640x480, no back buffer, no display, windowed.
void InitBackBuffer();
void ShutdownBackBuffer();

int32_t GetScreenWidth();
int32_t GetScreenHeight();
int32_t GetScreenHalfWidth();
int32_t GetScreenHalfHeight();
// Stores 800x600 for exactly (800, 600), else 640x480, then rebuilds the screen context.
void SetScreenSize(int32_t width, int32_t height);

int32_t GetBackBufferWidth();
int32_t GetBackBufferHeight();
// The size the next rebuild starts from (full-screen mode, screens that reset the view).
void SetBackBufferSize(int32_t width, int32_t height);
bool HasBackBuffer();
// Rows top-down, each exactly the back-buffer width; end is start + width * height.
uint16_t* GetBackBufferStart();
uint16_t* GetBackBufferEnd();
// Raises the size to at least the game view (never lowers it), makes a new cleared buffer,
// grows the save-under buffer to width * height * 2 bytes and redraws the whole view.
void ResizeBackBuffer();
void DestroyBackBuffer();
std::span<uint8_t> GetSaveUnderBuffer();

// Serialises presenting, display-mode switches and the cursor.
std::mutex& GetDisplayLock();
// Where frames go; not owned. Null presents nothing.
void SetDisplay(platform::Display* display);
platform::Display* GetDisplay();

// Index of the frame's first pixel in the circular buffer: S - (offsetY * W + offsetX), wrapped.
int32_t ComputeFrameStart(int32_t circularStart, int32_t offsetX, int32_t offsetY, int32_t width,
                          int32_t height);
// Presents the back buffer, with the cursor drawn in; a frame equal to the one the display shows
// is not presented again.
void PresentFrame();
// The window system lost what the display showed (the window was uncovered or its device
// reset): the next frame is presented even when it is unchanged.
void InvalidateShownFrame();

// Full screen: in the world at "FullScreenRes" (640x480 when refused), outside it at 640x480;
// the back buffer takes the mode's size. Nothing changes when the display refuses both.
void CreateDirectDrawSurfaces();
void ReleaseDirectDraw();
bool IsFullScreenActive();
