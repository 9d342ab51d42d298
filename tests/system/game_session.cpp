/*
 * Runs one shard and one client as child processes and plays the client from outside, through X
 * events sent to its window and pictures captured from it. Start has to succeed first, because it
 * sets the paths, the display and the window that the other calls use. EnterWorld then builds on
 * the input calls and on two kinds of evidence: text in the shard's output and changes between
 * pictures. Both are polled through WaitUntil, which also gives up when the client ends. Waits for
 * a picture compare with an earlier shot, so a caller takes that shot before the input whose
 * effect it awaits.
 */
#include "tests/system/game_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "tests/system/demo_data.h"
#include "tests/system/front_end_points.h"
#include "tests/system/x_client.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace systemtest {

namespace {

using namespace std::chrono_literals;
using namespace front;

// A file that is missing or cannot be opened reads as an empty string, which the login.cfg wait in
// Start counts as not ready yet.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

const std::filesystem::path kShots = QM_SCREENSHOT_DIR;

// The account panel of the main menu and the arrow that goes on on every front-end screen.

}  // namespace

GameSession::GameSession() = default;

// The display is still null when Start failed before opening it. After this body the members go in
// reverse order of declaration, so the client goes before the shard, and both go before the
// temporary folders they were started on.
GameSession::~GameSession() {
    if (display_)
        XCloseDisplay(display_);
}

std::filesystem::path GameSession::CharacterDir() const {
    return userConfig_ / "Desktop" / "alice" / "Velmaren" / "Bram";
}

// Call it after Start, which sets both folders, and before the character enters the world. Before
// Start the paths are empty and the files would land under the test's working directory.
void GameSession::WriteMacros(const std::vector<testkit::MacroFileMacro>& macros,
                              testkit::ActionForm form, const char* fileName) const {
    std::ofstream(data_ / "keynames.txt", std::ios::binary) << testkit::KeyNamesText();
    const std::filesystem::path character = CharacterDir();
    std::filesystem::create_directories(character);
    std::ofstream(character / fileName, std::ios::binary) << testkit::MacroFileText(macros, form);
}

// The order matters: the data set is written and adjusted before either program starts, and the
// client waits for the login.cfg that the shard writes.
bool GameSession::Start(const std::string& installSettings, std::string& error) {
    data_ = temp_.Path() / "data";
    control_ = temp_.Path() / "shard-control";
    userConfig_ = user_.ConfigHome() / "quillmoor";
    // An empty string from WriteDemoData means success, so this also clears a message left in
    // `error` by an earlier call.
    if (error = WriteDemoData(data_); !error.empty()) {
        return false;
    }
    if (!defaultDesktop) {
        std::filesystem::remove(data_ / "desktop.nwb");
    }
    if (!installSettings.empty()) {
        std::ofstream(data_ / "qm.cfg", std::ios::binary) << installSettings;
    }
    // These files come after the desktop and qm.cfg steps and replace files of the same path, so
    // an entry named qm.cfg wins over `installSettings`.
    for (const auto& [name, bytes] : dataFiles) {
        std::filesystem::create_directories((data_ / name).parent_path());
        std::ofstream(data_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // The control file exists, empty, before the shard is given its path; Command appends to it
    // later.
    std::ofstream(control_, std::ios::binary).flush();
    std::filesystem::create_directories(temp_.Path() / "shard");
    std::vector<std::string> shardArgs{QM_TESTSHARD,      "--data",
                                       data_.string(),    "--open",
                                       "--port",          "0",
                                       "--ping-port",     "0",
                                       "--client-config", (data_ / "login.cfg").string(),
                                       "--control",       control_.string()};
    if (!accounts.empty()) {
        const std::filesystem::path file = temp_.Path() / "accounts";
        std::ofstream(file, std::ios::binary) << accounts;
        // Index 3 is "--open", after the program, "--data" and the folder. It becomes "--accounts"
        // and the file's path goes in at index 4, ahead of "--port", so a change to the start of
        // the list above must keep these indexes in step.
        shardArgs[3] = "--accounts";
        shardArgs.insert(shardArgs.begin() + 4, file.string());
    }
    shard_.emplace(shardArgs, EnvChanges{}, temp_.Path() / "shard");
    if (!shard_->Started()) {
        error = "the test shard did not start";
        return false;
    }
    // At most 400 waits of 25 ms, about 10 seconds. WaitUntil cannot serve here: with no client
    // started yet, ClientAlive is false and it would give up after its first look.
    for (int i = 0; i < 400 && ReadFile(data_ / "login.cfg").empty(); ++i)
        std::this_thread::sleep_for(25ms);
    if (ReadFile(data_ / "login.cfg").empty()) {
        error = "the shard wrote no login.cfg: " + shard_->Errors();
        return false;
    }
    std::filesystem::create_directories(temp_.Path() / "client");
    client_.emplace(std::vector<std::string>{program.empty() ? QM_PROGRAM : program.string(), "-r",
                                             data_.string()},
                    EnvChanges{{"SDL_AUDIODRIVER", std::nullopt},
                               {"QM_REPORT_LOG", (temp_.Path() / "report.log").string()}},
                    temp_.Path() / "client");
    if (!client_->Started()) {
        error = "qm did not start";
        return false;
    }
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        error = "no X display";
        return false;
    }
    // Xlib's default handler ends the whole process on a protocol error, such as a request on a
    // window that has just been replaced. The handler set here applies to the whole test process,
    // not just to this session.
    XSetErrorHandler(IgnoreXError);
    // The condition stores the window as it finds it, so `window_` stays 0 on a timeout or when
    // the client ends early.
    WaitUntil([&] { return (window_ = FindClientWindow(display_)) != 0; }, 20s);
    if (!window_) {
        error = "no client window: " + client_->Errors();
        return false;
    }
    return true;
}

// The condition is tested before the clock, so it runs at least once whatever the limit. It is
// asked once more after the deadline or the client's end, so that something which came true at the
// last moment still counts. A slow condition is not interrupted and can overrun the limit.
bool GameSession::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end || !ClientAlive())
            return done();
        std::this_thread::sleep_for(25ms);
    }
    return true;
}

bool GameSession::WaitForMainMenu() {
    auto menu = [](const testkit::RgbImage& image) {
        // The size test comes first because the sample at (600, 460) needs a picture that large.
        // At least half of a 640 x 480 screen, 153600 pixels, must be lit.
        if (image.width < 640 || image.height < 480 || CountLitPixels(image) < 640 * 480 / 2)
            return false;
        // The sea in the bottom-right corner, where the splash is dark.
        const uint8_t* p = image.At(600, 460);
        return p[2] > 50 && p[2] > p[0];
    };
    testkit::RgbImage previous;
    return WaitUntil(
        [&] {
            testkit::RgbImage shot = Shot();
            // Two equal shots in a row count as steady here. The first is compared with an empty
            // picture, so the menu is accepted on the second look at the earliest.
            const bool steady = shot.rgb == previous.rgb && menu(shot);
            previous = std::move(shot);
            return steady;
        },
        40s);
}

bool GameSession::EnterWorld(const std::string& prefix, std::string& error) {
    Keep(prefix + "splash");
    if (!WaitForMainMenu()) {
        error = "no main menu";
        return false;
    }
    // Taken before the typing, so that the typed text shows up as a difference from it.
    const testkit::RgbImage menu = Keep(prefix + "main_menu");
    Click(kAccountField.x, kAccountField.y);
    Type("alice");
    Click(kPasswordField.x, kPasswordField.y);
    Type("pw");
    std::optional<testkit::RgbImage> typed = WaitForChange(menu, 20, 5s);
    Keep(prefix + "login_typed");
    if (!typed) {
        error = "typing changed nothing on the main menu";
        return false;
    }
    struct Screen {
        const char* name;
        const char* shardNote;
    };
    testkit::RgbImage before = *typed;
    for (const Screen& screen :
         {Screen{"servers", "account alice"}, Screen{"characters", "game login alice"}}) {
        Click(kForwardArrow.x, kForwardArrow.y);
        // The shard's note is awaited before the picture, which tells a login that did not reach
        // the shard from a screen that was not drawn. Notes from earlier in the session match too.
        if (!WaitUntil([&] { return ShardNoted(screen.shardNote); }, 20s)) {
            error = std::string("the shard saw no ") + screen.shardNote;
            return false;
        }
        std::optional<testkit::RgbImage> shown = WaitForChange(before, 2000, 20s);
        // Kept before the result is checked, so a failed step also leaves a picture of what was on
        // the screen.
        Keep(prefix + screen.name);
        if (!shown) {
            error = std::string("no ") + screen.name + " screen";
            return false;
        }
        // The next screen is measured against this one; against the main menu, the old screen
        // would already count as a change.
        before = *shown;
    }
    Click(kForwardArrow.x, kForwardArrow.y);
    if (!WaitUntil([&] { return ShardNoted("screen size report"); }, 30s)) {
        error = "the client did not enter the world";
        return false;
    }
    // The world replaces the character list on the whole window; the tests start from it.
    const bool drawn = WaitForChange(before, 640 * 480 / 2, 30s).has_value();
    Keep(prefix + "world");
    if (!drawn) {
        error = "the world was not drawn";
        return false;
    }
    return true;
}

// Fills in the window for all the event builders. Xlib buffers requests, so the flush is what
// sends the event out now, and the pause spaces successive events for the client.
void GameSession::Send(XEvent& event, long mask) {
    event.xany.window = window_;
    XSendEvent(display_, window_, True, mask, &event);
    XFlush(display_);
    std::this_thread::sleep_for(30ms);
}

void GameSession::MoveTo(int x, int y) {
    XEvent event{};
    event.type = MotionNotify;
    event.xmotion.root = DefaultRootWindow(display_);
    event.xmotion.x = x;
    event.xmotion.y = y;
    event.xmotion.same_screen = True;
    Send(event, PointerMotionMask);
}

XEvent GameSession::ButtonEvent(int type, unsigned button, int x, int y) const {
    XEvent event{};
    event.type = type;
    event.xbutton.root = DefaultRootWindow(display_);
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.same_screen = True;
    event.xbutton.button = button;
    return event;
}

void GameSession::Press(unsigned button, int x, int y) {
    MoveTo(x, y);
    // The pointer's picture follows the place it is over (a direction arrow in the world); the
    // press comes once it has settled, as a hand's would.
    std::this_thread::sleep_for(150ms);
    XEvent event = ButtonEvent(ButtonPress, button, x, y);
    Send(event, ButtonPressMask);
}

void GameSession::Release(unsigned button, int x, int y) {
    XEvent event = ButtonEvent(ButtonRelease, button, x, y);
    // X reports the state as it was just before the event, so the button being let go is still in
    // the mask. For the same reason a press leaves the state at 0.
    event.xbutton.state = button == Button3 ? Button3Mask : Button1Mask;
    Send(event, ButtonReleaseMask);
}

void GameSession::Click(int x, int y) {
    Press(Button1, x, y);
    Release(Button1, x, y);
}

void GameSession::DoubleClick(int x, int y) {
    Click(x, y);
    // The second press skips Press and its pointer move and settling time. It follows the first by
    // about 60 ms, two Send pauses, where a second Click would make it about 240 ms.
    XEvent event = ButtonEvent(ButtonPress, Button1, x, y);
    Send(event, ButtonPressMask);
    Release(Button1, x, y);
}

void GameSession::Key(unsigned long keysym) {
    KeyDown(keysym);
    KeyUp(keysym);
}

// The keycode comes from the X server's current keyboard map. The event's own modifier state stays
// 0, so a held modifier shows only as its own earlier key press.
void GameSession::KeyDown(unsigned long keysym) {
    XEvent event{};
    event.xkey.root = DefaultRootWindow(display_);
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display_, keysym);
    event.type = KeyPress;
    Send(event, KeyPressMask);
}

void GameSession::KeyUp(unsigned long keysym) {
    XEvent event{};
    event.xkey.root = DefaultRootWindow(display_);
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display_, keysym);
    event.type = KeyRelease;
    Send(event, KeyReleaseMask);
}

void GameSession::Type(const std::string& text) {
    // XStringToKeysym takes key names. Letters and digits are their own names, but the space is
    // called "space" and needs its own case. No Shift is pressed, so the text should be lowercase
    // letters, digits and spaces.
    for (char c : text)
        Key(c == ' ' ? XK_space : XStringToKeysym(std::string(1, c).c_str()));
}

// Also refreshes `window_`, so later input goes to the window just captured. When none is found,
// the last known window is kept.
testkit::RgbImage GameSession::Shot() {
    if (Window found = FindClientWindow(display_))
        window_ = found;
    return CaptureWhole(display_, window_);
}

testkit::RgbImage GameSession::Keep(const std::string& name) {
    testkit::RgbImage shot = Shot();
    testkit::WritePng(kShots / (name + ".png"), shot);
    return shot;
}

std::optional<testkit::RgbImage> GameSession::WaitForChange(const testkit::RgbImage& before,
                                                            int pixels,
                                                            std::chrono::milliseconds limit) {
    return WaitForSteadyChange(before, std::nullopt, pixels, limit);
}

std::optional<testkit::RgbImage> GameSession::WaitForChangeIn(const testkit::RgbImage& before,
                                                              Area area, int pixels,
                                                              std::chrono::milliseconds limit) {
    return WaitForSteadyChange(before, area, pixels, limit);
}

// A shot is accepted when the whole window has stood still for the set time and enough pixels of
// the area differ from `before`. The area limits the counting, not the stillness: movement
// anywhere restarts the clock. With an empty `before` and 0 pixels it returns the first steady
// picture, which is how a test gets a settled starting shot.
std::optional<testkit::RgbImage> GameSession::WaitForSteadyChange(const testkit::RgbImage& before,
                                                                  std::optional<Area> area,
                                                                  int pixels,
                                                                  std::chrono::milliseconds limit) {
    // A loaded machine can leave the client's window unchanged between two quick shots while it
    // is still drawing, so a picture counts as steady once it has stood unchanged a while.
    constexpr auto kSteadyFor = 150ms;
    testkit::RgbImage previous, steady;
    auto since = std::chrono::steady_clock::now();
    const bool changed = WaitUntil(
        [&] {
            testkit::RgbImage shot = Shot();
            const auto now = std::chrono::steady_clock::now();
            // The first shot differs from the empty `previous`, so this also starts the clock.
            if (shot.rgb != previous.rgb) {
                previous = std::move(shot);
                since = now;
                return false;
            }
            const Area counted = area.value_or(Area{0, 0, shot.width, shot.height});
            // The cheap time test comes before the pixel count. The tolerance of 0 counts even the
            // slightest colour difference, unlike the default of 16.
            if (now - since < kSteadyFor ||
                CountChangedPixels(shot, before, counted.left, counted.top, counted.right,
                                   counted.bottom, 0) < pixels)
                return false;
            steady = std::move(shot);
            return true;
        },
        limit);
    if (!changed)
        return std::nullopt;
    return steady;
}

// Reads the first such note in the output, so after a second game login it still gives the serial
// of the first.
uint32_t GameSession::PlayerSerial() const {
    const std::string output = ShardOutput();
    const size_t at = output.find("qm-testshard: player 0x");
    unsigned player = 0;
    if (at != std::string::npos)
        std::sscanf(output.c_str() + at, "qm-testshard: player 0x%X", &player);
    return player;
}

bool GameSession::ShardNoted(const std::string& text) const {
    return ShardNotes(text) > 0;
}

std::string GameSession::ShardOutput() const {
    return shard_ ? shard_->Output() : "";
}

// Counts occurrences over the whole output so far, so a text standing twice on one line counts
// twice. To await a repeated event, compare with a count taken before it.
size_t GameSession::ShardNotes(const std::string& text) const {
    const std::string output = ShardOutput();
    size_t count = 0;
    for (size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
        ++count;
    return count;
}

void GameSession::Command(const std::string& command) {
    // Opened for appending and closed again within the statement, so the line is written out by
    // the time the call returns and earlier commands stay in the file.
    std::ofstream(control_, std::ios::binary | std::ios::app) << command << "\n";
}

// Needs a client that Start has launched, since `client_` is used without a test.
int GameSession::Close() {
    systemtest::AskToClose(display_, window_);
    return client_->Wait(30s);
}

bool GameSession::ClientAlive() {
    return client_ && !client_->HasEnded();
}

std::string GameSession::ClientMaps() const {
    return ReadFile("/proc/" + std::to_string(client_->Pid()) + "/maps");
}

double GameSession::ClientCpuSeconds() const {
    if (!client_)
        return -1;
    const std::string stat = ReadFile("/proc/" + std::to_string(client_->Pid()) + "/stat");
    // The fields after the command name, which ends with the last ')': utime and stime are the
    // 12th and 13th of them.
    const size_t end = stat.rfind(')');
    if (end == std::string::npos)
        return -1;
    // Skips the bracket and the space after it, so the first field read is the process state. With
    // utime 150 and stime 50 at 100 ticks a second, the result is 2.0.
    std::istringstream fields(stat.substr(end + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i >= 12)
            ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string GameSession::ClientErrors() const {
    return client_ ? client_->Errors() : "";
}

std::string GameSession::ReportLog() const {
    return ReadFile(temp_.Path() / "report.log");
}

// Works after a Start that failed halfway as well: a program not yet started adds nothing.
std::string GameSession::Diagnostics() const {
    return "\nclient stderr:\n" + ClientErrors() + "\nreport log:\n" +
           ReadFile(temp_.Path() / "report.log") + "\nshard:\n" +
           (shard_ ? shard_->Output() + shard_->Errors() : "");
}

std::string Hex(uint32_t serial) {
    char text[16];
    // Padded to eight digits to match the shard's notes: 0x1A becomes "0x0000001A". With the
    // closing null that is 11 characters, within the 16.
    std::snprintf(text, sizeof text, "0x%08X", serial);
    return text;
}

// The marks are tried in list order, so the first listed one that occurs decides the excerpt, even
// if another stands earlier in the text. A mark at 1000 gives up to 2000 characters from 800 on;
// one at 150 starts from 0.
std::string SanitizerReport(const std::string& errors) {
    for (const char* mark :
         {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"}) {
        const size_t at = errors.find(mark);
        if (at != std::string::npos)
            return errors.substr(at > 200 ? at - 200 : 0, 2000);
    }
    return "";
}

int CountChangedPixels(const testkit::RgbImage& a, const testkit::RgbImage& b, int left, int top,
                       int right, int bottom, int tolerance) {
    // Pictures of different sizes count as changed over the whole rectangle. That makes an empty
    // picture a usable `before`, and a resized window a change.
    if (a.width != b.width || a.height != b.height)
        return (right - left) * (bottom - top);
    int changed = 0;
    // The rectangle is cut to the picture, with right and bottom exclusive: (120, 90) to (520,
    // 390) covers 400 x 300 = 120000 pixels.
    for (int y = std::max(top, 0); y < std::min(bottom, a.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, a.width); ++x) {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            // The comparison adds 0 or 1, so a pixel counts once however many of its channels
            // differ.
            changed += std::abs(p[0] - q[0]) > tolerance || std::abs(p[1] - q[1]) > tolerance ||
                       std::abs(p[2] - q[2]) > tolerance;
        }
    }
    return changed;
}

}  // namespace systemtest
