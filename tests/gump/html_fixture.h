// Unicode fonts with predictable metrics for the HTML and text tests. Fonts 0 and 1: every
// printable ASCII unit a 5-wide glyph advancing 6, '.' 1 pixel advancing 2, a 2x2 block (kBlock,
// advancing 3) for pixel checks and two CJK units 11 wide (advancing 12). Font 2 (the small
// one): every printable ASCII unit 2 wide, advancing 3. The space advances 3 in all. The
// visited-link list starts empty and is emptied again.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/unicode_font.h"
#include "gump/html_document.h"
#include "testkit/data_dir.h"
#include "testkit/temp_user_dirs.h"
#include "testkit/unifont_writer.h"

inline constexpr char16_t kBlock = 0x2588;
inline constexpr char16_t kCjk1 = 0x6F22;
inline constexpr char16_t kCjk2 = 0x5B57;

class HtmlFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto font = testkit::ReadableUnicodeFont();
        font[u'.'] = testkit::GlyphFromRows({"#"}, 0, 10);
        font[kBlock] = testkit::GlyphFromRows({"##", "##"});
        font[kCjk1] = testkit::GlyphFromRows({"###########"}, 0, 4);
        font[kCjk2] = font[kCjk1];
        auto bytes = testkit::WriteUnicodeFont(font);
        dir.Write("unifont.mul", bytes);
        dir.Write("unifont1.mul", bytes);
        std::map<char16_t, testkit::UnifontGlyph> small;
        for (char16_t u = 0x21; u < 0x7F; ++u) {
            small[u] = testkit::GlyphFromRows({"##", "##", "##", "##", "##"}, 0, 6);
        }
        dir.Write("unifont2.mul", testkit::WriteUnicodeFont(small));
        LoadUnicodeFonts();
        SetSpaceWidth(3);
        InitHtmlVisitedLinks();
    }

    void TearDown() override {
        UnloadUnicodeFonts();
        ShutdownHtmlVisitedLinks();
    }

    testkit::TempUserDirs userDirs;
    testkit::FileManagerDataDir dir;
};
