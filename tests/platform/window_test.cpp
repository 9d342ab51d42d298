// The main window's events as the program sees them: window-system events turned into messages
// with the meanings (and key numbers) of the original platform.
#include "platform/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/desktop.h"
#include "platform/display.h"
#include "platform/message_queue.h"
#include "platform/virtual_keys.h"

#include <SDL.h>

namespace {

using platform::Message;

// Gives each test an open 640x480 window and an emptied message queue. Tests push hand-made SDL
// events and read back the messages they turn into.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::InitVideo());
        window = platform::Window::Open("test", 640, 480, true);
        ASSERT_TRUE(window);
        // Opening a window raises events of its own. They are thrown away here so that a test can
        // count exactly the messages its own events cause.
        Drain();
    }
    void TearDown() override {
        // The window goes before the video subsystem it lives in. After a failed SetUp the pointer
        // may be null, and reset is harmless then.
        window.reset();
        platform::ClearMessages();
        platform::ShutdownVideo();
    }

    // Pumps what the window system has pending, then takes messages until none is left. Tests also
    // use it to have pushed events processed when the messages don't matter.
    void Drain() {
        SDL_PumpEvents();
        Message m;
        while (platform::PeekMessage(m)) {
        }
    }

    // Takes the messages out in arrival order. It does not pump, so PeekMessage itself has to pick
    // up the events a test pushed.
    std::vector<Message> Messages() {
        std::vector<Message> all;
        Message m;
        while (platform::PeekMessage(m)) {
            all.push_back(m);
        }
        return all;
    }

    // Queues a key event as if SDL had sent it to this window. The key symbol is looked up from
    // the scancode, and `mod` is carried in the event, so no modifier key has to be pressed first.
    void Key(SDL_Scancode scancode, uint16_t mod, bool down = true, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window->Handle());
        e.key.repeat = repeat;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<platform::Window> window;
};

// Eight key events give twelve messages. Return, Ctrl+V and Escape add a control character to
// their key message: 13, 22 (V is the 22nd letter) and 27. The plain A adds none, since typed text
// comes by SDL_TEXTINPUT. Alt+X and F10 use the system variants, F10 even without Alt.
TEST_F(WindowTest, KeysBecomeVirtualKeyMessagesWithTheCharactersTheyType) {
    Key(SDL_SCANCODE_A, KMOD_NONE);
    Key(SDL_SCANCODE_A, KMOD_NONE, true, true);
    Key(SDL_SCANCODE_A, KMOD_NONE, false);
    Key(SDL_SCANCODE_RETURN, KMOD_NONE);
    Key(SDL_SCANCODE_V, KMOD_LCTRL);
    Key(SDL_SCANCODE_X, KMOD_LALT);
    Key(SDL_SCANCODE_F10, KMOD_NONE);
    Key(SDL_SCANCODE_ESCAPE, KMOD_NONE);
    std::vector<Message> m = Messages();
    struct Want {
        uint32_t message;
        uintptr_t wParam;
    };
    const std::vector<Want> want = {
        {platform::kMessageKeyDown, 'A'},
        {platform::kMessageKeyDown, 'A'},
        {platform::kMessageKeyUp, 'A'},
        {platform::kMessageKeyDown, platform::kVkReturn},
        {platform::kMessageChar, 13},
        {platform::kMessageKeyDown, 'V'},
        {platform::kMessageChar, 22},
        {platform::kMessageSysKeyDown, 'X'},
        {platform::kMessageSysChar, 'x'},
        {platform::kMessageSysKeyDown, platform::kVkF10},
        {platform::kMessageKeyDown, platform::kVkEscape},
        {platform::kMessageChar, 27},
    };
    // Fatal on a mismatch, because the loop and the flag checks below index into `m`.
    ASSERT_EQ(m.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(m[i].message, want[i].message) << i;
        EXPECT_EQ(m[i].wParam, want[i].wParam) << i;
    }
    EXPECT_EQ(m[0].lParam & platform::kKeyFlagRepeat, 0);
    EXPECT_NE(m[1].lParam & platform::kKeyFlagRepeat, 0) << "an auto-repeat says so";
    // Index 7 is the Alt+X key press.
    EXPECT_NE(m[7].lParam & platform::kKeyFlagAlt, 0);
}

// A renderer that lost its targets or its device: the next frame is dropped while the texture
// is rebuilt, the one after is shown.
TEST_F(WindowTest, ALostRenderDeviceDropsOneFrameAndRebuilds) {
    auto display = platform::OpenWindowDisplay(*window);
    ASSERT_TRUE(display) << SDL_GetError();
    // Sixteen pixels fill the 4x4 frame; 0x7FFF sets all fifteen colour bits. The frame holds only
    // a pointer, so the vector must outlive every Present.
    const std::vector<uint16_t> pixels(16, 0x7FFF);
    const platform::Frame16 frame{pixels.data(), 4, 4, 0, platform::PixelFormat16::Rgb555};
    EXPECT_TRUE(display->Present(frame));
    for (uint32_t type : {SDL_RENDER_TARGETS_RESET, SDL_RENDER_DEVICE_RESET}) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
        // The reset event has to be processed before the next Present, or that frame would not be
        // the one dropped.
        Drain();
        EXPECT_FALSE(display->Present(frame)) << type;
        EXPECT_TRUE(display->Present(frame)) << type;
    }
    // The display was opened on the window, so it is released while the window still exists;
    // TearDown destroys the window later.
    display.reset();
}

// Six UTF-8 bytes become three character messages: one byte for 'a', two for U+00E9 and three for
// U+20AC. A message per byte would give six.
TEST_F(WindowTest, TextArrivesAsUtf16Units) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(window->Handle());
    std::strcpy(e.text.text, "a\xC3\xA9\xE2\x82\xAC");
    SDL_PushEvent(&e);
    std::vector<Message> m = Messages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].wParam, u'a');
    EXPECT_EQ(m[1].wParam, 0xE9u);
    EXPECT_EQ(m[2].wParam, 0x20ACu);
    for (const Message& c : m) {
        EXPECT_EQ(c.message, platform::kMessageChar);
    }
}

// The notches sit in the upper 16 bits of wParam as a signed number, so the cast to int16_t is
// needed to read -2 notches as -240 instead of a large positive value. The two events must stay
// separate messages.
TEST_F(WindowTest, TheWheelCountsNotchesOfOneHundredTwenty) {
    for (int y : {1, -2}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(window->Handle());
        e.wheel.y = y;
        SDL_PushEvent(&e);
    }
    std::vector<Message> m = Messages();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].message, platform::kMessageMouseWheel);
    EXPECT_EQ(static_cast<int16_t>(m[0].wParam >> 16), 120);
    EXPECT_EQ(static_cast<int16_t>(m[1].wParam >> 16), -240);
}

TEST_F(WindowTest, ButtonsArriveInFramePixelsAndClosingAsClose) {
    // Offset 0 and scale 1 leave mouse positions unchanged, so the pushed 101, 57 is expected back
    // as it is.
    window->SetFrameMapping(0, 0, 1);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window->Handle());
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 101;
    e.button.y = 57;
    SDL_PushEvent(&e);
    // The same event is reused for the release, with only its type and button changed.
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&e);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = SDL_GetWindowID(window->Handle());
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    std::vector<Message> m = Messages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].message, platform::kMessageRButtonDown);
    EXPECT_EQ(platform::PointParamX(m[0].lParam), 101);
    EXPECT_EQ(platform::PointParamY(m[0].lParam), 57);
    EXPECT_EQ(m[1].message, platform::kMessageLButtonUp);
    EXPECT_EQ(m[2].message, platform::kMessageClose);
}

// The offset is subtracted first, then the scale divides: (110 - 10) / 2 = 50 and (20 - 20) / 2 =
// 0. At 9, 19 both differences are -1, and the division must round down to -1. Plain integer
// division would give 0 and put a point outside the frame on its first pixel.
TEST_F(WindowTest, AScaledFrameMapsTheMouseBackIntoItsPixels) {
    window->SetFrameMapping(10, 20, 2);
    int32_t x = 110, y = 20;
    window->MapToFrame(x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 0);
    x = 9;
    y = 19;
    window->MapToFrame(x, y);
    EXPECT_EQ(x, -1) << "left of the frame stays outside it";
    EXPECT_EQ(y, -1);
}

// A window shown twice as large speaks in the client's pixels: its sizes, its size messages and
// its mouse positions, from its first event on (before any frame set the mapping).
TEST(ScaledWindow, SizesAndTheMouseAreInTheClientsPixels) {
    ASSERT_TRUE(platform::InitVideo());
    auto window = platform::Window::Open("scaled", 640, 480, true, 2);
    ASSERT_TRUE(window);
    // Cleared before SetClientSize, whose size message is counted below.
    platform::ClearMessages();
    int w = 0, h = 0;
    SDL_GetWindowSize(window->Handle(), &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    int32_t cw = 0, ch = 0;
    window->GetClientSize(cw, ch);
    EXPECT_EQ(cw, 640);
    EXPECT_EQ(ch, 480);
    // The size is given in client pixels, so at scale 2 the real window becomes 1600x1200.
    window->SetClientSize(800, 600);
    SDL_GetWindowSize(window->Handle(), &w, &h);
    EXPECT_EQ(w, 1600);
    EXPECT_EQ(h, 1200);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window->Handle());
    e.button.button = SDL_BUTTON_LEFT;
    // Odd positions show the rounding: 201 / 2 gives 100 and 115 / 2 gives 57.
    e.button.x = 201;
    e.button.y = 115;
    SDL_PushEvent(&e);
    SDL_Event size{};
    size.type = SDL_WINDOWEVENT;
    size.window.windowID = e.button.windowID;
    size.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // Differs from the window's real size, so the message must come from the event's own data:
    // 1808 / 2 = 904 and 1202 / 2 = 601.
    size.window.data1 = 1808;
    size.window.data2 = 1202;
    SDL_PushEvent(&size);
    SDL_PumpEvents();
    std::vector<Message> buttons, sizes;
    // Only button and size messages are kept, because a real window may raise others in between.
    for (Message one; platform::PeekMessage(one);) {
        if (one.message == platform::kMessageLButtonDown)
            buttons.push_back(one);
        if (one.message == platform::kMessageSize)
            sizes.push_back(one);
    }
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(platform::PointParamX(buttons[0].lParam), 100);
    EXPECT_EQ(platform::PointParamY(buttons[0].lParam), 57);
    // The window's own resize first, then the one pushed here.
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(platform::PointParamX(sizes[0].lParam), 800);
    EXPECT_EQ(platform::PointParamY(sizes[0].lParam), 600);
    EXPECT_EQ(platform::PointParamX(sizes[1].lParam), 904);
    EXPECT_EQ(platform::PointParamY(sizes[1].lParam), 601);
    window.reset();
    platform::ClearMessages();
    platform::ShutdownVideo();
}

TEST(MessageQueueThreaded, APostFromAnotherThreadWakesTheWait) {
    ASSERT_TRUE(platform::InitVideo());
    auto window = platform::Window::Open("wake", 64, 64, false);
    ASSERT_TRUE(window);
    // Emptied before the thread starts, so the clearing can't swallow its post.
    platform::ClearMessages();
    std::thread poster([] {
        // The delay gives the main thread time to be waiting already when the message is posted.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        platform::PostMessage({platform::kMessageMciNotify, platform::kMciNotifySuccessful, 7});
    });
    bool woken = false;
    // Bounded, so a wake that never comes fails the test instead of hanging it.
    for (int i = 0; i < 100 && !woken; ++i) {
        woken = platform::WaitForMessage(100);
    }
    // Joined before the checks, since destroying a joinable std::thread ends the program.
    poster.join();
    EXPECT_TRUE(woken);
    Message m;
    // Something else may have ended the wait, so other messages are skipped until the posted one
    // turns up or the queue is empty.
    while (platform::PeekMessage(m) && m.message != platform::kMessageMciNotify) {
    }
    EXPECT_EQ(m.message, platform::kMessageMciNotify);
    EXPECT_EQ(m.lParam, 7);
    window.reset();
    platform::ShutdownVideo();
}

// Needs no window or video. Left and right modifiers share one key, and keypad Enter counts as
// Return. Keypad 8 is a digit with Num Lock and Up without it. A scancode with no virtual key
// gives 0.
TEST(VirtualKeys, OneTableFromScancodes) {
    struct Case {
        SDL_Scancode scancode;
        bool numLock;
        uint32_t vk;
    };
    for (Case c : {Case{SDL_SCANCODE_A, false, 'A'}, Case{SDL_SCANCODE_Z, false, 'Z'},
                   Case{SDL_SCANCODE_1, false, '1'}, Case{SDL_SCANCODE_0, false, '0'},
                   Case{SDL_SCANCODE_F1, false, platform::kVkF1},
                   Case{SDL_SCANCODE_F24, false, platform::kVkF24},
                   Case{SDL_SCANCODE_PAGEUP, false, platform::kVkPrior},
                   Case{SDL_SCANCODE_LCTRL, false, platform::kVkControl},
                   Case{SDL_SCANCODE_RALT, false, platform::kVkMenu},
                   Case{SDL_SCANCODE_SEMICOLON, false, platform::kVkOem1},
                   Case{SDL_SCANCODE_KP_8, true, platform::kVkNumpad0 + 8},
                   Case{SDL_SCANCODE_KP_8, false, platform::kVkUp},
                   Case{SDL_SCANCODE_KP_PERIOD, false, platform::kVkDelete},
                   Case{SDL_SCANCODE_KP_ENTER, false, platform::kVkReturn},
                   Case{SDL_SCANCODE_MUTE, false, 0}}) {
        EXPECT_EQ(platform::VirtualKeyFromScancode(c.scancode, c.numLock), c.vk)
            << SDL_GetScancodeName(c.scancode);
    }
}

}  // namespace
