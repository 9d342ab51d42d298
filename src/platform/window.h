// The main window: one window of the window system, with its title, client size, focus, mouse
// capture and cursor position. Its input reaches the program through the message queue
// (message_queue.h), already in the back buffer's pixels. Main thread only.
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
    // A window of clientWidth x clientHeight pixels, resizable or not. Null when it cannot be
    // made. Only one window exists at a time: its input is what the message queue reports.
    static std::unique_ptr<Window> Open(std::string_view titleUtf8, int32_t clientWidth,
                                        int32_t clientHeight, bool resizable);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetTitle(std::string_view titleUtf8);
    void GetClientSize(int32_t& width, int32_t& height) const;
    void SetClientSize(int32_t width, int32_t height);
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
    explicit Window(SDL_Window* window) : window_(window) {}

    SDL_Window* window_;
    int32_t frameLeft_ = 0;
    int32_t frameTop_ = 0;
    int32_t frameFactor_ = 1;
};

}  // namespace platform
