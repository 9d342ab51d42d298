// The main window: its creation, its window procedure MainWndProc (which hands input to the
// gump framework, the speech line and the macros, and runs the menu commands), the switch
// between windowed and full-screen mode, the title, and the 25 ms mouse timer. Drawing happens
// in the game tick, not here. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/message_queue.h"

namespace platform {
class Window;
}

// The window's title without an account name; the caption of the client's own boxes as well.
inline constexpr std::string_view kMainWindowTitle = "Quillmoor Online";

// Menu commands (WM_COMMAND ids).
inline constexpr uint16_t kCommandClose = 40001;
inline constexpr uint16_t kCommandOptions = 40004;
inline constexpr uint16_t kCommandOptions2 = 40125;
inline constexpr uint16_t kCommandFullScreen = 40043;
inline constexpr uint16_t kCommandToggleFullScreen = 40089;
inline constexpr uint16_t kCommandMusic = 40073;
inline constexpr uint16_t kCommandSound = 40074;
inline constexpr uint16_t kCommandUndo = 40114;
inline constexpr uint16_t kCommandWarMode = 40115;
inline constexpr uint16_t kCommandSpellbook = 40116;
inline constexpr uint16_t kCommandAltZ = 40117;
inline constexpr uint16_t kCommandRadar = 40120;
inline constexpr uint16_t kCommandObscenityFilter = 40124;
inline constexpr uint16_t kCommandHelp = 40140;
inline constexpr uint16_t kCommandFootsteps = 40143;

inline constexpr uint32_t kMouseTimerId = 1;
inline constexpr uint32_t kMouseTimerPeriodMs = 25;

// The window state that start-up resets: no mouse timer, the window active, no mode switch.
void ResetMainWindowState();
// Opens the window (unless skipCreation) at the game view's size, no larger than the screen,
// with its title, and goes full screen when "FullScreen" is set.
void CreateMainWindow(bool skipCreation);
// What closing the window does outside the world: the window goes, then WM_DESTROY.
void DestroyMainWindow();
platform::Window* GetMainWindow();

void MainWndProc(const platform::Message& message);
// The accelerators: Ctrl+Shift+F, Alt+Enter, Ctrl+Z and Alt+Z give their menu commands.
bool TranslateAccelerator(const platform::Message& message, platform::Message& command);

void SwitchToFullScreen();
void SwitchToWindowed();
// Menu command 40089 at once.
void PostToggleFullScreen();
// When full screen: back to the window, the game view at (0, 0), the whole view redrawn.
void LeaveFullScreen();
// Switches between the window and full screen when `on` differs from the current mode.
void SetFullScreen(bool on);
bool IsFullScreen();

// "Quillmoor Online", or "Quillmoor Online - " and the text.
void SetWindowTitle(const char* text);
// Moves the window and gives its client area the size.
void SetMainWindowRect(int32_t left, int32_t top, int32_t width, int32_t height);
// Gives the client area the size and leaves the window where the user has it.
void ResizeMainWindow(int32_t width, int32_t height);
void GetMainWindowPos(int32_t& left, int32_t& top);
// The whole factor by which the window shows the view on the desktop (1 without a window).
int32_t GetMainWindowScale();
// Whether the main window is maximized, and maximizing it (nothing without a window).
bool IsMainWindowMaximized();
void MaximizeMainWindow();

// The mouse timer's work, run on the main thread when the timer's message arrives: the cursor
// follows the mouse between frames.
void MouseTimerProc();
void KillMouseTimer();
// The mouse timer on the main loop's clock, every kMouseTimerPeriodMs while it runs: how long
// until it is next due (0 when due, UINT32_MAX while it is off), and posting its message when
// due (one waits in the queue at most).
uint32_t GetMouseTimerWait(uint32_t now);
void PostDueMouseTimer(uint32_t now);
// The direction cursor (type 0) for modes 1-8 and 31-38, else the normal pointer (17).
void ResetMouseCursor(int32_t mode);

// The teardown flag: set just before the quit message is posted, and while a gump deletes its
// children. A connection found closed meanwhile is not reported as lost.
bool IsTearingDown();
void SetTearingDown(bool on);

// The view (drawing surface) size for a client size: with resizing, at least the game view
// and rounded up to a multiple of 4; without, the game view itself.
void ComputeViewSize(int32_t clientWidth, int32_t clientHeight, bool allowResize, int32_t gameWidth,
                     int32_t gameHeight, int32_t& viewWidth, int32_t& viewHeight);
