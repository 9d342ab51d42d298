// Settings that cannot be saved are told to the user once a run, on standard error and in the
// report log, instead of being lost in silence.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/report/report.h"
#include "app/settings/config_file.h"
#include "platform/user_dirs.h"
#include "testkit/report_sink.h"
#include "testkit/scoped_env.h"
#include "tests/app/settings/settings_fixture.h"

namespace {

size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

using SettingsSave = SettingsTest;

TEST_F(SettingsSave, ASettingThatCannotBeSavedIsToldOnce) {
    testkit::ReportSink reports;
    const std::filesystem::path log = data.Path() / "report.log";
    testkit::ScopedEnv sink("QM_REPORT_LOG", log.c_str());
    ShutdownReportLog();
    // A folder where the settings file goes: no file can be renamed over it, not even by root.
    const std::filesystem::path target = platform::UserConfigDir() / "qm.cfg";
    std::filesystem::create_directories(target);

    ::testing::internal::CaptureStderr();
    SetConfigValue(ConfigKind::ChatFontNumber, "3", true);
    SetConfigValue(ConfigKind::BarkFontNumber, "2", true);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ShutdownReportLog();

    std::ifstream in(log);
    const std::string logged(std::istreambuf_iterator<char>(in), {});
    for (const std::string& told : {err, logged}) {
        EXPECT_EQ(CountOf(told, "The settings cannot be saved to '" + target.string() + "'"), 1u)
            << told;
    }
    EXPECT_NE(err.find("XDG_CONFIG_HOME"), std::string::npos) << err;
}

}  // namespace
