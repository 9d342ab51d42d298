/*
 * Owns the game window and its display, and turns window messages into game actions. MainWndProc
 * is the single entry: sizes, keys, mouse buttons, commands and the timer arrive there from the
 * message loop, and a few functions call it directly to get the same effect at once. The state is
 * kept in g_state, and most window functions do nothing or return a default while it holds no
 * window. A mode switch passes through the command handler, whose switching flag keeps a destroy
 * message from ending the program. Closing runs the other way, through OnDestroy to the quit
 * message that stops the loop.
 */
#include "app/shell/main_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/report/report.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "app/settings/settings_store.h"
#include "app/shell/game_icon.h"
#include "app/shell/main_loop.h"
#include "app/shell/startup.h"
#include "app/text/wide_text.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "chat/help/help_request.h"
#include "frontend/logout.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "gump/core/frame_changes.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_frame.h"
#include "gump/core/input_routing.h"
#include "gump/core/key_routing.h"
#include "gump/desktop/desktop.h"
#include "net/login/in_world.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/display.h"
#include "platform/input_state.h"
#include "platform/instance_marker.h"
#include "platform/system_cursor.h"
#include "platform/virtual_keys.h"
#include "platform/window.h"
#include "world/actions/war_mode.h"
#include "world/speech/system_message.h"

namespace {

// Counted in UTF-16 units over the whole title, fixed part included: "Quillmoor Online - " takes
// 19 of them, so 481 remain for the text.
constexpr size_t kMaxTitleUnits = 500;
constexpr int32_t kOptionsGumpArt = 5000;
constexpr int32_t kRadarGumpArt = 5010;
constexpr uint16_t kDebugMessageHue = 33;
constexpr uint8_t kDebugMessageType = 3;

struct Accelerator {
    uint32_t virtualKey;
    bool ctrl;
    bool shift;
    bool alt;
    uint16_t command;
};

// All three modifiers have to match exactly, the ones marked false too: Ctrl+Shift+Z matches
// neither Z entry. Letters are given in upper case because that is their virtual key code.
constexpr Accelerator kAccelerators[] = {
    {'F', true, true, false, kCommandFootsteps},
    {platform::kVkReturn, false, false, true, kCommandToggleFullScreen},
    {'Z', true, false, false, kCommandUndo},
    {'Z', false, false, true, kCommandAltZ},
};

// The display is opened on the window, so it is declared after it: members are destroyed in
// reverse order, and the display goes first.
struct WindowState {
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Display> display;
    platform::InstanceMarker marker;
    // The mouse timer runs on the main loop's clock: the loop's wait ends when it is due.
    bool mouseTimerOn = false;
    // A tick count that may wrap, so it is compared by unsigned subtraction and not with < or >.
    uint32_t mouseTimerDue = 0;
    // The visibility last passed to the platform, kept so that it is called only on a change.
    bool systemCursorVisible = true;
    bool active = true;
    // True while a full-screen command runs; OnDestroy then returns early.
    bool switching = false;
    bool tearingDown = false;
    // The view size to return to from full screen. SwitchToFullScreen overwrites it; 640x480
    // stands until then.
    int32_t windowedWidth = 640;
    int32_t windowedHeight = 480;
};

WindowState g_state;
// Set while a timer message waits in the queue, so that a busy loop does not collect them.
bool g_timerMessageQueued = false;

bool InWorld() {
    return InWorldFlag != 0;
}

// The system pointer is shown outside the game's area and while another window has the focus;
// over the game the client's own cursor stands in for it. With the mouse thread the system
// pointer carries the client's cursor image itself, so it stays.
void UpdateSystemCursorVisibility() {
    if (!g_state.window || g_MouseThread) {
        return;
    }
    int32_t x = 0, y = 0;
    g_state.window->GetCursorPosition(x, y);
    // The far edges are exclusive: in a 640x480 view, x = 639 is inside and x = 640 is outside. In
    // full screen the position is ignored and only the focus counts.
    const bool outside = x < 0 || y < 0 || x >= GetBackBufferWidth() || y >= GetBackBufferHeight();
    const bool visible = (!IsFullScreen() && outside) || !g_state.window->HasFocus();
    if (visible != g_state.systemCursorVisible) {
        g_state.systemCursorVisible = visible;
        platform::ShowSystemCursor(visible);
    }
}

void StartMouseTimer() {
    g_state.mouseTimerOn = true;
    g_state.mouseTimerDue = platform::GetTickCount() + kMouseTimerPeriodMs;
}

void OnSize(int32_t clientWidth, int32_t clientHeight) {
    // A zero side carries no usable view size, and in full screen the surfaces are not sized by
    // the window, so both cases leave the view alone.
    if (clientWidth == 0 || clientHeight == 0 || IsFullScreen()) {
        return;
    }
    int32_t width = 0, height = 0;
    ComputeViewSize(clientWidth, clientHeight, g_AllowWindowResize != 0, GetScreenWidth(),
                    GetScreenHeight(), width, height);
    if (g_AllowWindowResize) {
        SetGameAreaOffset(std::max(0, GetGameAreaOffsetX()), std::max(0, GetGameAreaOffsetY()));
    } else {
        SetGameAreaOffset(0, 0);
    }
    // The window keeps the view's size, as the size rules of the original window did: rounded
    // up with resizing, the game view's without.
    if (g_state.window && (width != clientWidth || height != clientHeight)) {
        // This may bring another size message, but it settles: the sizes from ComputeViewSize are
        // already multiples of 4 or the fixed game size, so the second round finds nothing to
        // correct.
        g_state.window->SetClientSize(width, height);
    }
    SetBackBufferSize(width, height);
    ResetScreenDC();
}

// Any state but inactive counts as active. Coming back while a target is being chosen sets the
// normal pointer type again.
void OnActivate(uintptr_t state) {
    g_state.active = state != platform::kActivateInactive;
    if (g_state.active && IsTargeting()) {
        SetCursorType(kCursorNormal);
    }
}

// In the world, closing goes through QuitGame and the window stays for now; outside it there is no
// session to leave, so the window goes at once.
void OnClose() {
    if (InWorld()) {
        QuitGame();
    } else {
        DestroyMainWindow();
    }
}

// Reached from DestroyMainWindow and from a destroy message. The desktop is saved before the
// teardown flag goes up, and the quit message comes last, since the loop stops when it reads it;
// its 0 becomes the result of RunMainLoop.
void OnDestroy() {
    if (g_state.switching) {
        return;
    }
    SaveDesktop();
    SetTearingDown(true);
    platform::PostQuitMessage(0);
}

void ToggleBoolSetting(std::u16string_view key) {
    SetBoolSetting(key, GetBoolSetting(key) ? 0 : 1);
}

// Runs a menu or accelerator command. Those that open a gump or act for the player are ignored
// outside the world; the sound, music and settings toggles work anywhere, and an id without a case
// does nothing.
void OnCommand(uint16_t id) {
    switch (id) {
        case kCommandClose:
            OnClose();
            break;
        case kCommandOptions:
        case kCommandOptions2:
            if (InWorld()) {
                OpenGump(nullptr, kOptionsGumpArt, nullptr, false, false);
            }
            break;
        case kCommandFullScreen:
        case kCommandToggleFullScreen:
            // Held for the whole switch, so that a window destroyed on the way is not taken for
            // the end of the program.
            g_state.switching = true;
            if (IsFullScreen()) {
                SwitchToWindowed();
            } else {
                SwitchToFullScreen();
            }
            g_state.switching = false;
            break;
        case kCommandMusic:
            EnableMusic(!MusicEnabled());
            break;
        case kCommandSound:
            EnableSound(!SoundEnabled());
            break;
        case kCommandWarMode:
            if (InWorld()) {
                RequestWarMode(-1);
            }
            break;
        case kCommandSpellbook:
            if (InWorld()) {
                OpenFirstSpellbook();
            }
            break;
        case kCommandRadar:
            if (InWorld()) {
                OpenGump(nullptr, kRadarGumpArt, nullptr, false, false);
            }
            break;
        case kCommandObscenityFilter:
            ToggleBoolSetting(u"ObscenityFilter");
            break;
        case kCommandHelp:
            SendHelpRequest();
            break;
        case kCommandFootsteps:
            ToggleBoolSetting(u"Footsteps");
            break;
        default:
            break;
    }
}

// Reads the back buffer size as it is at the call, so callers change the size first. Both format
// strings take the same two integers.
void ShowModeMessage(bool fullScreen) {
    if (!g_RuntimeDebugMsg) {
        return;
    }
    char text[128];
    std::snprintf(
        text, sizeof text,
        fullScreen ? "Switching to Full Screen Mode %dx%d" : "Switching to Windowed Mode %dx%d",
        GetBackBufferWidth(), GetBackBufferHeight());
    ShowSystemMessage(kDebugMessageHue, kDebugMessageType, text);
}

}  // namespace

void ComputeViewSize(int32_t clientWidth, int32_t clientHeight, bool allowResize, int32_t gameWidth,
                     int32_t gameHeight, int32_t& viewWidth, int32_t& viewHeight) {
    if (!allowResize) {
        viewWidth = gameWidth;
        viewHeight = gameHeight;
        return;
    }
    // Integer division drops the remainder, so adding 3 first rounds up: 641 gives 644 / 4 * 4 =
    // 644, and 640 gives 643 / 4 * 4 = 640. A 1022x500 client with an 800x600 game view becomes
    // 1024x600.
    auto roundUp = [](int32_t v) { return (v + 3) / 4 * 4; };
    viewWidth = roundUp(std::max(clientWidth, gameWidth));
    viewHeight = roundUp(std::max(clientHeight, gameHeight));
}

// Belongs before CreateMainWindow: called after it, this would stop the timer started there. The
// window, the display and the teardown flag are left as they are.
void ResetMainWindowState() {
    KillMouseTimer();
    g_state.active = true;
    g_state.switching = false;
}

void CreateMainWindow(bool skipCreation) {
    int32_t screenWidth = 640, screenHeight = 480;
    platform::GetDesktopSize(screenWidth, screenHeight);
    const int32_t width = std::min<int32_t>(640, screenWidth);
    const int32_t height = std::min<int32_t>(480, screenHeight);
    if (!skipCreation) {
        // On a large desktop the window shows the view enlarged by the largest whole factor
        // that fits, so that it is neither tiny nor blurred; the view keeps its size.
        int32_t scale = 1;
        if (platform::DesktopArea area; platform::GetUsableDesktopArea(area)) {
            scale = platform::WindowScaleToFit(area.width, area.height, width, height);
        }
        g_state.window =
            platform::Window::Open(kMainWindowTitle, width, height, g_AllowWindowResize, scale);
        if (!g_state.window) {
            const std::string reason(platform::VideoFailureReason());
            ReportFatal(
                "The game window cannot be opened: no display is available (%s). Start the "
                "client in a desktop session, or set DISPLAY to a running X server.\n",
                reason.empty() ? "the window system refused the window" : reason.c_str());
        }
        g_state.window->SetMinimumClientSize(GetScreenWidth(), GetScreenHeight());
        const std::vector<uint32_t> icon = DrawGameIcon();
        g_state.window->SetIcon(icon.data(), kGameIconSize, kGameIconSize);
        g_state.display = platform::OpenWindowDisplay(*g_state.window);
        // Without a display for the window a null one takes its place, so SetDisplay below is
        // given an object either way.
        if (!g_state.display) {
            g_state.display = platform::MakeNullDisplay();
        }
        // Passes a plain pointer while g_state keeps the ownership, which is why DestroyMainWindow
        // takes it back before freeing the display.
        SetDisplay(g_state.display.get());
        g_state.marker.Acquire(kMainWindowMarkerName);
        // The 25 ms timer is started only in this mode; otherwise GetMouseTimerWait stays at
        // UINT32_MAX and no timer message is posted.
        if (g_MouseThread) {
            StartMouseTimer();
        }
    }
    // Both parts of the name are needed; with either one empty the title is the plain one.
    if (!g_AccountName.empty() && !g_AccountLastName.empty()) {
        SetWindowTitle((g_AccountName + " " + g_AccountLastName).c_str());
    } else {
        SetWindowTitle(nullptr);
    }
    // Sizes the back buffer now, without waiting for the window system to report a size, and does
    // so with skipCreation too.
    MainWndProc({platform::kMessageSize, 0, platform::MakePointParam(width, height)});
    // Has to follow the size message: SwitchToFullScreen remembers the current back buffer size as
    // the one to return to.
    if (g_FullScreen) {
        PostToggleFullScreen();
    }
}

void DestroyMainWindow() {
    {
        // The display is withdrawn under the lock, so that code holding the lock never meets one
        // that is being freed. The display then goes before the window it was opened on, and
        // OnDestroy runs once the window is gone.
        std::lock_guard lock(GetDisplayLock());
        SetDisplay(nullptr);
    }
    g_state.display.reset();
    g_state.window.reset();
    g_state.marker.Release();
    OnDestroy();
}

platform::Window* GetMainWindow() {
    return g_state.window.get();
}

// The modifiers come from the current key state, not from the message. Key presses with Alt arrive
// as system key messages, so both kinds are accepted. On false, command is left untouched.
bool TranslateAccelerator(const platform::Message& message, platform::Message& command) {
    if (message.message != platform::kMessageKeyDown &&
        message.message != platform::kMessageSysKeyDown) {
        return false;
    }
    const bool ctrl = platform::IsKeyDown(platform::kVkControl);
    const bool shift = platform::IsKeyDown(platform::kVkShift);
    const bool alt = platform::IsKeyDown(platform::kVkMenu);
    for (const Accelerator& a : kAccelerators) {
        if (a.virtualKey == message.wParam && a.ctrl == ctrl && a.shift == shift && a.alt == alt) {
            command = {platform::kMessageCommand, a.command, 0};
            return true;
        }
    }
    return false;
}

void MainWndProc(const platform::Message& message) {
    // Checked on every message because the pointer can leave the view, or the focus can change,
    // without a message handled below.
    UpdateSystemCursorVisibility();
    // Every message but the mouse timer's may change what shows (the timer marks a moved pointer).
    if (message.message != platform::kMessageTimer) {
        NoteGumpChange();
    }
    // Unpacked for every message, though they mean a point only for the mouse buttons and a width
    // and height for kMessageSize.
    const int32_t x = platform::PointParamX(message.lParam);
    const int32_t y = platform::PointParamY(message.lParam);
    switch (message.message) {
        case platform::kMessageSize:
            // A size has no sign: the mask turns a half read as -25536 back into 40000.
            OnSize(x & 0xFFFF, y & 0xFFFF);
            break;
        case platform::kMessageActivate:
            OnActivate(message.wParam);
            break;
        case platform::kMessagePaint:
            // Frames are presented only when they change: this one must show again.
            InvalidateShownFrame();
            break;
        case platform::kMessageClose:
            OnClose();
            break;
        case platform::kMessageDestroy:
            OnDestroy();
            break;
        case platform::kMessageKeyDown:
        case platform::kMessageSysKeyDown:
            HandleKeyDown(static_cast<uint32_t>(message.wParam),
                          static_cast<uint32_t>(message.lParam));
            break;
        case platform::kMessageKeyUp:
            HandleKeyUp(static_cast<uint32_t>(message.wParam));
            break;
        case platform::kMessageChar:
            HandleGameKey(static_cast<uint32_t>(message.wParam & 0xFFFF));
            break;
        case platform::kMessageCommand:
            OnCommand(static_cast<uint16_t>(message.wParam & 0xFFFF));
            break;
        case platform::kMessageLButtonDown:
        case platform::kMessageRButtonDown:
        case platform::kMessageMButtonDown:
            // Capture makes the release arrive here even when the pointer has left the window by
            // then. The middle button gets the capture and the focus but no handler of its own.
            if (g_state.window) {
                g_state.window->CaptureMouse(true);
                g_state.window->Focus();
            }
            if (message.message == platform::kMessageLButtonDown) {
                HandleLButtonDown(x, y);
            } else if (message.message == platform::kMessageRButtonDown) {
                HandleRButtonDown(x, y);
            }
            break;
        case platform::kMessageLButtonUp:
        case platform::kMessageRButtonUp:
        case platform::kMessageMButtonUp:
            if (g_state.window) {
                g_state.window->CaptureMouse(false);
            }
            if (message.message == platform::kMessageLButtonUp) {
                HandleLButtonUp(x, y);
            } else if (message.message == platform::kMessageRButtonUp) {
                HandleRButtonUp(x, y);
            }
            break;
        case platform::kMessageMouseWheel:
            // The wheel step is the signed upper half of the low 32 bits: 0xFF88 there becomes
            // -120. Without the cast to int16_t it would read as 65416.
            HandleMouseWheelMessage(static_cast<int16_t>((message.wParam >> 16) & 0xFFFF));
            break;
        case platform::kMessageMciNotify:
            PlayNextMusic();
            break;
        case platform::kMessageTimer:
            if (message.wParam == kMouseTimerId) {
                // Cleared before the work, so that the next due period can post again.
                g_timerMessageQueued = false;
                MouseTimerProc();
            }
            break;
        default:
            // Global hot keys do not exist here, and painting happens in the game tick.
            break;
    }
}

void SwitchToFullScreen() {
    {
        std::lock_guard lock(GetDisplayLock());
        // Read before the surfaces are created, because that may change the back buffer size and
        // the windowed one would be lost.
        g_state.windowedWidth = GetBackBufferWidth();
        g_state.windowedHeight = GetBackBufferHeight();
        CreateDirectDrawSurfaces();
    }
    // Takes the mode actually reached, not the one asked for: if full screen did not come about,
    // the flag stays 0. It is set before the configuration is saved.
    g_FullScreen = IsFullScreenActive() ? 1 : 0;
    SaveCharacterConfig();
    ShowModeMessage(true);
}

void SwitchToWindowed() {
    {
        std::lock_guard lock(GetDisplayLock());
        // Full screen is left first, and only then do the buffer and the window take the
        // remembered size; the lock covers all of it, so nobody holding it sees the two disagree.
        ReleaseDirectDraw();
        SetBackBufferSize(g_state.windowedWidth, g_state.windowedHeight);
        if (g_state.window) {
            g_state.window->SetClientSize(g_state.windowedWidth, g_state.windowedHeight);
        }
    }
    ResetScreenDC();
    g_FullScreen = 0;
    SaveCharacterConfig();
    ShowModeMessage(false);
}

// Nothing is queued despite the name: the procedure is called directly, and the switch has been
// carried out when this returns.
void PostToggleFullScreen() {
    MainWndProc({platform::kMessageCommand, kCommandToggleFullScreen, 0});
}

void LeaveFullScreen() {
    if (IsFullScreen()) {
        PostToggleFullScreen();
        // Relies on the toggle having finished: the offset and the redraw apply to the windowed
        // view.
        SetGameAreaOffset(0, 0);
        InvalidateWholeView();
    }
}

void SetFullScreen(bool on) {
    // Compares with the mode in effect, not with g_FullScreen, so asking for the current mode does
    // not toggle it away.
    if (on != IsFullScreen()) {
        PostToggleFullScreen();
        SetGameAreaOffset(0, 0);
        InvalidateWholeView();
    }
}

bool IsFullScreen() {
    return IsFullScreenActive();
}

void SetWindowTitle(const char* text) {
    std::u16string title = AsciiToWide(kMainWindowTitle);
    if (text) {
        title += u" - ";
        title += AsciiToWide(text);
    }
    // The min matters: resize to a larger count would pad a short title with null characters.
    title.resize(std::min(title.size(), kMaxTitleUnits));
    if (g_state.window) {
        g_state.window->SetTitle(WideToUtf8(title));
    }
}

void SetMainWindowRect(int32_t left, int32_t top, int32_t width, int32_t height) {
    if (g_state.window) {
        g_state.window->SetPosition(left, top);
        g_state.window->SetClientSize(width, height);
    }
}

void ResizeMainWindow(int32_t width, int32_t height) {
    if (g_state.window) {
        g_state.window->SetClientSize(width, height);
    }
}

void GetMainWindowPos(int32_t& left, int32_t& top) {
    // Set first, so that the caller gets (0, 0) when there is no window.
    left = 0;
    top = 0;
    if (g_state.window) {
        g_state.window->GetPosition(left, top);
    }
}

int32_t GetMainWindowScale() {
    return g_state.window ? g_state.window->Scale() : 1;
}

bool IsMainWindowMaximized() {
    return g_state.window && g_state.window->IsMaximized();
}

void MaximizeMainWindow() {
    if (g_state.window) {
        g_state.window->Maximize();
    }
}

void MouseTimerProc() {
    // The timer is not stopped by DestroyMainWindow, so its message can still arrive after the
    // window has gone.
    if (!g_state.window) {
        return;
    }
    int32_t x = 0, y = 0, oldX = 0, oldY = 0;
    g_state.window->GetCursorPosition(x, y);
    GetMousePosition(oldX, oldY);
    // Comes before the test, so that a cursor whose shape changes is redrawn even when the mouse
    // has not moved.
    UpdateDirectionCursor();
    if (x != oldX || y != oldY || IsCursorChanged()) {
        SetMousePosition(x, y);
        DrawCursor(true);
    }
}

// Stops further posts. A timer message already in the queue is not withdrawn and still runs
// MouseTimerProc once.
void KillMouseTimer() {
    g_state.mouseTimerOn = false;
    g_timerMessageQueued = false;
}

uint32_t GetMouseTimerWait(uint32_t now) {
    if (!g_state.mouseTimerOn) {
        return UINT32_MAX;
    }
    // With the timer due at 1000, now = 990 gives 10. At 1005 the difference wraps to 4294967291,
    // and as the due time lies at most one period ahead, anything above 25 can only mean past due.
    const uint32_t ahead = g_state.mouseTimerDue - now;
    // Past due (the difference wraps): at once.
    return ahead > kMouseTimerPeriodMs ? 0 : ahead;
}

void PostDueMouseTimer(uint32_t now) {
    if (!g_state.mouseTimerOn || GetMouseTimerWait(now) != 0) {
        return;
    }
    // A loop that fell a whole period behind starts the period anew instead of catching up.
    const bool behind = now - g_state.mouseTimerDue >= kMouseTimerPeriodMs;
    // Counting from the old due time keeps the rhythm: due at 1000 and served at 1010, the next is
    // 1025. Served at 1030, which is 30 late, it counts from now and gives 1055.
    g_state.mouseTimerDue = (behind ? now : g_state.mouseTimerDue) + kMouseTimerPeriodMs;
    // The exchange sets the flag and returns its old value, so a message is posted only if none
    // was waiting. The due time has moved on in either case.
    if (!std::exchange(g_timerMessageQueued, true)) {
        platform::PostMessage({platform::kMessageTimer, kMouseTimerId, 0});
    }
}

void ResetMouseCursor(int32_t mode) {
    const bool direction = (mode >= 1 && mode <= 8) || (mode >= 31 && mode <= 38);
    SetCursorType(direction ? kCursorDirection : kCursorNormal);
}

bool IsTearingDown() {
    return g_state.tearingDown;
}

void SetTearingDown(bool on) {
    g_state.tearingDown = on;
}
