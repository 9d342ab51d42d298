/*
 * Follows reports from the calling function to the message box, the log file and the end of the
 * process. Error, message and print reports return to the caller, while a fatal one shows a box
 * and ends with status 1. Most tests hold a ReportSink, which collects the boxes and turns the
 * ending into a status; the last one lets a child process really exit.
 */
#include "app/report/report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/instance_marker.h"
#include "testkit/message_box_sink.h"
#include "testkit/report_sink.h"
#include "testkit/scoped_env.h"
#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"

using testkit::ReportSink;

TEST(ReportLog, OnlyFatalReportsShowABoxAndEndTheProcess) {
    testkit::TempUserDirs dirs;
    ReportSink sink;
    // No value means that the function returned normally, without trying to end the process.
    EXPECT_EQ(ReportSink::ExitStatusOf([] {
                  ReportError("error %d\n", 1);
                  ReportMessage("message %s\n", "two");
                  ReportPrint("%s", "print");
              }),
              std::nullopt);
    EXPECT_TRUE(sink.Boxes().empty());

    EXPECT_EQ(ReportSink::ExitStatusOf([] { ReportFatal("Cannot open %s\n", "map0.mul"); }), 1);
    auto boxes = sink.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "fatal: ");
    EXPECT_EQ(boxes[0].text, "Cannot open map0.mul\n");
    EXPECT_EQ(boxes[0].kind, platform::MessageBoxKind::Error);
}

TEST(ReportLog, FatalTextIsCutAtTheBufferAndNeverLeftEmpty) {
    testkit::TempUserDirs dirs;
    ReportSink sink;
    // Two different letters, so that a text cut at the wrong end would not match.
    const std::string longText = std::string(2000, 'a') + std::string(1000, 'b');
    ReportSink::ExitStatusOf([&] { ReportFatal("%s", longText.c_str()); });
    ReportSink::ExitStatusOf([] { ReportFatal("%s", ""); });
    // A lone newline counts as empty too: a box with no visible text would tell the user nothing,
    // so a standard message replaces it.
    ReportSink::ExitStatusOf([] { ReportFatal("%s", "\n"); });
    auto boxes = sink.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, longText.substr(0, kReportMaxLength));
    for (size_t i = 1; i < boxes.size(); ++i) {
        EXPECT_NE(boxes[i].text.find("cannot recover"), std::string::npos) << boxes[i].text;
    }
}

TEST(ReportLog, CountsTheOtherRunningCopies) {
    testkit::TempUserDirs dirs;
    {
        ReportSink sink;
        InitReportLog();
        EXPECT_EQ(GetReportInstanceCount(), 0);
    }
    // Plays a second running copy by joining the same marker group from within this process.
    platform::InstanceMarker otherCopy;
    ASSERT_TRUE(otherCopy.Join("report"));
    {
        ReportSink sink;
        ReportMessage("%s", "the first report opens the log");
        // The report count leaves out this process and gives 1, while the holder count includes it
        // and gives 2.
        EXPECT_EQ(GetReportInstanceCount(), 1);
        EXPECT_EQ(platform::CountInstanceHolders("report"), 2);
    }
    // The log gave up its marker when the sink's scope ended, so only otherCopy is left.
    EXPECT_EQ(platform::CountInstanceHolders("report"), 1);
}

TEST(ReportLog, DroppedReportsReachTheSinkNamedByTheEnvironment) {
    testkit::TempUserDirs dirs;
    testkit::TempDir logDir;
    const std::string logPath = (logDir.Path() / "report.log").string();
    // Must be set before the log is opened.
    testkit::ScopedEnv env("QM_REPORT_LOG", logPath.c_str());
    {
        ReportSink sink;
        InitReportLog();
        ReportError("code %d", 7);
        ReportMessage("%s\n", "hello");
        CloseReportLog();
        // A report after closing still reaches the file, and what was written earlier is kept.
        ReportPrint("after %s", "close");
        ReportSink::ExitStatusOf([] { ReportFatal("%s", "bye"); });
    }
    // "code 7" came without a newline and gets one, while "hello" had its own and gets no second.
    // ReportPrint adds no prefix. The file is read after the sink's scope has ended.
    EXPECT_EQ(logDir.ReadText("report.log"),
              "error: code 7\nmessage: hello\nafter close\nfatal: bye\n");
}

TEST(ReportLogDeathTest, FatalExitsWithStatusOneAfterTheExitList) {
    testkit::TempUserDirs dirs;
    testkit::RecordingMessageBoxSink boxes;
    EXPECT_EXIT(
        {
            std::atexit([] { std::fputs("exit partner ran\n", stderr); });
            ReportFatal("%s", "stop");
        },
        testing::ExitedWithCode(1), "exit partner ran");
    // No ReportSink is used here, so the log is shut down by hand.
    ShutdownReportLog();
}
