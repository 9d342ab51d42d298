// Art and gump art reached by id through the mapped data files.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/report/report.h"
#include "gfx/draw/art.h"
#include "gfx/draw/gump_art.h"
#include "testkit/art_writer.h"
#include "testkit/byte_writer.h"
#include "testkit/gump_art_writer.h"
#include "testkit/report_sink.h"
#include "testkit/scoped_env.h"
#include "tests/app/data/data_dir_fixture.h"

namespace {

// Writes one small art pair and one gump pair before each test. Records exist for land 0 and 7,
// static 3 (index 0x4000 + 3) and gump 9, and the tests rely on neighbours such as land 8 and gump
// 10 being absent.
class ArtFilesTest : public DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        testkit::IndexedFileWriter art;
        art.Add(0, testkit::WriteLandArt([](int, int) { return uint16_t(0x0101); }));
        art.Add(7, testkit::WriteLandArt([](int, int) { return uint16_t(0x0707); }));
        testkit::StaticArt tree{2, 1, {{{0, {0x1111, 0x2222}}}}};
        art.Add(0x4000 + 3, testkit::WriteStaticArt(tree));
        WritePair("artidx.mul", "art.mul", art.Build());
        testkit::GumpArt gump{3, 2, {{{0x7C00, 3}}, {{0x001F, 3}}}};
        WritePair("gumpidx.mul", "gumpart.mul",
                  testkit::IndexedFileWriter()
                      .Add(9, testkit::WriteGumpArt(gump), int32_t(testkit::GumpArtExtra(3, 2)))
                      .Build());
        OpenDataFiles();
    }
};

}  // namespace

TEST_F(ArtFilesTest, ArtIdsReachLandAndStaticRecords) {
    // The size is in bytes: 22 rows growing from 2 to 44 pixels and 22 shrinking back make 1012
    // pixels of two bytes.
    EXPECT_EQ(GetArtPixels(7).size(), 2024u);
    EXPECT_EQ(GetArtPixelAt(GetArtPixels(0x4003), 1, 0), 0x2222);
    EXPECT_TRUE(GetArtPixels(0x4004).empty());
    EXPECT_EQ(GetArtPixelsOrDefault(0x8007).data(), GetArtPixels(7).data());  // bit 15 ignored
    EXPECT_EQ(GetArtPixelsOrDefault(8).data(), GetArtPixels(0).data());       // absent: art 0

    std::vector<uint16_t> target(64 * 64, 0);
    SetBlitTarget(target.data(), 64);
    DrawLandTileArt(8, 0, 0, {0, 0, 64, 64});
    // The diamond's top row is two pixels starting at column 21; land 8 is absent, so land 0
    // supplies them.
    EXPECT_EQ(target[21], 0x0101);
    // The target is global, so it is cleared before the vector goes away.
    SetBlitTarget(nullptr, 0);
}

TEST_F(ArtFilesTest, GumpsByIdMeasureDrawAndHit) {
    int32_t w = -1, h = -1;
    GetGumpSize(9, w, h);
    EXPECT_EQ(w * 10 + h, 32);
    GetGumpSize(10, w, h);
    EXPECT_EQ(w + h, 0);
    std::vector<uint16_t> pixels(16, 0);
    DrawGump(PixelOp::CopyPixels, 9u, 1, 1, {pixels.data(), 4, 4});
    // Drawn at (1, 1) into rows of 4, gump pixel (0, 0) lands at 1 * 4 + 1 = 5.
    EXPECT_EQ(pixels[5], 0x7C00);
    EXPECT_EQ(pixels[4 * 2 + 3], 0x001F);
    EXPECT_EQ(GumpPixelHit(9u, 2, 1), 0x001F);
    std::fill(pixels.begin(), pixels.end(), 0);
    DrawGumpRotated(PixelOp::CopyPixels, 9u, {0, 0, 4, 4}, 0, 0, {pixels.data(), 4, 4}, 2);
    // With a last argument of 2 the top-left pixel comes from the gump's second row and carries
    // bit 15, giving 0x801F.
    EXPECT_EQ(pixels[0], 0x001F | 0x8000);
    std::fill(pixels.begin(), pixels.end(), 0);
    DrawGumpRotated(PixelOp::CopyPixels, 0u, {0, 0, 4, 4}, 0, 0, {pixels.data(), 4, 4}, 0);
    EXPECT_EQ(pixels[0], 0);
}

TEST_F(ArtFilesTest, ServerArtRecordsAreWrittenOnlyWithinWhatWasSent) {
    testkit::StaticArt bush{1, 1, {{{0, {0x3333}}}}};
    auto record = testkit::WriteStaticArt(bush);
    // The header word says how long the rows are: 4 bytes of run, 2 of pixel, 4 of terminator.
    testkit::ByteWriter patch;
    patch.U32LE(10).Bytes(std::span(record).subspan(4));
    auto block = patch.Take();
    // The block is 8 bytes of header word, width and height, 2 for one row table entry, then the
    // 10 of row data.
    ASSERT_EQ(block.size(), 10u + 2 + 8);

    EXPECT_FALSE(ApplyServerArtRecord(block, 0x10000, 0, 0));
    // At 19 bytes the 10 announced in the header no longer fit, so the block is refused whole and
    // the id stays empty.
    auto shortBlock = std::span(block).first(block.size() - 1);
    EXPECT_FALSE(ApplyServerArtRecord(shortBlock, 0x4005, int32_t(shortBlock.size()), 0));
    EXPECT_TRUE(GetArtPixels(0x4005).empty());
    EXPECT_FALSE(ApplyServerArtRecord(std::vector<uint8_t>(2047), 7, 2047, 0));  // land: 2048

    EXPECT_TRUE(ApplyServerArtRecord(block, 0x4005, int32_t(block.size()), 0));
    EXPECT_EQ(GetArtPixelAt(GetArtPixels(0x4005), 0, 0), 0x3333);
    // An empty block with length -1 counts as success and takes the record away again.
    EXPECT_TRUE(ApplyServerArtRecord({}, 0x4005, -1, 0));
    EXPECT_TRUE(GetArtPixels(0x4005).empty());
}

// Half a gumpart.mul, or an index of random bytes: entries that point past the art file are
// damage, told once in the report log and in a "File Error" box; ids without a record are not.
TEST_F(DataDirTest, GumpArtPastTheEndOfItsFileIsToldOnce) {
    testkit::ReportSink reports;
    const std::filesystem::path log = dir.Path() / "report.log";
    testkit::ScopedEnv sink("QM_REPORT_LOG", log.c_str());
    // Closing the log after the variable is set makes the next report open this test's file.
    ShutdownReportLog();
    testkit::GumpArt gump{3, 2, {{{0x7C00, 3}}, {{0x001F, 3}}}};
    const int32_t extra = int32_t(testkit::GumpArtExtra(3, 2));
    testkit::IndexedFiles files = testkit::IndexedFileWriter()
                                      .Add(1, testkit::WriteGumpArt(gump), extra)
                                      .Add(2, testkit::WriteGumpArt(gump), extra)
                                      .Build();
    // Both records hold the same gump, so halving the data keeps art 1 whole, while the untouched
    // index still points at art 2.
    files.data.resize(files.data.size() / 2);  // art 2 lies in the half that is gone
    WritePair("gumpidx.mul", "gumpart.mul", files);
    OpenDataFiles();

    int32_t w = -1, h = -1;
    GetGumpSize(1, w, h);
    EXPECT_EQ(w * 10 + h, 32);
    GetGumpSize(3, w, h);  // no record: nothing to tell
    EXPECT_TRUE(reports.Boxes().empty());
    std::vector<uint16_t> pixels(16, 0);
    // The entry stays damaged on each frame, but only the first draw may raise a box.
    for (int frame = 0; frame < 3; ++frame)
        DrawGump(PixelOp::CopyPixels, 2u, 0, 0, {pixels.data(), 4, 4});
    EXPECT_EQ(pixels[0], 0);
    ASSERT_EQ(reports.Boxes().size(), 1u);
    EXPECT_EQ(reports.Boxes()[0].title, "File Error");
    // Closed first, so that the report has reached the file before it is read.
    ShutdownReportLog();
    std::ifstream in(log);
    const std::string logged(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(logged.find("error: \"gumpart.mul\" or \"gumpidx.mul\" is damaged"),
              std::string::npos)
        << logged;
}
