// The frame figures of the real program, printed, not checked: in the town of the demo world
// (its lamps and the shard's mobiles about, an overhead line shown) with a player's desktop
// open, the CPU share of one core while nothing moves, and the CPU time per presented frame
// while the player runs through the town (the view scrolls with every step). The frames are
// counted as the X server receives them. Runs only when QM_FRAME_FIGURES is set
// (scripts/frame-cpu does it on the Release build); skipped otherwise.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tests/system/game_session.h"
#include "tests/system/play_desktop.h"
#include "tests/system/presented_frames.h"
#include "tests/system/x_client.h"

#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

TEST(FrameFigures, StandingAndRunningInTheTownWithAPlayDesktopOpen) {
    if (!std::getenv("QM_FRAME_FIGURES"))
        GTEST_SKIP() << "set QM_FRAME_FIGURES (scripts/frame-cpu) to measure";
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    systemtest::WritePlayDesktopMacros(game);
    ASSERT_TRUE(game.EnterWorld("frame_", error)) << error << game.Diagnostics();
    ASSERT_TRUE(systemtest::OpenPlayDesktop(game, error)) << error << game.Diagnostics();
    game.Type("standing in the town");
    game.Key(XK_Return);
    game.MoveTo(600, 460);
    std::this_thread::sleep_for(2s);
    game.Keep("frame_play_desktop");

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window window = systemtest::FindClientWindow(display);
    XCloseDisplay(display);
    systemtest::PresentedFrames presented;
    ASSERT_TRUE(presented.Watch(window, error)) << error;

    const auto idleSpan = 10s;
    const double idleBefore = game.ClientCpuSeconds();
    const long idleFramesBefore = presented.Count();
    std::this_thread::sleep_for(idleSpan);
    const double idle = game.ClientCpuSeconds() - idleBefore;
    const long idleFrames = presented.Count() - idleFramesBefore;
    const double idleShare = 100.0 * idle / std::chrono::duration<double>(idleSpan).count();

    // Running: the right button held far from the player, to and fro below the windows.
    const auto runSpan = 8s;
    const double before = game.ClientCpuSeconds();
    const long framesBefore = presented.Count();
    for (int leg = 0; leg < 4; ++leg) {
        const int x = leg % 2 ? 80 : 560;
        game.Press(Button3, x, 435);
        std::this_thread::sleep_for(runSpan / 4);
        game.Release(Button3, x, 435);
    }
    const double running = game.ClientCpuSeconds() - before;
    const long frames = presented.Count() - framesBefore;
    game.Keep("frame_running");
    std::printf(
        "qm standing still in the town, play desktop open: %.2f%% of one core over %lld s, %ld "
        "frames presented (target: under 2%%)\n",
        idleShare, static_cast<long long>(idleSpan.count()), idleFrames);
    std::printf(
        "qm running through the town, play desktop open: %.3f ms of CPU per presented frame (%ld "
        "frames in %lld s, %zu steps; target: under 2.5 ms)\n",
        frames > 0 ? 1000.0 * running / static_cast<double>(frames) : 0.0, frames,
        static_cast<long long>(runSpan.count()), game.ShardNotes("step "));
    EXPECT_GT(frames, 0) << "no frame was presented while running";
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
}

}  // namespace
