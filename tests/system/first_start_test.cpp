// What a new user meets when the real program cannot start: without a display, or without its
// data files, it ends at once with status 1 and says on standard error (and in the report log)
// what is wrong and how to mend it; `qm --help` prints the usage and `qm --version` the version.
// None of these needs an X server: the display is taken away from each run.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"
#include "tests/system/child_process.h"
#include "tests/system/demo_data.h"

namespace {

using namespace std::chrono_literals;

// One qm-mkdata set for every case; made on first use.
const std::filesystem::path& DemoData() {
    static std::unique_ptr<testkit::TempDir> dir;
    static std::filesystem::path data;
    if (!dir) {
        dir = std::make_unique<testkit::TempDir>();
        data = dir->Path() / "data";
        EXPECT_EQ(systemtest::WriteDemoData(data), "");
    }
    return data;
}

// Words in a case's arguments and expectations that stand for the run's own folders.
constexpr std::string_view kDemo = "<demo>";
constexpr std::string_view kEmpty = "<empty>";

struct StartCase {
    const char* name;
    std::vector<std::string> args;
    const char* display;  // DISPLAY for the run; null: unset
    const char* videoDriver;
    int status;
    std::vector<std::string> onStderr;  // every one of them, in the order given
    const char* onStdout;
    const char* logged;  // in the report log, or null
};

class FirstStart : public ::testing::TestWithParam<StartCase> {};

std::string Fill(std::string text, const std::string& demo, const std::string& empty) {
    for (auto [word, value] : {std::pair{kDemo, demo}, std::pair{kEmpty, empty}}) {
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word))
            text.replace(at, word.size(), value);
    }
    return text;
}

TEST_P(FirstStart, EndsWithAClearWordOnStandardError) {
    const StartCase& c = GetParam();
    testkit::TempUserDirs user;
    testkit::TempDir run;
    const std::filesystem::path empty = run.Path() / "empty";
    std::filesystem::create_directories(empty);
    bool needsDemo = false;
    for (const std::string& a : c.args)
        needsDemo = needsDemo || a.find(kDemo) != std::string::npos;
    const std::string demo = needsDemo ? DemoData().string() : "";
    std::vector<std::string> argv = {QM_PROGRAM};
    for (const std::string& a : c.args)
        argv.push_back(Fill(a, demo, empty.string()));
    const std::filesystem::path log = run.Path() / "report.log";
    const auto value = [](const char* v) {
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    systemtest::ChildProcess qm(argv,
                                {{"DISPLAY", value(c.display)},
                                 {"WAYLAND_DISPLAY", std::nullopt},
                                 {"SDL_VIDEODRIVER", value(c.videoDriver)},
                                 {"SDL_AUDIODRIVER", "dummy"},
                                 {"QM_REPORT_LOG", log.string()}},
                                run.Path());
    ASSERT_TRUE(qm.Started());
    ASSERT_EQ(qm.Wait(60s), c.status) << qm.Errors();

    const std::string err = qm.Errors();
    size_t from = 0;
    for (const std::string& part : c.onStderr) {
        const size_t at = err.find(Fill(part, demo, empty.string()), from);
        ASSERT_NE(at, std::string::npos) << "\"" << part << "\" in:\n" << err;
        from = at;
    }
    if (c.onStdout) {
        EXPECT_NE(qm.Output().find(c.onStdout), std::string::npos) << qm.Output();
    }
    if (c.logged) {
        std::ifstream in(log);
        const std::string logged(std::istreambuf_iterator<char>(in), {});
        EXPECT_NE(logged.find(Fill(c.logged, demo, empty.string())), std::string::npos) << logged;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FirstStart,
    ::testing::Values(
        StartCase{"NoDisplay",
                  {"-r", "<demo>"},
                  nullptr,
                  nullptr,
                  1,
                  {"The game window cannot be opened: no display is available",
                   "DISPLAY is not set", "set DISPLAY"},
                  nullptr,
                  nullptr},
        StartCase{"DisplayThatDoesNotAnswer",
                  {"-r", "<demo>"},
                  ":9999",
                  nullptr,
                  1,
                  {"no display is available", "DISPLAY :9999 does not answer"},
                  nullptr,
                  nullptr},
        StartCase{"MissingDataDirectory",
                  {"-r", "/nonexistent/qm-data"},
                  nullptr,
                  "dummy",
                  1,
                  {"The data directory '/nonexistent/qm-data/' (given with -r) does not exist",
                   "-r DIR", "Cannot open 'fonts.mul'."},
                  nullptr,
                  "'/nonexistent/qm-data/' (given with -r) does not exist"},
        StartCase{"EmptyDataDirectory",
                  {"-r", "<empty>"},
                  nullptr,
                  "dummy",
                  1,
                  {"'fonts.mul' is not in the data directory '<empty>/'", "-r DIR",
                   "Cannot open 'fonts.mul'."},
                  nullptr,
                  "'fonts.mul' is not in the data directory '<empty>/'"},
        // No space after -r: the path is taken whole, its first character included.
        StartCase{"PathGluedToTheOption",
                  {"-r<empty>"},
                  nullptr,
                  "dummy",
                  1,
                  {"'fonts.mul' is not in the data directory '<empty>/'"},
                  nullptr,
                  nullptr},
        StartCase{"Help", {"--help"}, nullptr, "dummy", 0, {}, "Usage: qm [-r DIR]", nullptr},
        StartCase{"Version", {"--version"}, nullptr, "dummy", 0, {}, "qm 5.0.3\n", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
