// The main window: one window of the window system, with its title, icon, client size, focus,
// mouse capture and cursor position. Its input reaches the program through the message queue
// (message_queue.h), already in the back buffer's pixels. Main thread only.
//
// A window may show its client area enlarged by a whole factor (its scale): every size it takes
// and reports, and every mouse position, is in the client's own pixels; only its place on the
// desktop is in the desktop's.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

struct SDL_Window;

namespace platform {

// Whether the main window is open.
bool IsWindowOpen();

class Window {
public:
    // A window of clientWidth x clientHeight pixels shown `scale` times as large, resizable or
    // not, placed on the desktop's usable area with room for its title bar. Null when it cannot
    // be made. Only one window exists at a time: its input is what the message queue reports.
    static std::unique_ptr<Window> Open(std::string_view titleUtf8, int32_t clientWidth,
                                        int32_t clientHeight, bool resizable, int32_t scale = 1);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetTitle(std::string_view titleUtf8);
    // The picture the desktop shows for the window: width x height pixels 0xAARRGGBB, rows
    // top-down.
    void SetIcon(const uint32_t* argb, int32_t width, int32_t height);
    int32_t Scale() const { return scale_; }
    void GetClientSize(int32_t& width, int32_t& height) const;
    void SetClientSize(int32_t width, int32_t height);
    // The client area's top-left corner on the desktop. A new place keeps the window on the
    // desktop's usable area when it fits there.
    void GetPosition(int32_t& x, int32_t& y) const;
    void SetPosition(int32_t x, int32_t y);
    void SetResizable(bool resizable);
    // Whether the window fills the desktop as the window system maximizes it, and doing so.
    bool IsMaximized() const;
    void Maximize();
    // The smallest client size the user can drag the window to.
    void SetMinimumClientSize(int32_t width, int32_t height);
    bool HasFocus() const;
    void Focus();
    // While captured, the mouse keeps reporting to the window outside its area.
    void CaptureMouse(bool capture);
    // The mouse position in back-buffer pixels; false when the window system cannot tell.
    bool GetCursorPosition(int32_t& x, int32_t& y) const;

    // Where the presented frame lies in the window: its top-left corner and its whole scale
    // factor, in the drawable's pixels. The presentation sets it; mouse positions are mapped
    // back through it.
    void SetFrameMapping(int32_t left, int32_t top, int32_t factor);
    void MapToFrame(int32_t& x, int32_t& y) const;

    SDL_Window* Handle() const { return window_; }

private:
    Window(SDL_Window* window, int32_t scale)
        : window_(window), scale_(scale), frameFactor_(scale) {}

    SDL_Window* window_;
    int32_t scale_;
    int32_t frameLeft_ = 0;
    int32_t frameTop_ = 0;
    int32_t frameFactor_;
};

}  // namespace platform
