// Presentation of the 16-bit back buffer: a window (or full screen) showing a 5-5-5 or 5-6-5
// frame, scaled by a whole factor when the window is larger. The circular back buffer is handed
// over as it is, with the index of the frame's first pixel; the conversion to 32 bits undoes
// the rotation while it copies.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

class Window;

enum class PixelFormat16 : uint8_t { Rgb555, Rgb565 };

// Frame pixel k (row-major, k < width * height) is pixels[(start + k) mod (width * height)].
struct Frame16 {
    const uint16_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t start = 0;  // 0 <= start < width * height
    PixelFormat16 format = PixelFormat16::Rgb555;
};

// Writes the frame as 0x00RRGGBB pixels, rows `outPitch` pixels apart; channels are widened by
// repeating their top bits, so full intensity stays full.
void ConvertFrameToXrgb(const Frame16& frame, uint32_t* out, int32_t outPitch);
uint32_t PixelToXrgb(uint16_t p, PixelFormat16 format);
// The conversion uses AVX2 where the processor has it (chosen once at start-up); while set, the
// plain form is used instead.
void UsePlainFrameConversionForTesting(bool plain);

// Where a frame of frameWidth x frameHeight lies on an output of outWidth x outHeight pixels:
// scaled by the largest whole factor that fits (at least 1) and centred, the rest black; at the
// top-left corner, unscaled, when the output is smaller than the frame.
struct FramePlacement {
    int32_t left = 0;
    int32_t top = 0;
    int32_t factor = 1;
};
FramePlacement PlaceFrame(int32_t outWidth, int32_t outHeight, int32_t frameWidth,
                          int32_t frameHeight);

class Display {
public:
    virtual ~Display() = default;
    // Shows the frame; false when it was dropped (a lost device is rebuilt for the next one).
    virtual bool Present(const Frame16& frame) = 0;
    // Switches to full screen for frames of width x height; false (staying as it was) when
    // refused. The desktop keeps its own mode: the frames are scaled and centred on it, so a
    // size larger than the desktop is refused.
    virtual bool SetFullScreenMode(int32_t width, int32_t height) = 0;
    virtual void LeaveFullScreen() = 0;
    virtual bool IsFullScreen() const = 0;
    virtual void SetVsync(bool on) = 0;
    // The device lost what it held (render targets or device reset): drop one frame.
    virtual void OnDeviceReset() = 0;
};

// A window of the SDL video driver with a streaming 32-bit texture. Null when SDL's video or
// the window cannot be had.
std::unique_ptr<Display> OpenWindowDisplay(std::string_view title, int32_t width, int32_t height);
// The same presentation in a window that exists already (the main window), which must outlive
// the display. The window learns where the frame lies in it, so mouse positions map back.
std::unique_ptr<Display> OpenWindowDisplay(Window& window);

// Shows nothing and accepts every mode: the display of a headless run.
std::unique_ptr<Display> MakeNullDisplay();

}  // namespace platform
