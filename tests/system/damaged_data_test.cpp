// The real program on a demo data set whose gump index names pictures past the end of the art
// file, under a private X server and in the sanitizer build too: the damage is told once (in the
// "File Error" box, closed here when it shows), the client goes on to its window, and closing
// the window ends it with status 0.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"
#include "tests/system/child_process.h"
#include "tests/system/demo_data.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;

// Moves every present picture of the index (offset, length, size: 12 bytes each) far past the
// end of the art file.
void DamageGumpIndex(const std::filesystem::path& path) {
    std::vector<char> index;
    {
        std::ifstream in(path, std::ios::binary);
        index.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GE(index.size(), 12u);
    for (size_t at = 0; at + 12 <= index.size(); at += 12) {
        if (static_cast<uint8_t>(index[at]) != 0xFF ||
            static_cast<uint8_t>(index[at + 3]) != 0xFF) {
            const uint32_t far = 0x7FFF0000;
            for (int i = 0; i < 4; ++i) {
                index[at + i] = static_cast<char>(far >> (8 * i));
            }
        }
    }
    std::ofstream(path, std::ios::binary)
        .write(index.data(), static_cast<std::streamsize>(index.size()));
}

// Waits up to `limit` for the client's window, closing every "File Error" box on the way; the
// window, or 0 when none came.
Window WaitForClientWindow(Display* display, std::chrono::milliseconds limit,
                           systemtest::ChildProcess& client, int& boxes) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end && !client.HasEnded()) {
        if (Window box = systemtest::FindWindowNamed(display, "File Error")) {
            ++boxes;
            systemtest::AskToClose(display, box);
            while (systemtest::FindWindowNamed(display, "File Error") == box &&
                   std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(50ms);
            }
        }
        if (Window w = systemtest::FindClientWindow(display)) {
            return w;
        }
        std::this_thread::sleep_for(50ms);
    }
    return 0;
}

// The box is shown while the client's threads run. SDL's X11 box forks to draw itself, and a fork
// of the threaded client could hang on a lock another thread held (the sanitizer's allocator's):
// the client then never went on. Each box is shown by a fresh copy of the program instead. An X
// server without the fonts SDL's box needs (this one) cannot draw it: the text then goes to
// standard error, and the client goes on all the same.
TEST(DamagedData, TheClientReportsTheDamageAndGoesOn) {
    if (!systemtest::HasRealVideo()) {
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    }
    testkit::TempUserDirs user;
    testkit::TempDir data;
    const std::filesystem::path dir = data.Path() / "data";
    ASSERT_EQ(systemtest::WriteDemoData(dir), "");
    DamageGumpIndex(dir / "gumpidx.mul");

    systemtest::ChildProcess client({QM_PROGRAM, "-r", dir.string()}, {}, data.Path());
    ASSERT_TRUE(client.Started());
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_NE(display, nullptr);
    XSetErrorHandler(systemtest::IgnoreXError);

    // A loaded machine starts the sanitizer build slowly: the limits are generous.
    int boxes = 0;
    ASSERT_NE(WaitForClientWindow(display.get(), 60s, client, boxes), 0u)
        << "no client window: " << client.Errors();
    // The pictures it cannot read stay black; the client draws on and tells only once.
    for (int i = 0; i < 60; ++i) {
        WaitForClientWindow(display.get(), 100ms, client, boxes);
    }
    EXPECT_LE(boxes, 1);
    ASSERT_FALSE(client.HasEnded()) << client.Errors();

    systemtest::AskToClose(display.get(), systemtest::FindClientWindow(display.get()));
    EXPECT_EQ(client.Wait(30s), 0) << "the client hung or failed: " << client.Errors();
    const std::string errors = client.Errors();
    EXPECT_NE(errors.find("\"gumpart.mul\" or \"gumpidx.mul\" is damaged"), std::string::npos)
        << errors;
}

}  // namespace
