#include "platform/display.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/desktop.h"
#include "platform/window.h"
#include "platform/window_events.h"

namespace platform {

// The smaller of the two whole quotients is used so that both sides fit. A 640x480 frame in
// 1920x1080 gives min(3, 2) = 2, so it covers 1280x960 at left 320, top 60. An empty frame, or one
// larger than the output, gets a default placement.
FramePlacement PlaceFrame(int32_t outWidth, int32_t outHeight, int32_t frameWidth,
                          int32_t frameHeight) {
    if (frameWidth <= 0 || frameHeight <= 0 || outWidth < frameWidth || outHeight < frameHeight)
        return {};
    const int32_t factor = std::min(outWidth / frameWidth, outHeight / frameHeight);
    return {(outWidth - frameWidth * factor) / 2, (outHeight - frameHeight * factor) / 2, factor};
}

namespace {

class WindowDisplay final : public Display {
public:
    // Textures go before their renderer and the renderer before its window. Video is shut down
    // last, and only when this display owned the window; a borrowed window stays open.
    ~WindowDisplay() override {
        if (texture_)
            SDL_DestroyTexture(texture_);
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (ownedWindow_) {
            ownedWindow_.reset();
            ShutdownVideo();
        }
    }

    bool Open(Window& window) {
        window_ = &window;
        // Resets counted before this display opened did not affect its renderer, so they must not
        // cost it a frame.
        seenResets_ = GetRenderResetCount();
        // Whole-factor scaling must keep pixels square and sharp.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        return CreateRenderer();
    }

    bool OpenOwn(std::unique_ptr<Window> window) {
        ownedWindow_ = std::move(window);
        return ownedWindow_ && Open(*ownedWindow_);
    }

    bool Present(const Frame16& frame) override {
        if (!renderer_ || !frame.pixels || frame.width <= 0 || frame.height <= 0)
            return false;
        // A lost device took the texture's contents with it: rebuilt, and this frame dropped.
        if (const uint32_t resets = GetRenderResetCount(); resets != seenResets_) {
            seenResets_ = resets;
            deviceLost_ = true;
        }
        // Set by a changed reset count or by OnDeviceReset. Clearing it here limits the loss to
        // one Present call; the next one finds no texture and creates it.
        if (deviceLost_) {
            deviceLost_ = false;
            DropTexture();
            return false;
        }
        if (!texture_ || textureWidth_ != frame.width || textureHeight_ != frame.height) {
            DropTexture();
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
            if (!texture_)
                return false;
            textureWidth_ = frame.width;
            textureHeight_ = frame.height;
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0)
            return false;
        // SDL gives the pitch in bytes and a pixel takes four, so this passes the row length in
        // pixels, which may exceed the frame's width.
        ConvertFrameToXrgb(frame, static_cast<uint32_t*>(pixels), pitch / 4);
        SDL_UnlockTexture(texture_);

        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        const FramePlacement place = PlaceFrame(outW, outH, frame.width, frame.height);
        SDL_Rect dst{place.left, place.top, frame.width * place.factor,
                     frame.height * place.factor};
        // Renewed with each frame because the output size, and with it the placement, can change
        // between calls.
        window_->SetFrameMapping(place.left, place.top, place.factor);
        // Black fills the borders that whole-factor scaling leaves around the picture.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
        return true;
    }

    // The original switched the display to the frame's size so that the frame filled it. A
    // desktop seldom offers 640x480 any more, so the window covers the desktop in its own mode
    // and Present scales the frame up by a whole factor, centred: the same picture.
    bool SetFullScreenMode(int32_t width, int32_t height) override {
        SDL_DisplayMode desktop{};
        int index = SDL_GetWindowDisplayIndex(window_->Handle());
        // The requested size is only checked against the desktop: a larger frame could not be
        // shown even at factor 1.
        if (index < 0 || SDL_GetDesktopDisplayMode(index, &desktop) != 0 || width > desktop.w ||
            height > desktop.h) {
            return false;
        }
        if (SDL_SetWindowFullscreen(window_->Handle(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            SDL_SetWindowFullscreen(window_->Handle(), 0);
            return false;
        }
        return true;
    }

    void LeaveFullScreen() override { SDL_SetWindowFullscreen(window_->Handle(), 0); }

    bool IsFullScreen() const override {
        // SDL's desktop full-screen flag includes the SDL_WINDOW_FULLSCREEN bit, so this test
        // covers that mode too.
        return (SDL_GetWindowFlags(window_->Handle()) & SDL_WINDOW_FULLSCREEN) != 0;
    }

    // Vsync is chosen when the renderer is created, so a change replaces the renderer, and the
    // texture that belongs to it goes first. If creation fails, renderer_ stays null and Present
    // returns false.
    void SetVsync(bool on) override {
        if (on == vsync_)
            return;
        vsync_ = on;
        DropTexture();
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        CreateRenderer();
    }

    void OnDeviceReset() override { deviceLost_ = true; }

private:
    bool CreateRenderer() {
        renderer_ =
            SDL_CreateRenderer(window_->Handle(), -1, vsync_ ? SDL_RENDERER_PRESENTVSYNC : 0);
        return renderer_ != nullptr;
    }

    void DropTexture() {
        if (texture_)
            SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        textureWidth_ = textureHeight_ = 0;
    }

    // Not owned through this pointer: it refers to the caller's window or to the one held by
    // ownedWindow_.
    Window* window_ = nullptr;
    std::unique_ptr<Window> ownedWindow_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int32_t textureWidth_ = 0;
    int32_t textureHeight_ = 0;
    bool vsync_ = false;
    bool deviceLost_ = false;
    uint32_t seenResets_ = 0;
};

// Accepts every frame without drawing it and remembers only whether full screen was asked for.
class NullDisplay final : public Display {
public:
    bool Present(const Frame16&) override { return true; }
    bool SetFullScreenMode(int32_t, int32_t) override {
        fullScreen_ = true;
        return true;
    }
    void LeaveFullScreen() override { fullScreen_ = false; }
    bool IsFullScreen() const override { return fullScreen_; }
    void SetVsync(bool) override {}
    void OnDeviceReset() override {}

private:
    bool fullScreen_ = false;
};

}  // namespace

std::unique_ptr<Display> OpenWindowDisplay(std::string_view title, int32_t width, int32_t height) {
    auto display = std::make_unique<WindowDisplay>();
    // On failure the display's destructor closes a window that did open and then calls
    // ShutdownVideo.
    if (!display->OpenOwn(Window::Open(title, width, height, true)))
        return nullptr;
    return display;
}

// The display keeps a pointer to the window, so the window must outlive it.
std::unique_ptr<Display> OpenWindowDisplay(Window& window) {
    auto display = std::make_unique<WindowDisplay>();
    if (!display->Open(window))
        return nullptr;
    return display;
}

std::unique_ptr<Display> MakeNullDisplay() {
    return std::make_unique<NullDisplay>();
}

}  // namespace platform
