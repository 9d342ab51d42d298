// Started helper programs: the watcher thread that StartProgram leaves behind reaps the program
// once it ends, so no finished program stays behind as a zombie.
#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "testkit/temp_dir.h"

namespace {

using namespace std::chrono_literals;

template <typename Done>
bool WaitFor(Done done) {
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(5ms);
    return done();
}

TEST(ProcessThreaded, AStartedProgramIsReapedOnceItEnds) {
    testkit::TempDir dir;
    const std::filesystem::path pidFile = dir.Path() / "pid";
    const std::filesystem::path written = dir.Path() / "written";
    // The program names its own process id, then ends.
    ASSERT_EQ(
        platform::StartProgram({"sh", "-c", "echo $$ > pid && touch written"}, dir.Path().string()),
        platform::StartResult::Started);
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(written); }));
    int pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    // Reaped: the process table no longer holds it, not even as a zombie.
    EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists("/proc/" + std::to_string(pid)); }));
    EXPECT_FALSE(platform::IsProcessRunning(pid));
}

}  // namespace
