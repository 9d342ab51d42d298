// The frame figures of the real program, printed, not checked: standing in the town of the demo
// world (its lamps and the shard's mobiles about, an overhead line shown), the CPU share of one
// core while nothing moves, and the CPU time per frame while the player runs through the town
// (the view scrolls with every step). The game draws a frame every 50 ms tick. Runs only when
// QM_FRAME_FIGURES is set (scripts/frame-cpu does it on the Release build); skipped otherwise.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "tests/system/game_session.h"
#include "tests/system/x_client.h"

#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

// The client's CPU seconds over `span`.
double CpuOver(systemtest::GameSession& game, std::chrono::milliseconds span) {
    const double before = game.ClientCpuSeconds();
    std::this_thread::sleep_for(span);
    return game.ClientCpuSeconds() - before;
}

TEST(FrameFigures, StandingAndRunningInTheTown) {
    if (!std::getenv("QM_FRAME_FIGURES"))
        GTEST_SKIP() << "set QM_FRAME_FIGURES (scripts/frame-cpu) to measure";
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    ASSERT_TRUE(game.EnterWorld("frame_", error)) << error << game.Diagnostics();
    game.Type("standing in the town");
    game.Key(XK_Return);
    game.MoveTo(600, 20);
    std::this_thread::sleep_for(2s);
    game.Keep("frame_standing");

    const auto idleSpan = 10s;
    const double idle = CpuOver(game, idleSpan);
    const double idleShare = 100.0 * idle / std::chrono::duration<double>(idleSpan).count();

    // Running: the right button held far from the player, to and fro along the square.
    const auto runSpan = 8s;
    const double before = game.ClientCpuSeconds();
    for (int leg = 0; leg < 4; ++leg) {
        const int x = leg % 2 ? 100 : 540;
        game.Press(Button3, x, 240);
        std::this_thread::sleep_for(runSpan / 4);
        game.Release(Button3, x, 240);
    }
    const double running = game.ClientCpuSeconds() - before;
    game.Keep("frame_running");
    const double frames = std::chrono::duration<double>(runSpan).count() * 20;
    std::printf(
        "qm standing still in the town: %.2f%% of one core over %lld s (target: under 2%%)\n",
        idleShare, static_cast<long long>(idleSpan.count()));
    std::printf(
        "qm running through the town: %.3f ms of CPU per frame (%.0f frames, %zu steps; target: "
        "1.5 ms)\n",
        1000.0 * running / frames, frames, game.ShardNotes("step "));
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
}

}  // namespace
