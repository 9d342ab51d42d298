/*
 * Registers small partner functions and checks which of them run, and in what order, for the
 * different ways a process can end. The partners append a letter to a shared log, so the log text
 * is the order of the calls. The list belongs to the whole process and the fixture empties it
 * around the tests.
 */
#include "app/report/exit_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/report/report.h"
#include "testkit/report_sink.h"
#include "testkit/temp_user_dirs.h"

namespace {

std::string g_log;

void PartnerA() {
    g_log += "A";
}
void PartnerB() {
    g_log += "B";
}
void PartnerC() {
    g_log += "C";
}
// Ends the process from inside a running exit list, so the list is entered a second time before
// the first run is finished.
void FatalPartner() {
    g_log += "F";
    ReportFatal("partner failed");
}

// Module state made on first use, as the subsystems keep theirs; its destructor marks it dead.
struct ModuleState {
    bool alive = true;
    ~ModuleState() { alive = false; }
};

// The static is built on the first call. At exit C++ undoes static construction and atexit
// registration in reverse order, so the moment of this call decides when the state dies.
ModuleState& LateModuleState() {
    static ModuleState state;
    return state;
}

// Writes to stderr because EXPECT_EXIT matches its pattern against the child's stderr.
void PartnerUsingLateState() {
    std::fputs(LateModuleState().alive ? "state alive\n" : "state destroyed\n", stderr);
}

class ExitListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearExitList();
        g_log.clear();
    }
    void TearDown() override { ClearExitList(); }
};

// A library that calls std::exit (Xlib when its display goes) still runs the list, and the
// partners find the module state they shut down, even state first made after the first partner.
TEST_F(ExitListTest, StdExitRunsThePartnersBeforeTheirStateIsDestroyed) {
    // Runs in a child process. The state is made after the first registration, so an exit hook set
    // only by that one would run after the state's destructor. The later registration must bring
    // the list ahead of it.
    EXPECT_EXIT(
        {
            RegisterExitPartner("A", PartnerA);
            LateModuleState();
            RegisterExitPartner("late", PartnerUsingLateState);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "state alive");
}

TEST_F(ExitListTest, RunsEachPartnerOnceLastRegisteredFirst) {
    RegisterExitPartner("A", PartnerA);
    RegisterExitPartner("B", PartnerB);
    RegisterExitPartner("C", PartnerC);
    ASSERT_EQ(GetExitListSize(), 3u);
    // Position 0 is the next partner to run, which is the one registered last.
    EXPECT_STREQ(GetExitPartnerName(0), "C");
    EXPECT_STREQ(GetExitPartnerName(2), "A");
    EXPECT_EQ(GetExitPartnerName(3), nullptr);
    RunExitList();
    // The first run emptied the list, so this one adds nothing to the log.
    RunExitList();
    EXPECT_EQ(g_log, "CBA");
    EXPECT_EQ(GetExitListSize(), 0u);
}

TEST_F(ExitListTest, AFatalReportRunsOnlyThePartnersRegisteredSoFar) {
    testkit::TempUserDirs dirs;
    testkit::ReportSink sink;
    RegisterExitPartner("A", PartnerA);
    RegisterExitPartner("B", PartnerB);
    // ExitStatusOf turns the end of the process into a returned status, so the test goes on and
    // can read the log.
    EXPECT_EQ(testkit::ReportSink::ExitStatusOf([] { ReportFatal("cannot open %s", "map0.mul"); }),
              1);
    EXPECT_EQ(g_log, "BA");
}

TEST_F(ExitListTest, APartnerThatFailsLetsTheOthersRunOnce) {
    testkit::TempUserDirs dirs;
    testkit::ReportSink sink;
    RegisterExitPartner("A", PartnerA);
    // C runs, then F fails and starts the list again, which must continue with A. A partner still
    // listed while it runs would be called again here, and F would never finish.
    RegisterExitPartner("F", FatalPartner);
    RegisterExitPartner("C", PartnerC);
    EXPECT_EQ(testkit::ReportSink::ExitStatusOf(RunExitList), 1);
    EXPECT_EQ(g_log, "CFA");
    EXPECT_EQ(GetExitListSize(), 0u);
}

TEST_F(ExitListTest, EndingAtOnceRunsNoPartner) {
    testkit::TempUserDirs dirs;
    testkit::ReportSink sink;
    RegisterExitPartner("A", PartnerA);
    EXPECT_EQ(testkit::ReportSink::ExitStatusOf([] { ExitProcessAtOnce(1); }), 1);
    // The partner is registered but must not have run: this way out skips the list.
    EXPECT_EQ(g_log, "");
}

}  // namespace
