// A data directory holding the Unicode font files of a test, the file manager started on it,
// and the text state put back afterwards. Font 0 has '!' (1x10), 'a' (x offset 1, 6 wide, 3
// high), 'W' (16 wide), '.', '^', 'b', 'c', 'd', 'z' (3x3 blocks); fonts 1 and 2 are copies;
// font 3 has 'T' 7 high; font 4 is damaged; font 5 is missing; font 6 is shorter than its table.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/file_manager.h"
#include "gfx/draw/hues.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "testkit/byte_writer.h"
#include "testkit/temp_dir.h"
#include "testkit/temp_user_dirs.h"
#include "testkit/unifont_writer.h"

class UnicodeFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        using testkit::GlyphFromRows;
        std::map<char16_t, testkit::UnifontGlyph> font;
        font[u'!'] = GlyphFromRows(std::vector<std::string>(10, "#"));
        font[u'a'] = GlyphFromRows({"######", "#....#", "######"}, 1, 0);
        font[u'W'] = GlyphFromRows({"################"});
        font[u'.'] = GlyphFromRows({"#"}, 0, 2);
        for (char16_t u : std::u16string(u"^bcdzMn"))
            font[u] = GlyphFromRows({"###", "###", "###"});
        auto main = testkit::WriteUnicodeFont(font);
        dir.Write("unifont.mul", main);
        dir.Write("unifont1.mul", main);
        dir.Write("unifont2.mul", main);
        dir.Write("unifont3.mul", testkit::WriteUnicodeFont(
                                      {{u'T', GlyphFromRows(std::vector<std::string>(7, "#"))}}));
        dir.Write("unifont4.mul", DamagedFont());
        dir.Write("unifont6.mul", std::vector<uint8_t>(1000, 0));
        FileManager::Shutdown();
        std::string base = dir.Path().string();
        const char* argv[] = {"qm", "-r", base.c_str()};
        FileManager::Init(3, argv);
        ResetHues();
        canvas.assign(kW * kH, 0);
    }

    void TearDown() override {
        UnloadUnicodeFonts();
        SetTextColourEscapes(false);
        ResetHues();
        FileManager::Shutdown();
    }

    // 'x': offset past the end; 'y': negative width; 'h': rows past the end.
    static std::vector<uint8_t> DamagedFont() {
        auto bytes = testkit::WriteUnicodeFont(
            {{u'h', testkit::GlyphFromRows({"#"})}, {u'y', testkit::GlyphFromRows({"#"})}});
        testkit::ByteWriter w;
        w.Bytes(bytes);
        w.PatchU32LE(size_t{u'x'} * 4, 0x7FFFFFF0);
        size_t hAt = 65536 * 4;         // 'h' was written first
        w.PatchU16LE(hAt + 2, 0x7F01);  // width 1, height 127
        size_t yAt = hAt + 5;
        w.PatchU16LE(yAt + 2, 0x01FF);  // width -1, height 1
        return w.Take();
    }

    // Rows of the canvas: '#' where the pixel is `colour`, 'o' for any other ink.
    std::vector<std::string> Rows(int top, int count, int width, uint16_t colour = 0x7FFF) const {
        std::vector<std::string> rows;
        for (int y = top; y < top + count; ++y) {
            std::string row;
            for (int x = 0; x < width; ++x) {
                uint16_t p = canvas[y * kW + x];
                row += p == colour ? '#' : p ? 'o' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }
    void Clear() { std::fill(canvas.begin(), canvas.end(), 0); }

    static constexpr int kW = 64, kH = 32;
    const Rect all{0, 0, kW, kH};
    std::vector<uint16_t> canvas;
    testkit::TempUserDirs userDirs;
    testkit::TempDir dir;
};
