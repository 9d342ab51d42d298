/*
 * Checks the step that finishes a patch before the client starts: wait for the starter to end,
 * carry out the lines of a command file, delete that file and hand over to the starter. The
 * commands work on real files in a temporary folder, while processes and the hand-over go through
 * a fake host. The waits run on a manual clock, so fifteen seconds pass without delay and can be
 * read off exactly. The list parser behind the patch numbers is tested here as well.
 */
#include "app/shell/patch_step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/number_list.h"
#include "testkit/manual_clock.h"
#include "testkit/message_box_sink.h"
#include "testkit/report_sink.h"
#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"

namespace {

constexpr int32_t kStarterPid = 4242;

// A process table with one starter that ends at a given time (or never), and a hand-over that
// records instead of replacing the test.
class FakeHost : public CPatchHost {
public:
    explicit FakeHost(testkit::ManualClock& clock) : clock_(clock) {}

    std::vector<platform::ProcessEntry> ListProcesses() override {
        // The starter is listed with its folder and in mixed case, while GetExecutablePath builds
        // it as "qmstarter", so the wait has to recognise it in both forms.
        std::vector<platform::ProcessEntry> list = {{1, "init"}, {77, "qm"}};
        if (IsRunning(kStarterPid)) {
            list.push_back({kStarterPid, "/opt/quillmoor/QMStarter"});
        }
        return list;
    }
    bool IsRunning(int32_t pid) override {
        // At the tick endsAt itself the starter is already gone. The sign is tested first because
        // the cast would turn -1 into the largest tick.
        return pid == kStarterPid && starterRunning && !terminated &&
               (endsAt < 0 || clock_.TickMs() < static_cast<uint32_t>(endsAt));
    }
    bool EndProcess(int32_t pid, bool) override {
        // A starter that ignores the request still gets a true result, so the caller can learn the
        // outcome only by asking again whether it runs.
        terminated = pid == kStarterPid && !ignoresEnd;
        ++endRequests;
        return true;
    }
    bool IsStarterMarkerHeld() override { return markerHeld; }
    std::optional<std::string> OwnExecutablePath() override { return "/opt/quillmoor/qm"; }
    // The path is recorded and the call returns, which a hand-over that replaces the process would
    // not do.
    void StartStarter(const std::string& path) override { started.push_back(path); }

    bool starterRunning = false;
    int64_t endsAt = -1;  // tick at which the starter ends by itself; -1 never
    bool ignoresEnd = false;
    bool terminated = false;
    int endRequests = 0;
    bool markerHeld = false;
    std::vector<std::string> started;

private:
    testkit::ManualClock& clock_;
};

TEST(PatchStep, ExecutablePathsSitBesideTheClient) {
    testkit::ManualClock clock;
    FakeHost host(clock);
    // Only "ExePath" gives the client's own path. The others are built from its folder, and a name
    // that is not known gives the folder with its closing slash.
    EXPECT_EQ(GetExecutablePath("ExePath", host), "/opt/quillmoor/qm");
    EXPECT_EQ(GetExecutablePath("StartExePath", host), "/opt/quillmoor/qmstarter");
    EXPECT_EQ(GetExecutablePath("PatchExePath", host), "/opt/quillmoor/qmpatch");
    EXPECT_EQ(GetExecutablePath("InstCDPath", host), "/opt/quillmoor/");
    EXPECT_EQ(GetExecutablePath("Other", host), "/opt/quillmoor/");
}

struct CommandCase {
    const char* name;
    std::string commands;
    std::string expectTarget;  // content of "target.mul" afterwards
    bool sourceLeft;           // "source.mul" still there
};

class PatchCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(PatchCommands, ReplaceFilesAsTheLinesSay) {
    const CommandCase& c = GetParam();
    testkit::TempDir dir;
    dir.WriteText("target.mul", "old");
    dir.WriteText("source.mul", "new");
    // A second source with its own content shows which of the two files was moved.
    dir.WriteText("sub/source.mul", "sub");
    RunPatchCommands(c.commands, dir.Path());
    EXPECT_EQ(dir.ReadText("target.mul"), c.expectTarget);
    EXPECT_EQ(std::filesystem::exists(dir.Path() / "source.mul"), c.sourceLeft);
}

// Any of CR, LF and CRLF ends a line, blank lines are skipped, spaces and tabs separate words, and
// the command's case does not matter. Both paths must stay inside the folder, so "../" and a
// leading slash are refused. A line that cannot be carried out leaves both files alone. After
// SubdirectoryAllowed, source.mul remains because the file from "sub" was used.
INSTANTIATE_TEST_SUITE_P(
    Lines, PatchCommands,
    ::testing::Values(
        CommandCase{"Crlf", "moveandreplacefile target.mul source.mul\r\n", "new", false},
        CommandCase{"LoneCr", "\rMoveAndReplaceFile target.mul source.mul\r", "new", false},
        CommandCase{"LoneLfAndBlanks", "\n\n  moveandreplacefile  target.mul\tsource.mul\n\n",
                    "new", false},
        CommandCase{"UnknownCommandIgnored", "copyfile target.mul source.mul\n", "old", true},
        CommandCase{"MissingSourceKeepsTarget", "moveandreplacefile target.mul none.mul\n", "old",
                    true},
        CommandCase{"SubdirectoryAllowed", "moveandreplacefile target.mul sub/source.mul\n", "sub",
                    true},
        CommandCase{"ParentRefused", "moveandreplacefile ../target.mul source.mul\n", "old", true},
        CommandCase{"AbsoluteRefused", "moveandreplacefile /tmp/target.mul source.mul\n", "old",
                    true},
        CommandCase{"TooFewWords", "moveandreplacefile target.mul\n", "old", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PatchStep, AMissingTargetMovesNothing) {
    testkit::TempDir dir;
    dir.WriteText("source.mul", "new");
    // The command only replaces: without an existing target the source stays where it is. The line
    // has no line break, so the end of the text must end it too.
    RunPatchCommands("moveandreplacefile target.mul source.mul", dir.Path());
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "target.mul"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "source.mul"));
}

TEST(PatchStep, PatchNumbersChangeOnlyWhatMatchesAndKeepTheSkippedRecord) {
    testkit::TempDir dir;
    // An entry named "0" opens a record of two words and five numbers that is passed over, so the
    // first real entry is "client 3", in the same line. Reading plain pairs from the start would
    // take "Win32_client_555" for a number and fail.
    const std::string verinfo = "0 Win32_client_555 x 1 2 3 4 5 client 3\nmap 7\nstatics 9\n";
    dir.WriteText("verinfo", verinfo);
    // A name that is not listed is not added, and 7 is the number map already has.
    RunPatchCommands("changepatchnumber nothere 5\nchangepatchnumber map 7\n", dir.Path());
    EXPECT_EQ(dir.ReadText("verinfo"), verinfo) << "unchanged entries leave the file as it was";

    RunPatchCommands("changepatchnumber map -12\r\nchangepatchnumber client 4", dir.Path());
    EXPECT_EQ(dir.ReadText("verinfo"),
              "0 Win32_client_555 x 1 2 3 4 5 client 4\nmap -12\nstatics 9\n");

    // The new value is not a number, so the line is ignored and statics keeps its 9.
    RunPatchCommands("changepatchnumber statics many", dir.Path());
    EXPECT_EQ(dir.ReadText("verinfo"),
              "0 Win32_client_555 x 1 2 3 4 5 client 4\nmap -12\nstatics 9\n");
}

TEST(NumberList, ReadsEntriesAndStopsOnWhatIsNotANumber) {
    auto ok = ParseNumberList("a 1\n\tb  +2 c -3");
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->size(), 3u);
    EXPECT_EQ((*ok)[1].name, "b");
    EXPECT_EQ((*ok)[1].number, 2);
    EXPECT_EQ((*ok)[2].number, -3);

    // One bad entry refuses the whole list, even when good entries stand before it.
    EXPECT_FALSE(ParseNumberList("a 1 b word c 3")) << "a word where a number stands";
    EXPECT_FALSE(ParseNumberList("a 1 b")) << "an entry cut off";
    // The third of the five numbers in a skipped record is a word, so the record is checked
    // although its values are not kept.
    EXPECT_FALSE(ParseNumberList("0 w w 1 2 three 4 5 n 1"));
    // The number does not fit in 32 bits and is refused, not cut down.
    EXPECT_FALSE(ParseNumberList("a 99999999999"));

    // Reaching the cap is a success: reading stops after two entries and c is left out.
    auto capped = ParseNumberList("a 1 b 2 c 3", 2);
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->size(), 2u);

    // A name that is too long is shortened to the limit and its entry kept.
    auto longName = ParseNumberList(std::string(600, 'n') + " 1");
    ASSERT_TRUE(longName);
    EXPECT_EQ((*longName)[0].name.size(), kNumberListNameLength);
}

TEST(PatchStep, AStarterThatEndsByItselfIsNotEnded) {
    testkit::ManualClock clock(1000);
    FakeHost host(clock);
    host.starterRunning = true;
    // The wait polls until tick 4000, well inside its fifteen seconds, so it has no reason to end
    // the process.
    host.endsAt = 1000 + 3000;
    EXPECT_TRUE(WaitForStarterExit(host));
    EXPECT_EQ(host.endRequests, 0);
    EXPECT_EQ(clock.TickMs(), 1000u + 3000u);
}

TEST(PatchStep, AStarterStillRunningAfterFifteenTicksIsEnded) {
    testkit::ManualClock clock;
    FakeHost host(clock);
    host.starterRunning = true;
    EXPECT_TRUE(WaitForStarterExit(host));
    EXPECT_EQ(host.endRequests, 1);
    // Fifteen polls of one second pass before the first request.
    EXPECT_EQ(clock.TickMs(), 15000u);

    // The second host shares the clock, which now stands at 15000; that does no harm, since its
    // starter has no end time.
    FakeHost stubborn(clock);
    stubborn.starterRunning = true;
    stubborn.ignoresEnd = true;
    EXPECT_FALSE(WaitForStarterExit(stubborn));
    EXPECT_EQ(stubborn.endRequests, 2) << "asked to end, then killed";
}

TEST(PatchStep, TheStartersMarkerAddsFiveSeconds) {
    // The marker stays held throughout, so the five seconds are a fixed upper bound and the wait
    // still succeeds: 2000 ms for the process plus 5000 for the marker.
    testkit::ManualClock clock;
    FakeHost host(clock);
    host.markerHeld = true;
    EXPECT_TRUE(WaitForStarterExit(host));
    EXPECT_EQ(clock.TickMs(), 0u) << "no starter: no wait, and no marker wait either";

    host.starterRunning = true;
    host.endsAt = 2000;
    EXPECT_TRUE(WaitForStarterExit(host));
    EXPECT_EQ(clock.TickMs(), 2000u + 5000u);
}

TEST(PatchStep, TheCommandFileIsCarriedOutDeletedAndTheStarterTakesOver) {
    testkit::TempUserDirs user;
    testkit::RecordingMessageBoxSink boxes;
    testkit::ManualClock clock;
    FakeHost host(clock);
    testkit::TempDir dir;
    EXPECT_FALSE(PatchFileExists(dir.Path()));
    EXPECT_FALSE(ApplyPatchFile(dir.Path(), host));

    dir.WriteText("patpat.def", "");
    // False means that the client goes on starting. The empty file is deleted all the same, so the
    // next start does not find it again.
    EXPECT_FALSE(ApplyPatchFile(dir.Path(), host)) << "an empty file starts the client";
    EXPECT_FALSE(PatchFileExists(dir.Path()));

    dir.WriteText("target.mul", "old");
    dir.WriteText("source.mul", "new");
    dir.WriteText("patpat.def", "moveandreplacefile target.mul source.mul\r\n");
    ASSERT_TRUE(PatchFileExists(dir.Path()));
    // True means that the starter should take over, so the client must not go on starting.
    EXPECT_TRUE(ApplyPatchFile(dir.Path(), host));
    EXPECT_FALSE(PatchFileExists(dir.Path()));
    EXPECT_EQ(dir.ReadText("target.mul"), "new");
    EXPECT_EQ(host.started, std::vector<std::string>{"/opt/quillmoor/qmstarter"});
    ASSERT_EQ(boxes.Boxes().size(), 1u) << "the fake hand-over returned: that is reported";
    EXPECT_NE(boxes.Boxes()[0].text.find("could not be started"), std::string::npos);
}

TEST(PatchStep, AStarterThatCannotBeEndedIsAFatalErrorWithAText) {
    testkit::TempUserDirs user;
    testkit::ReportSink sink;
    testkit::ManualClock clock;
    FakeHost host(clock);
    host.starterRunning = true;
    host.ignoresEnd = true;
    testkit::TempDir dir;
    dir.WriteText("patpat.def", "changepatchnumber map 1\n");
    // ExitStatusOf runs the call and gives the status with which it ended the program.
    EXPECT_EQ(testkit::ReportSink::ExitStatusOf([&] { ApplyPatchFile(dir.Path(), host); }), 1);
    ASSERT_EQ(sink.Boxes().size(), 1u);
    EXPECT_NE(sink.Boxes()[0].text.find("qmstarter"), std::string::npos);
    // The command file is gone even after the failure, so the next start does not run into the
    // same error through it.
    EXPECT_FALSE(PatchFileExists(dir.Path()));
}

}  // namespace
