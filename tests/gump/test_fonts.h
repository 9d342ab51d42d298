// Unicode fonts with predictable metrics for the text tests of the gump suite. Fonts 0 and 1
// (and 3 to 6): every printable ASCII unit a 5-wide glyph advancing 6, '.' 1 pixel advancing 2,
// a 2x2 block (kBlock, advancing 3) for pixel checks and two CJK units 11 wide (advancing 12).
// Font 2 (the small one): every printable ASCII unit 2 wide, advancing 3. The space advances 3.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "gfx/text/unicode_font.h"
#include "testkit/temp_dir.h"
#include "testkit/unifont_writer.h"

inline constexpr char16_t kBlock = 0x2588;
inline constexpr char16_t kCjk1 = 0x6F22;
inline constexpr char16_t kCjk2 = 0x5B57;

// Writes the font files into the data directory; the caller loads them (LoadUnicodeFonts) once
// the file manager searches there, and sets the space width.
inline void WriteTestUnicodeFonts(const testkit::TempDir& dir) {
    auto font = testkit::ReadableUnicodeFont();
    font[u'.'] = testkit::GlyphFromRows({"#"}, 0, 10);
    font[kBlock] = testkit::GlyphFromRows({"##", "##"});
    font[kCjk1] = testkit::GlyphFromRows({"###########"}, 0, 4);
    font[kCjk2] = font[kCjk1];
    auto bytes = testkit::WriteUnicodeFont(font);
    for (const char* name : {"unifont.mul", "unifont1.mul", "unifont3.mul", "unifont4.mul",
                             "unifont5.mul", "unifont6.mul"}) {
        dir.Write(name, bytes);
    }
    std::map<char16_t, testkit::UnifontGlyph> small;
    for (char16_t u = 0x21; u < 0x7F; ++u) {
        small[u] = testkit::GlyphFromRows({"##", "##", "##", "##", "##"}, 0, 6);
    }
    dir.Write("unifont2.mul", testkit::WriteUnicodeFont(small));
}
