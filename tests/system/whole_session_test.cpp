// One whole session of the real program against the test shard under a private X server: the
// world entered on the demo data, then each window kind opened in turn the way a player opens it,
// each step keeping its PNG (whole_session_<kind>.png) in the build folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/system/whole_session.h"
#include "tests/system/x_client.h"

namespace {

TEST(WholeSession, EachWindowKindOpensAsAPlayerOpensIt) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    game.WriteMacros(systemtest::WorldWindowMacros(), testkit::ActionForm::Narrow);
    ASSERT_TRUE(game.EnterWorld("whole_session_", error)) << error << game.Diagnostics();
    for (const systemtest::WindowStep& step : systemtest::WorldWindowSteps()) {
        ASSERT_TRUE(step.open(game, error)) << step.name << ": " << error << game.Diagnostics();
    }
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
