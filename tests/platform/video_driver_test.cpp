// Which video driver the client starts on: one that shows its window, or the one the environment
// names; never SDL's invisible fallbacks on its own. The X rows run under Xvfb (the platform
// suite's second CTest entry); elsewhere they are skipped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/desktop.h"
#include "testkit/scoped_env.h"

namespace {

struct DriverCase {
    const char* name;
    const char* videoDriver;  // SDL_VIDEODRIVER; null: unset
    const char* display;      // DISPLAY; null: unset, "" : the X server of the run, if any
    bool needsX;
    const char* expected;  // the driver that runs, or null when none may open
};

class VideoDriver : public ::testing::TestWithParam<DriverCase> {};

TEST_P(VideoDriver, OpensAVisibleDriverOrTheOneTheEnvironmentNames) {
    const DriverCase& c = GetParam();
    const char* x = std::getenv("DISPLAY");
    const std::string runDisplay = x ? x : "";
    if (c.needsX && runDisplay.empty())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    const std::string display = c.display && !*c.display ? runDisplay : c.display ? c.display : "";
    testkit::ScopedEnv driver("SDL_VIDEODRIVER", c.videoDriver);
    testkit::ScopedEnv xDisplay("DISPLAY", c.display ? display.c_str() : nullptr);
    testkit::ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);

    const bool opened = platform::InitVideo();
    const char* running = SDL_GetCurrentVideoDriver();
    const std::string runningName = running ? running : "";
    const std::string reason(platform::VideoFailureReason());
    platform::ShutdownVideo();

    if (c.expected) {
        EXPECT_TRUE(opened) << reason;
        EXPECT_EQ(runningName, c.expected);
        EXPECT_TRUE(reason.empty()) << reason;
    } else {
        EXPECT_FALSE(opened) << "ran on " << runningName;
        EXPECT_FALSE(reason.empty());
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, VideoDriver,
    ::testing::Values(DriverCase{"NoDisplayOpensNothing", nullptr, nullptr, false, nullptr},
                      DriverCase{"WrongDisplayOpensNothing", nullptr, ":9999", false, nullptr},
                      DriverCase{"DummyWhenNamed", "dummy", nullptr, false, "dummy"},
                      DriverCase{"OffscreenWhenNamed", "offscreen", nullptr, false, "offscreen"},
                      DriverCase{"XWhenThereIsADisplay", nullptr, "", true, "x11"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
