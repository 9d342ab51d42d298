// scripts/run's demo path under a private X server: with no data directory and no LoginServer of
// the user's, it starts the test shard on the demo data set and the client pointed at it; the
// client shows its main menu while the shard listens, and closing the client ends both.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "platform/socket.h"
#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"
#include "tests/system/child_process.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The login port the demo set's login.cfg names, 0 before the shard wrote it.
uint16_t LoginPort(const std::filesystem::path& data) {
    const std::string text = ReadFile(data / "login.cfg");
    const size_t comma = text.find(',');
    return comma == std::string::npos ? 0
                                      : static_cast<uint16_t>(std::atoi(text.c_str() + comma + 1));
}

bool Accepts(uint16_t port) {
    platform::SocketHandle s = platform::OpenTcpSocket();
    const bool connected = platform::ConnectSocket(s, 0x7F000001, port, 2000);
    platform::CloseSocket(s);
    return connected;
}

class DemoRun : public ::testing::Test {
protected:
    void TearDown() override {
        if (display)
            XCloseDisplay(display);
        // The shard is ours: should the script have been killed, its shard goes too.
        const std::string pid = ReadFile(demo.Path() / "demo" / "testshard.pid");
        if (!pid.empty() && run && !run->HasEnded())
            kill(static_cast<pid_t>(std::stol(pid)), SIGTERM);
    }

    testkit::TempUserDirs user;
    testkit::TempDir demo;
    std::optional<systemtest::ChildProcess> run;
    Display* display = nullptr;
};

TEST_F(DemoRun, StartsTheTestShardAndTheClientAtItsMainMenu) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    const std::filesystem::path data = demo.Path() / "demo";
    run.emplace(std::vector<std::string>{QM_RUN_SCRIPT},
                systemtest::EnvChanges{{"QM_BIN_DIR", QM_BIN_DIR},
                                       {"QM_DEMO_DIR", data.string()},
                                       {"QM_DATA", std::nullopt},
                                       {"SDL_AUDIODRIVER", std::nullopt}},
                demo.Path());
    ASSERT_TRUE(run->Started());
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetErrorHandler(systemtest::IgnoreXError);

    Window window = 0;
    testkit::RgbImage shot, previous;
    for (int i = 0; i < 1200; ++i) {
        std::this_thread::sleep_for(50ms);
        ASSERT_FALSE(run->HasEnded()) << run->Errors();
        window = systemtest::FindClientWindow(display);
        if (!window)
            continue;
        previous = std::move(shot);
        shot = systemtest::Capture(display, window);
        if (systemtest::CountLitPixels(shot) >= 640 * 480 / 2 && shot.rgb == previous.rgb)
            break;
    }
    ASSERT_NE(window, 0u) << "no client window: " << run->Errors();
    EXPECT_GE(systemtest::CountLitPixels(shot), 640 * 480 / 2) << "no main menu drawn";
    const uint16_t port = LoginPort(data);
    ASSERT_NE(port, 0) << ReadFile(data / "login.cfg");
    EXPECT_TRUE(Accepts(port));
    EXPECT_NE(ReadFile(data / "login.cfg").find("ScramblerKeys="), std::string::npos);

    systemtest::AskToClose(display, window);
    EXPECT_EQ(run->Wait(30s), 0) << run->Errors();
    for (int i = 0; i < 100 && Accepts(port); ++i)
        std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(Accepts(port)) << "the test shard outlived the client";
}

// With a LoginServer line of the user's own, no shard is started and the demo set's login.cfg
// of an earlier run goes, so that the client uses the user's line. The client is only asked for
// its version: no window is needed to see what the script leaves.
TEST_F(DemoRun, TheUsersOwnLoginServerTakesThePlaceOfTheDemoShard) {
    const std::filesystem::path data = demo.Path() / "demo";
    std::filesystem::create_directories(user.ConfigHome() / "quillmoor");
    std::ofstream(user.ConfigHome() / "quillmoor" / "login.cfg") << "LoginServer=127.0.0.1,7775\n";
    const systemtest::EnvChanges env{
        {"QM_BIN_DIR", QM_BIN_DIR}, {"QM_DEMO_DIR", data.string()}, {"QM_DATA", std::nullopt}};
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1)  // what the shard of an earlier demo run wrote
            std::ofstream(data / "login.cfg") << "LoginServer=127.0.0.1,40000\n";
        systemtest::ChildProcess script({QM_RUN_SCRIPT, "--version"}, env, demo.Path());
        ASSERT_TRUE(script.Started());
        ASSERT_EQ(script.Wait(120s), 0) << script.Errors();
        EXPECT_NE(script.Output().find("qm "), std::string::npos) << script.Output();
        EXPECT_FALSE(std::filesystem::exists(data / "login.cfg")) << pass;
        EXPECT_FALSE(std::filesystem::exists(data / "testshard.pid")) << pass;
    }
}

}  // namespace
