/*
 * Checks which addresses reach the program starter, in what form, and how a failed start is
 * reported. FakeStarter replaces the process-wide starter for its lifetime, so no browser opens.
 * The last test runs with the real starter and needs the fake to be gone by then.
 */
#include "app/shell/web_browser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/waiting_gump.h"
#include "platform/process.h"
#include "testkit/message_box_sink.h"

namespace {

// Records the programs that would be started, answering with a fixed result.
class FakeStarter {
public:
    // The installed callback captures this, so the object must stay where it is until its
    // destructor removes the callback.
    explicit FakeStarter(platform::StartResult result) {
        platform::SetProgramStarter(
            [this, result](const std::vector<std::string>& argv, const std::string& dir) {
                started.push_back(argv);
                dirs.push_back(dir);
                return result;
            });
    }
    ~FakeStarter() { platform::SetProgramStarter(nullptr); }

    std::vector<std::vector<std::string>> started;
    std::vector<std::string> dirs;
};

TEST(WebBrowser, TheAddressGoesToTheOpenerAsOneArgument) {
    testkit::RecordingMessageBoxSink boxes;
    FakeStarter starter(platform::StartResult::Started);
    // Spaces, quotes, an ampersand and text shaped like an option must all arrive unchanged in a
    // single argv entry, without splitting by a shell.
    const std::string url = "https://example.com/a b?\"x\"&y='z' --new-window";
    EXPECT_TRUE(OpenWebPage(url));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(LaunchBrowser("HTTP://example.com", "/tmp"));
    ASSERT_EQ(starter.started.size(), 2u);
    EXPECT_EQ(starter.started[0], (std::vector<std::string>{"xdg-open", url}));
    EXPECT_EQ(starter.dirs[0], "");
    EXPECT_EQ(starter.dirs[1], "/tmp");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(WebBrowser, OnlyWebAddressesAreOpened) {
    testkit::RecordingMessageBoxSink boxes;
    FakeStarter starter(platform::StartResult::Started);
    // Covers other schemes, a leading space or dash, a missing slash, a line break inside the
    // address and the empty string.
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "ftp://host/file",
                            " http://example.com", "-http://x", "http:/x", "https://a\nb", ""}) {
        EXPECT_FALSE(LaunchBrowser(url, {})) << url;
    }
    EXPECT_TRUE(starter.started.empty());
}

TEST(WebBrowser, AFailedStartSaysSoUnlessTheDirectoryWasTheFault) {
    testkit::RecordingMessageBoxSink boxes;
    // The failure message is a gump, so the gump system has to be running before the first failed
    // start.
    InitGumpSystem();
    {
        FakeStarter starter(platform::StartResult::NotStarted);
        EXPECT_FALSE(OpenWebPage("http://example.com"));
        EXPECT_FALSE(DidBrowserStartFailOnDirectory());
    }
    {
        FakeStarter starter(platform::StartResult::BadDirectory);
        // This failure only sets the directory flag; the caller can query it and no message is
        // added.
        EXPECT_FALSE(OpenWebPage("http://example.com"));
        EXPECT_TRUE(DidBrowserStartFailOnDirectory());
    }
    // One message box in the gump tree says so.
    CGump* shown = GetTopLevelGumps();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->IsWaitingGump());
    EXPECT_EQ(static_cast<CWaitingGump*>(shown)->GetText(), "Web browser not found!");
    // Two starts failed but one gump exists, which shows that the directory failure stayed silent.
    EXPECT_EQ(shown->nextSibling, nullptr);
    ShutdownGumpSystem();
}

TEST(WebBrowser, TheRealStarterRefusesAMissingDirectory) {
    // "true" is a program that can be started, leaving the directory as the only cause of failure.
    EXPECT_EQ(platform::StartProgram({"true"}, "/nonexistent/dir"),
              platform::StartResult::BadDirectory);
    EXPECT_EQ(platform::StartProgram({"no-such-program-qm"}), platform::StartResult::NotStarted);
    EXPECT_EQ(platform::StartProgram({"true"}), platform::StartResult::Started);
}

}  // namespace
