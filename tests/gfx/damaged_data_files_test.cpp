// Data files that are there but damaged: each names itself once, in the report log and on
// standard error, however often the program meets the damage.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/report/report.h"
#include "gfx/draw/art.h"
#include "gfx/text/ascii_font.h"
#include "testkit/art_writer.h"
#include "testkit/font_writer.h"
#include "testkit/report_sink.h"
#include "testkit/scoped_env.h"
#include "tests/app/data/data_dir_fixture.h"

namespace {

// Matches may overlap, since each search resumes one character after the last hit.
size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Only the first `fonts` slots are filled and the rest stay empty: FontSlots(2) gives fonts 0 and
// 1, so there is no font 3. The count must not exceed 25, as the loop does not check it.
std::array<std::optional<testkit::FontGlyphs>, 25> FontSlots(int fonts) {
    std::array<std::optional<testkit::FontGlyphs>, 25> slots;
    for (int i = 0; i < fonts; ++i)
        slots[i] = testkit::ReadableFont();
    return slots;
}

struct DamageCase {
    const char* name;
    // Writes the damaged file into the data directory and opens what reads it.
    std::function<void(testkit::FileManagerDataDir&)> damage;
    // What the program does at every frame that meets the damage.
    std::function<void()> meet;
    const char* told;       // the report's start, naming the file
    size_t fileErrorBoxes;  // "File Error" boxes: none where the program's own box shows
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages,
// so it must stay in the namespace of DamageCase.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedDataFiles : public DataDirTest, public ::testing::WithParamInterface<DamageCase> {};

std::vector<uint16_t> g_canvas(64 * 64);

// Each call asks for two pictures from the damaged file, a land tile and a static, so the single
// report must hold across pictures as well as frames.
void DrawArtOnce() {
    SetBlitTarget(g_canvas.data(), 64);
    DrawLandTileArt(2, 0, 0, {0, 0, 64, 64});
    BlitRunLengthArt(PixelOp::CopyPixels, GetArtPixels(0x4003), {0, 0, 64, 64}, 0, 0);
    SetBlitTarget(nullptr, 0);
}

// Draws with font 3, the one the font cases must leave unreadable or absent.
void DrawTextOnce() {
    DrawAsciiText(0, 0, 3, 0, "Hail", g_canvas.data(), 64, {0, 0, 64, 64});
}

const DamageCase kCases[] = {
    {"art_cut_short",
     [](testkit::FileManagerDataDir& d) {
         testkit::StaticArt tree{2, 1, {{{0, {0x1111, 0x2222}}}}};
         testkit::IndexedFiles files =
             testkit::IndexedFileWriter()
                 .Add(1, testkit::WriteLandArt([](int, int) { return uint16_t(0x0101); }))
                 .Add(2, testkit::WriteLandArt([](int, int) { return uint16_t(0x0202); }))
                 .Add(0x4003, testkit::WriteStaticArt(tree))
                 .Build();
         // A land tile is 1012 pixels of 2 bytes, 2024 in all, and the static adds only a few
         // bytes, so half the file still holds land 1 whole. The index keeps its full length and
         // points past the end.
         files.data.resize(files.data.size() / 2);  // land 2 and static 3 lie in the lost half
         d.Write("artidx.mul", files.index);
         d.Write("art.mul", files.data);
         OpenDataFiles();
         // Shows that the undamaged picture still reads. A failure here leaves only the lambda,
         // and the frames still run.
         ASSERT_FALSE(GetArtPixels(1).empty());
     },
     DrawArtOnce, "\"art.mul\" or \"artidx.mul\" is damaged", 1},
    {"fonts_cut_short",
     [](testkit::FileManagerDataDir& d) {
         auto bytes = testkit::WriteFonts(FontSlots(4));
         bytes.resize(bytes.size() / 2);
         d.Write("fonts.mul", bytes);
         LoadAsciiFonts();
     },
     DrawTextOnce, "\"fonts.mul\" is damaged: it ends early", 1},
    {"fonts_without_a_font_the_game_draws",
     [](testkit::FileManagerDataDir& d) {
         // This file is not cut, so the complaint can only be about the missing font.
         d.Write("fonts.mul", testkit::WriteFonts(FontSlots(2)));
         LoadAsciiFonts();
     },
     DrawTextOnce, "\"fonts.mul\" is damaged: it holds no font 3", 0},
};

}  // namespace

TEST_P(DamagedDataFiles, NameTheFileOnceInTheLogAndOnStandardError) {
    const DamageCase& c = GetParam();
    testkit::ReportSink reports;
    const std::filesystem::path log = dir.Path() / "report.log";
    testkit::ScopedEnv sink("QM_REPORT_LOG", log.c_str());
    // Closes a log that is already open, so that this case's reports go to the path just set.
    ShutdownReportLog();

    ::testing::internal::CaptureStderr();
    // Runs inside the capture because the damage may be reported on loading as well as on drawing.
    c.damage(dir);
    // With three frames, a report made at each meeting would be counted more than once.
    for (int frame = 0; frame < 3; ++frame)
        c.meet();
    const std::string err = ::testing::internal::GetCapturedStderr();
    FreeAsciiFonts();
    // The log is closed before it is read back, so that its contents are complete.
    ShutdownReportLog();
    std::ifstream in(log);
    const std::string logged(std::istreambuf_iterator<char>(in), {});

    EXPECT_EQ(Count(err, c.told), 1u) << err;
    EXPECT_EQ(Count(logged, std::string("error: ") + c.told), 1u) << logged;
    size_t fileErrors = 0;
    for (const auto& box : reports.Boxes())
        fileErrors += box.title == "File Error";
    EXPECT_EQ(fileErrors, c.fileErrorBoxes);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedDataFiles, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
