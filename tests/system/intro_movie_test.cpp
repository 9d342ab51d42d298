// The intro movie of a first start in the real program, whose movie module is loaded only when
// a movie is played: found beside the program, as the build and scripts/run place it, the movie
// plays and the main menu follows; a program without its module says so in the report log and
// goes on to the main menu as after a missing movie.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "testkit/movie_writer.h"
#include "testkit/temp_dir.h"
#include "tests/system/front_end_points.h"
#include "tests/system/game_session.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kFirstLaunch = "ClientFirstLaunch=on\r\n";
// The intro's 320 x 160 pictures shown doubled.
constexpr int kIntroPixels = 640 * 320;

int CountRedPixels(const testkit::RgbImage& shot) {
    int red = 0;
    for (size_t i = 0; i + 2 < shot.rgb.size(); i += 3)
        red += shot.rgb[i] > 150 && shot.rgb[i + 1] < 60 && shot.rgb[i + 2] < 60;
    return red;
}

class IntroMovie : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo()) {
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        }
        // Four seconds of plain red.
        testkit::TestMovieSpec spec;
        spec.frames = 60;
        spec.toneHz = 0;
        spec.colour = 0xC00000;
        const std::filesystem::path movie = movieDir_.Path() / "intro.avi";
        ASSERT_TRUE(testkit::MakeTestMovie(movie, spec)) << "ffmpeg could not make the movie";
        std::ifstream in(movie, std::ios::binary);
        session_.dataFiles = {{"music/intro.bik", {std::istreambuf_iterator<char>(in), {}}}};
    }

    testkit::TempDir movieDir_;
    systemtest::GameSession session_;
};

TEST_F(IntroMovie, PlaysOnTheFirstStartThenTheMainMenuFollows) {
    std::string error;
    ASSERT_TRUE(session_.Start(kFirstLaunch, error)) << error;
    ASSERT_TRUE(session_.WaitUntil(
        [&] { return CountRedPixels(session_.Shot()) >= kIntroPixels * 9 / 10; }, 40s))
        << session_.Diagnostics();
    session_.Keep("intro_movie");
    EXPECT_TRUE(session_.WaitForMainMenu()) << session_.Diagnostics();
    EXPECT_EQ(session_.ReportLog().find("cannot be played"), std::string::npos)
        << session_.ReportLog();
    EXPECT_EQ(session_.Close(), 0) << session_.ClientErrors();
}

// The movie libraries are not part of the start: the program maps them at the first movie, here
// the one the main menu's intro button plays.
TEST_F(IntroMovie, TheMovieLibrariesAreLoadedByTheFirstMovie) {
    std::string error;
    ASSERT_TRUE(session_.Start("", error)) << error;
    ASSERT_TRUE(session_.WaitForMainMenu()) << session_.Diagnostics();
    std::string maps = session_.ClientMaps();
    EXPECT_EQ(maps.find("libqmmovie.so"), std::string::npos);
    EXPECT_EQ(maps.find("libavcodec"), std::string::npos);
    session_.Click(systemtest::front::kIntroButton.x, systemtest::front::kIntroButton.y);
    ASSERT_TRUE(session_.WaitUntil(
        [&] { return CountRedPixels(session_.Shot()) >= kIntroPixels * 9 / 10; }, 20s))
        << session_.Diagnostics();
    maps = session_.ClientMaps();
    EXPECT_NE(maps.find("libqmmovie.so"), std::string::npos);
    EXPECT_NE(maps.find("libavcodec"), std::string::npos);
    EXPECT_TRUE(session_.WaitForMainMenu()) << session_.Diagnostics();
    EXPECT_EQ(session_.Close(), 0) << session_.ClientErrors();
}

TEST_F(IntroMovie, AProgramWithoutItsMovieModuleGoesStraightToTheMainMenu) {
    // The same program in a folder of its own, without the module beside it.
    testkit::TempDir bin;
    const std::filesystem::path program = bin.Path() / "qm";
    std::error_code failed;
    std::filesystem::create_hard_link(QM_PROGRAM, program, failed);
    if (failed) {
        std::filesystem::copy_file(QM_PROGRAM, program);
    }
    session_.program = program;
    std::string error;
    ASSERT_TRUE(session_.Start(kFirstLaunch, error)) << error;
    EXPECT_TRUE(session_.WaitForMainMenu()) << session_.Diagnostics();
    const testkit::RgbImage menu = session_.Keep("intro_movie_without_module");
    EXPECT_LT(CountRedPixels(menu), kIntroPixels / 10);
    const std::string log = session_.ReportLog();
    EXPECT_NE(log.find("Movies cannot be played: the movie module libqmmovie.so is not loaded ("),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("The movie \"intro.bik\" cannot be played (-2): it is skipped."),
              std::string::npos)
        << log;
    EXPECT_EQ(session_.Close(), 0) << session_.ClientErrors();
}

}  // namespace
