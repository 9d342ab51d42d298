// Start-up and shutdown of the program. WinMain takes the one instance lock, runs the update
// step, brings every subsystem up in one fixed order (each followed by its partner on the exit
// list, so shutdown runs in reverse order, also after a fatal report), opens the main window,
// shows the splash and runs the main loop until the quit message; then it deletes what it owns
// and the exit list runs the rest.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "app/report/exit_list.h"

// The process-exiting flag, raised by the first partner of the exit list: while it is up
// nothing reloads data or starts music.
void SetExitingFlag();
bool IsProcessExiting();
// Lowers the flag again; tests that raise it use this to leave the module as they found it.
void ClearExitingFlag();

// One step of start-up: what it runs and the partners registered right after it (in this
// order, so the second runs first at exit).
struct StartupStep {
    const char* name;
    void (*run)();
    const char* partnerNames[2];
    ExitPartner partners[2];
};

// The start-up table in its order.
std::span<const StartupStep> GetStartupSteps();
// Runs the steps in order, registering each one's partners as soon as it has run.
void RunStartupSteps(std::span<const StartupStep> steps);

// The program: returns its exit code (0 when the update step ends it, else the quit code).
int WinMain(int argc, char** argv);

// The one lock of a running client, taken before anything else. When another client holds it,
// a box says so and the process ends: with code 0 when that client has its window open, else
// with code 1 (as when the lock cannot be taken at all).
void AcquireClientInstance();
// Gives the lock up again (tests).
void ReleaseClientInstance();
// The marker a client holds while its main window is open.
inline constexpr std::string_view kMainWindowMarkerName = "Quillmoor Online";
inline constexpr std::string_view kClientMarkerName = "QmClientApp";

// The splash picture: gump art 274 for a Japanese user language ("jpn..."), else 277.
int32_t GetSplashGumpArt(std::string_view languageCode);
inline constexpr uint32_t kSplashMilliseconds = 5000;

// The window-size rule of start-up: on a 640x480 screen the window never resizes; on an
// 800x600 screen neither when the game window is to be 800x600.
bool IsWindowResizeRefused(int32_t screenWidth, int32_t screenHeight,
                           std::string_view gamePlayWindowSize);

// The font numbers a language starts with: chat, bark, popup help and tooltip.
struct FontDefaults {
    int32_t chat;
    int32_t bark;
    int32_t popupHelp;
    int32_t toolTip;
};
FontDefaults GetFontDefaults(int languageIndex);
// When the splash has ended: the intro movie or the main menu, the language's speech hue and
// the font settings of a first launch (and of Korean and Japanese users).
void OnIntroFinished();

// The quit path's own teardown of what WinMain made, before the exit list runs.
void RunQuitTeardown();
