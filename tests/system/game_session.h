// One player's session for the system tests: a fresh qm-mkdata set, the test shard on it (its
// notes on standard output, a control file for its commands), the real client under the test's
// X server, synthetic mouse and keyboard input sent to the client's window, and screenshots of
// the whole window kept as PNG files in the build folder.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testkit/macro_file_writer.h"
#include "testkit/png_image.h"
#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"
#include "tests/system/child_process.h"

// X11's macros (None, Bool, Status) would break the test framework's own names: last.
#include <X11/Xlib.h>

namespace systemtest {

class GameSession {
public:
    GameSession();
    ~GameSession();

    // Lines "name:password[:character,...]": when set before Start, the shard knows only these
    // accounts, so a wrong password is refused; else it takes any account and password.
    std::string accounts;
    // Whether the data set keeps its default desktop, which opens windows at every first login;
    // the tests of single windows start without it.
    bool defaultDesktop = false;
    // The client program started (the build's own when empty), and files added to the data set
    // before it starts: paths below the data folder with their contents.
    std::filesystem::path program;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> dataFiles;

    // Writes the data set (and `installSettings` as its own qm.cfg when not empty) and starts
    // the shard and the client; false with `error` set when one of them does not come up.
    bool Start(const std::string& installSettings, std::string& error);
    // Waits for the main menu after the splash: drawn, with the sea in its corner, and steady.
    bool WaitForMainMenu();
    // From the main menu into the world: account and password typed, log in, the first shard,
    // the first character, until the world is drawn; PNGs of each screen under `prefix`. False
    // with `error` set.
    bool EnterWorld(const std::string& prefix, std::string& error);

    // Input in window coordinates.
    void MoveTo(int x, int y);
    void Press(unsigned button, int x, int y);
    void Release(unsigned button, int x, int y);
    void Click(int x, int y);
    void DoubleClick(int x, int y);
    void Key(unsigned long keysym);
    // A key held down and let go again, for modifiers held over other input.
    void KeyDown(unsigned long keysym);
    void KeyUp(unsigned long keysym);
    void Type(const std::string& text);

    // The whole window as it is now (found again: SDL may replace it).
    testkit::RgbImage Shot();
    // A shot kept as `name`.png in the build folder; the shot.
    testkit::RgbImage Keep(const std::string& name);
    // The first steady shot (unchanged for a moment) that differs from `before` in at least
    // `pixels` pixels, within `limit`; nothing when none came.
    std::optional<testkit::RgbImage> WaitForChange(const testkit::RgbImage& before, int pixels,
                                                   std::chrono::milliseconds limit);
    // The same with only the pixels of [left, right) x [top, bottom) counted, so that what
    // moves elsewhere (the torches' flames) is not taken for the change awaited.
    struct Area {
        int left, top, right, bottom;
    };
    std::optional<testkit::RgbImage> WaitForChangeIn(const testkit::RgbImage& before, Area area,
                                                     int pixels, std::chrono::milliseconds limit);

    // Polls until `done` holds or `limit` passes (or the client ended); done().
    bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
    // Whether the shard has noted a line containing `text`, and how many such lines.
    bool ShardNoted(const std::string& text) const;
    // The player's serial the shard noted at the game login; 0 before it.
    uint32_t PlayerSerial() const;
    size_t ShardNotes(const std::string& text) const;
    std::string ShardOutput() const;
    // Adds a command line to the shard's control file.
    void Command(const std::string& command);

    // Closes the window as the window manager does and waits for the client's end; its status.
    int Close();
    bool ClientAlive();
    // The client's CPU time so far (user and system), in seconds; -1 when it cannot be read.
    double ClientCpuSeconds() const;
    // The client's memory map (/proc/<pid>/maps): which libraries it has loaded.
    std::string ClientMaps() const;
    // What the client wrote on standard error, the report log, the shard's output: for failure
    // messages.
    std::string ClientErrors() const;
    std::string ReportLog() const;
    std::string Diagnostics() const;

    const std::filesystem::path& UserConfigDir() const { return userConfig_; }
    // The data set the client runs on (written by Start).
    const std::filesystem::path& DataDir() const { return data_; }
    // The folder of the first character's own files (Bram on Velmaren): macros, desktop.
    std::filesystem::path CharacterDir() const;
    // The key names beside the data and the macro file of the first character, as a player sets
    // them up in the macro editor; read when it enters the world.
    void WriteMacros(const std::vector<testkit::MacroFileMacro>& macros, testkit::ActionForm form,
                     const char* fileName = "macros2d.txt") const;

private:
    // A steady shot changed from `before` in `pixels` pixels of the area (none: the whole shot).
    std::optional<testkit::RgbImage> WaitForSteadyChange(const testkit::RgbImage& before,
                                                         std::optional<Area> area, int pixels,
                                                         std::chrono::milliseconds limit);
    // A button event at a window point, before its state is set.
    XEvent ButtonEvent(int type, unsigned button, int x, int y) const;
    void Send(XEvent& event, long mask);

    testkit::TempUserDirs user_;
    testkit::TempDir temp_;
    std::filesystem::path data_;
    std::filesystem::path control_;
    std::filesystem::path userConfig_;
    std::optional<ChildProcess> shard_;
    std::optional<ChildProcess> client_;
    Display* display_ = nullptr;
    Window window_ = 0;
};

// Sanitizer and UB reports in a program's standard error, or "".
std::string SanitizerReport(const std::string& errors);
// A serial as the test shard's notes write it ("0x4000100A").
std::string Hex(uint32_t serial);
// How many pixels of the rectangle differ by more than `tolerance` in any channel between two
// shots of one size.
int CountChangedPixels(const testkit::RgbImage& a, const testkit::RgbImage& b, int left, int top,
                       int right, int bottom, int tolerance = 16);

}  // namespace systemtest
