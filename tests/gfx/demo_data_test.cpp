// The demo data set has what the client's first screens draw with.
#include <gtest/gtest.h>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "gfx/draw/gump_art.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_font.h"
#include "testkit/data_dir_writer.h"
#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"

TEST(DemoData, HoldsReadableFontsAndScreenArt) {
    testkit::TempUserDirs userDirs;
    testkit::TempDir dir;
    testkit::WriteDemoDataDirectory(dir.Path());
    FileManager::Shutdown();
    std::string base = dir.Path().string();
    const char* argv[] = {"qm", "-r", base.c_str()};
    FileManager::Init(3, argv);
    OpenDataFiles();

    LoadAsciiFonts();
    for (int font = 0; font < kAsciiFontCount; ++font) {
        EXPECT_EQ(GetAsciiCharWidth(font, 'A'), 6) << font;
        EXPECT_EQ(GetAsciiCharWidth(font, ' '), 4) << font;
    }
    for (int font = 0; font < kUnicodeFontCount; ++font) {
        SelectFont(font);
        EXPECT_EQ(GetCurrentFont(), font);
        EXPECT_EQ(UnicodeFont::CharWidth(u'A'), 6) << font;
    }
    for (const auto& g : testkit::kDemoScreenGumps) {
        int32_t w = 0, h = 0;
        GetGumpSize(g.id, w, h);
        EXPECT_EQ(w * 10000 + h, g.width * 10000 + g.height) << g.id;
    }
    // 'A' has ink in its top row's middle column and none in its top-left corner.
    std::vector<uint16_t> pixels(16 * 16, 0);
    DrawAsciiText(0, 0, 0, 0, "A", pixels.data(), 16, {0, 0, 16, 16});
    EXPECT_NE(pixels[2], 0);
    EXPECT_EQ(pixels[0], 0);

    UnloadUnicodeFonts();
    FreeAsciiFonts();
    CloseDataFiles();
    FileManager::Shutdown();
}
