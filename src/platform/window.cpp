/*
 * Turns SDL events into queued messages and wraps the single SDL window they belong to.
 * TranslateWindowEvents drains SDL's queue through Translate, which passes keys, text and window
 * changes to their own helpers and sends mouse points through the open window's MapToFrame before
 * queueing them. Open and the destructor keep g_window in step with the window's life, so the
 * translators can find its scale and frame mapping. Waiting has two paths, SDL's own queue while
 * its events run and a condition variable otherwise, and WakeEventWait signals both.
 */
#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "app/text/wide_text.h"
#include "platform/desktop.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "platform/virtual_keys.h"
#include "platform/window_events.h"

namespace platform {
namespace {

// The one open window, whose events become messages.
Window* g_window = nullptr;
// Zero until Open registers an SDL event type. It is atomic because WakeEventWait may read it from
// any thread while the main thread stores it.
std::atomic<uint32_t> g_wakeEventType{0};

// Without the window system a wait is a plain timed wait that a post ends.
std::mutex g_waitLock;
std::condition_variable g_waitSignal;
// Guarded by g_waitLock. It remembers a wake that comes before the wait begins, which a bare
// notification would lose.
bool g_woken = false;
// Counted here, where the events arrive; the displays compare it with what they last saw.
uint32_t g_renderResets = 0;

// Chooses the wait path: SDL's queue can only be polled, waited on or pushed to while its event
// subsystem is initialised.
bool EventsRunning() {
    return SDL_WasInit(SDL_INIT_EVENTS) != 0;
}

void PostPoint(uint32_t message, uintptr_t wParam, int32_t x, int32_t y) {
    // With no window open there is no mapping, and the point goes out in the coordinates it came
    // in.
    if (g_window) {
        g_window->MapToFrame(x, y);
    }
    EnqueueMessage({message, wParam, MakePointParam(x, y)});
}

// For messages whose position is asked of SDL at translation time instead of being read from the
// event; the wheel uses it.
void PostCurrentPoint(uint32_t message, uintptr_t wParam) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    PostPoint(message, wParam, x, y);
}

// The characters the keyboard's control keys type, as the window system of the original
// platform gives them after the key-down: Enter, Backspace, Tab, Escape and Ctrl+letter.
char16_t ControlCharacter(uint32_t vk, bool ctrl) {
    switch (vk) {
        case kVkReturn:
            return 13;
        case kVkBack:
            return 8;
        case kVkTab:
            return 9;
        case kVkEscape:
            return 27;
        default:
            break;
    }
    // Letters count from 1, so Ctrl+C gives 'C' - 'A' + 1 = 3.
    if (ctrl && vk >= 'A' && vk <= 'Z') {
        return static_cast<char16_t>(vk - 'A' + 1);
    }
    // Zero means that the key types no control character, and TranslateKey then queues none.
    return 0;
}

// Updates the key state first, then queues the key message, then the character it types, so a
// reader of the queue meets the key-down before its character. Keys without a virtual key are
// dropped. Ordinary printable text does not come from here but from TranslateText.
void TranslateKey(const SDL_KeyboardEvent& key) {
    const uint16_t mod = key.keysym.mod;
    const uint32_t vk = VirtualKeyFromScancode(key.keysym.scancode, (mod & KMOD_NUM) != 0);
    if (vk == 0) {
        return;
    }
    // The right Alt is AltGr on most layouts: it types characters, it is no menu key.
    const bool alt = (mod & KMOD_LALT) != 0;
    const bool ctrl = (mod & KMOD_CTRL) != 0;
    // The left Alt is tested by its scancode as well, because the modifier state no longer holds
    // it when its own release arrives.
    const bool system =
        alt || vk == kVkF10 || (vk == kVkMenu && key.keysym.scancode == SDL_SCANCODE_LALT);
    // Bit 0 is set and the low eight bits of the SDL scancode go to bits 16 to 23: scancode 40
    // (0x28) gives 0x280001.
    intptr_t flags = 1 | (static_cast<intptr_t>(key.keysym.scancode & 0xFF) << 16);
    if (alt) {
        flags |= kKeyFlagAlt;
    }
    SetKeyDown(vk, key.type == SDL_KEYDOWN);
    // A release types nothing and cannot repeat, so it ends here.
    if (key.type == SDL_KEYUP) {
        EnqueueMessage({system ? kMessageSysKeyUp : kMessageKeyUp, vk, flags});
        return;
    }
    if (key.repeat) {
        flags |= kKeyFlagRepeat;
    }
    EnqueueMessage({system ? kMessageSysKeyDown : kMessageKeyDown, vk, flags});
    if (alt) {
        // Alt with a character key types a system character, which the text input leaves out.
        SDL_Keycode sym = key.keysym.sym;
        // SDL's keycodes for these keys equal their ASCII codes, so the cast below is enough.
        // Letter keycodes are lower case whatever the Shift state, hence the separate step to
        // upper case.
        if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9) ||
            sym == SDLK_RETURN || sym == SDLK_SPACE) {
            char16_t c = static_cast<char16_t>(sym);
            if (sym >= SDLK_a && sym <= SDLK_z && (mod & KMOD_SHIFT)) {
                c = static_cast<char16_t>(c - 'a' + 'A');
            }
            EnqueueMessage({kMessageSysChar, c, flags});
        }
        // Leaving here keeps Alt+Enter from also queueing the plain character 13.
        return;
    }
    if (char16_t c = ControlCharacter(vk, ctrl)) {
        EnqueueMessage({kMessageChar, c, flags});
    }
}

// Queues one message for each UTF-16 unit, so a character that needs two units arrives as two
// messages. While the left Alt is down the text is dropped, since TranslateKey has already queued
// the system character.
void TranslateText(const char* text) {
    if (SDL_GetModState() & KMOD_LALT) {
        return;
    }
    for (char16_t unit : Utf8ToWide(text)) {
        EnqueueMessage({kMessageChar, unit, 1});
    }
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // SDL reports the enlarged size. At scale 2, a window of 1280 x 960 is announced as
            // 640 x 480.
            const int32_t scale = g_window ? g_window->Scale() : 1;
            EnqueueMessage(
                {kMessageSize, 0, MakePointParam(event.data1 / scale, event.data2 / scale)});
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            EnqueueMessage({kMessageActivate, kActivateActive, 0});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The keys let go in another window never report their release here.
            for (uint32_t vk : {kVkShift, kVkControl, kVkMenu}) {
                SetKeyDown(vk, false);
            }
            EnqueueMessage({kMessageActivate, kActivateInactive, 0});
            break;
        case SDL_WINDOWEVENT_CLOSE:
            EnqueueMessage({kMessageClose, 0, 0});
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // What the window showed is gone: the program paints it again.
            EnqueueMessage({kMessagePaint, 0, 0});
            break;
        default:
            break;
    }
}

void Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // The desktop session or a signal asks the program to end: as closing the window.
            EnqueueMessage({kMessageClose, 0, 0});
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key);
            break;
        case SDL_TEXTINPUT:
            TranslateText(event.text.text);
            break;
        case SDL_MOUSEMOTION: {
            int32_t x = event.motion.x, y = event.motion.y;
            if (g_window) {
                g_window->MapToFrame(x, y);
            }
            // Stored before the message is queued, so the pointer state is at least as recent as
            // the move being handled.
            SetPointerPosition(x, y);
            EnqueueMessage({kMessageMouseMove, 0, MakePointParam(x, y)});
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Stays zero for buttons other than left, right and middle, and those queue nothing.
            uint32_t message = 0;
            if (event.button.button == SDL_BUTTON_LEFT) {
                message = down ? kMessageLButtonDown : kMessageLButtonUp;
            } else if (event.button.button == SDL_BUTTON_RIGHT) {
                message = down ? kMessageRButtonDown : kMessageRButtonUp;
            } else if (event.button.button == SDL_BUTTON_MIDDLE) {
                message = down ? kMessageMButtonDown : kMessageMButtonUp;
            }
            if (message) {
                PostPoint(message, 0, event.button.x, event.button.y);
            }
            break;
        }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // Counted before the paint message is queued, so a display that paints in answer to it
            // already sees the changed count.
            ++g_renderResets;
            EnqueueMessage({kMessagePaint, 0, 0});
            break;
        case SDL_MOUSEWHEEL: {
            int32_t notches = event.wheel.y;
            // A flipped wheel reports the opposite sign; negating it gives both kinds one
            // direction.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                notches = -notches;
            }
            if (notches != 0) {
                // Each notch counts 120, kept as 16 bits in the upper half of the low 32 bits. One
                // notch down is -120, or 0xFF88, and gives 0xFF880000; without the 16-bit cast the
                // sign would spread into higher bits.
                const uint32_t delta = static_cast<uint16_t>(notches * 120);
                PostCurrentPoint(kMessageMouseWheel, static_cast<uintptr_t>(delta) << 16);
            }
            break;
        }
        // The event WakeEventWait pushes ends here as well: its work was done when it ended the
        // wait.
        default:
            break;
    }
}

}  // namespace

// Empties SDL's queue in one call. Polling also gathers new input from the system, which SDL
// requires on the thread that set up video.
void TranslateWindowEvents() {
    if (!EventsRunning()) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Translate(event);
    }
}

uint32_t GetRenderResetCount() {
    return g_renderResets;
}

bool WaitForWindowEvent(uint32_t timeoutMs) {
    if (EventsRunning()) {
        // The null event leaves what arrived in SDL's queue for TranslateWindowEvents to take. The
        // limit matters because SDL takes a signed time: 0xFFFFFFFF would turn into -1, which
        // waits without end.
        return SDL_WaitEventTimeout(
                   nullptr, static_cast<int>(std::min<uint32_t>(timeoutMs, INT32_MAX))) != 0;
    }
    std::unique_lock lock(g_waitLock);
    // The predicate ignores spurious wake-ups and returns at once when g_woken was set before the
    // wait began.
    const bool woken =
        g_waitSignal.wait_for(lock, std::chrono::milliseconds(timeoutMs), [] { return g_woken; });
    // Cleared under the same lock, so one wake ends one wait and a later post is not erased.
    g_woken = false;
    return woken;
}

// Signals both kinds of wait, since the calling thread does not know which one the main thread is
// in. SDL_PushEvent may be called from any thread.
void WakeEventWait() {
    if (uint32_t type = g_wakeEventType.load(); type != 0 && EventsRunning()) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }
    {
        // The lock is released before the notification, so the woken thread does not run straight
        // into it.
        std::lock_guard lock(g_waitLock);
        g_woken = true;
    }
    g_waitSignal.notify_all();
}

bool IsWindowOpen() {
    return g_window != nullptr;
}

std::unique_ptr<Window> Window::Open(std::string_view titleUtf8, int32_t clientWidth,
                                     int32_t clientHeight, bool resizable, int32_t scale) {
    // A second window is refused while one is open, because g_window can name only one.
    if (g_window || !InitVideo()) {
        return nullptr;
    }
    // At least 1, since sizes are later divided by it.
    scale = std::max(1, scale);
    const int32_t width = clientWidth * scale, height = clientHeight * scale;
    int32_t x = SDL_WINDOWPOS_UNDEFINED, y = SDL_WINDOWPOS_UNDEFINED;
    // When no usable area is known, x and y stay undefined and the window system picks the place.
    if (DesktopArea area; GetUsableDesktopArea(area)) {
        PlaceWindowInArea(area, width, height, x, y);
    }
    // A string_view need not end in a zero, which SDL's title needs.
    std::string title(titleUtf8);
    uint32_t flags = resizable ? SDL_WINDOW_RESIZABLE : 0;
    SDL_Window* handle = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!handle) {
        return nullptr;
    }
    // One event type serves every window opened later. SDL_RegisterEvents returns -1 when none is
    // left; the variable then stays zero and the next Open tries again.
    if (g_wakeEventType.load() == 0) {
        uint32_t type = SDL_RegisterEvents(1);
        if (type != static_cast<uint32_t>(-1)) {
            g_wakeEventType.store(type);
        }
    }
    std::unique_ptr<Window> window(new Window(handle, scale));
    g_window = window.get();
    // SDL sends SDL_TEXTINPUT events only while text input is on, and TranslateText depends on
    // them.
    SDL_StartTextInput();
    return window;
}

Window::~Window() {
    // Cleared before the SDL window goes, so events translated afterwards do not map points
    // through a destroyed window.
    if (g_window == this) {
        g_window = nullptr;
    }
    SDL_DestroyWindow(window_);
}

void Window::SetTitle(std::string_view titleUtf8) {
    std::string title(titleUtf8);
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::SetIcon(const uint32_t* argb, int32_t width, int32_t height) {
    // The surface borrows the caller's pixels without copying them, with rows of width * 4 bytes.
    // SDL makes its own copy when the icon is set, so the surface can be freed right away and the
    // caller keeps its array.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(argb), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon) {
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }
}

void Window::GetClientSize(int32_t& width, int32_t& height) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Rounds down: a window 1281 wide at scale 2 has a client width of 640.
    width = w / scale_;
    height = h / scale_;
}

void Window::SetClientSize(int32_t width, int32_t height) {
    SDL_SetWindowSize(window_, width * scale_, height * scale_);
}

void Window::GetPosition(int32_t& x, int32_t& y) const {
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window_, &wx, &wy);
    x = wx;
    y = wy;
}

void Window::SetPosition(int32_t x, int32_t y) {
    if (DesktopArea area; GetUsableDesktopArea(area)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // Each axis is clamped only when the window fits on it, because std::clamp needs its lower
        // bound not above its upper one. In an area from 0 to 1920, a window 800 wide asked to
        // stand at 1500 goes to 1120.
        if (w <= area.width) {
            x = std::clamp(x, area.x, area.x + area.width - w);
        }
        if (h <= area.height) {
            y = std::clamp(y, area.y, area.y + area.height - h);
        }
    }
    SDL_SetWindowPosition(window_, x, y);
}

bool Window::IsMaximized() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
}

void Window::Maximize() {
    SDL_MaximizeWindow(window_);
}

void Window::SetResizable(bool resizable) {
    SDL_SetWindowResizable(window_, resizable ? SDL_TRUE : SDL_FALSE);
}

void Window::SetMinimumClientSize(int32_t width, int32_t height) {
    SDL_SetWindowMinimumSize(window_, width * scale_, height * scale_);
}

bool Window::HasFocus() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void Window::Focus() {
    SDL_RaiseWindow(window_);
}

void Window::CaptureMouse(bool capture) {
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

bool Window::GetCursorPosition(int32_t& x, int32_t& y) const {
    // Over the window its own motion events say where the pointer is. SDL's global state is
    // only queried again after the input devices report a move, so a pointer moved otherwise
    // (a remote desktop, an input injector) would stay where it was last seen.
    if (SDL_GetMouseFocus() == window_) {
        int wx = 0, wy = 0;
        SDL_GetMouseState(&wx, &wy);
        x = wx;
        y = wy;
        MapToFrame(x, y);
        return true;
    }
    int wx = 0, wy = 0, windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&wx, &wy);
    SDL_GetWindowPosition(window_, &windowX, &windowY);
    // Desktop position less the window's corner gives window coordinates, negative when the
    // pointer is left of or above the window.
    x = wx - windowX;
    y = wy - windowY;
    MapToFrame(x, y);
    return true;
}

void Window::SetFrameMapping(int32_t left, int32_t top, int32_t factor) {
    frameLeft_ = left;
    frameTop_ = top;
    // At least 1, since MapToFrame divides by it.
    frameFactor_ = std::max(1, factor);
}

// Works in two steps: window units to drawable pixels, which differ on high-density displays, then
// drawable pixels to frame pixels. With a window 800 wide and 1600 pixels, the frame at 100 and
// factor 2, x = 75 becomes 150, then 50 inside the frame, then 25. Points outside the frame are
// not clamped and may come out negative or past its size.
void Window::MapToFrame(int32_t& x, int32_t& y) const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    // The product is taken in 64 bits so that it cannot overflow, and a window of zero size leaves
    // the coordinate unscaled.
    int64_t px = w > 0 ? int64_t{x} * pw / w : x;
    int64_t py = h > 0 ? int64_t{y} * ph / h : y;
    // Rounds towards minus infinity. Plain division would turn -1 / 2 into 0 and report a point
    // just outside the frame as its first pixel.
    auto down = [](int64_t value, int64_t factor) {
        return static_cast<int32_t>(value >= 0 ? value / factor : (value - factor + 1) / factor);
    };
    x = down(px - frameLeft_, frameFactor_);
    y = down(py - frameTop_, frameFactor_);
}

}  // namespace platform
