// One key typed at the start of a full 100-page book: the wrap carries a word from every line
// to the next, through every page, to the end of the book. A key must never cost a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "app/data/file_manager.h"
#include "gfx/text/unicode_font.h"
#include "testkit/temp_dir.h"
#include "testkit/unifont_writer.h"
#include "windows/character/books/book_editor.h"
#include "windows/character/books/book_font_metrics.h"

namespace {

constexpr uint16_t kPages = 100;
constexpr int32_t kLinesPerPage = 8;

void FillBook(BookPages& pages, const BookTextMetrics& metrics) {
    // Each line filled to the last pixel the wrap width allows, so one more character anywhere
    // pushes a word on.
    std::u16string line;
    while (metrics.WidthOfPrefix(static_cast<int32_t>(line.size()) + 5, line + u"word ") <=
           kBookWrapWidth) {
        line += u"word ";
    }
    while (metrics.WidthOfPrefix(static_cast<int32_t>(line.size()) + 1, line + u"a") <=
           kBookWrapWidth) {
        line += u"a";
    }
    for (uint16_t p = 1; p <= kPages; ++p) {
        BookPage& page = pages.At(p);
        page.lineCount = kLinesPerPage;
        for (int32_t i = 0; i < kLinesPerPage; ++i) {
            page.lines[static_cast<size_t>(i)] = line;
        }
    }
}

void BM_BookKeyAtTheStart(benchmark::State& state) {
    testkit::TempDir dir;
    dir.Write("unifont.mul", testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont()));
    dir.Write("unifont1.mul", testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont()));
    const std::string base = dir.Path().string();
    const char* argv[] = {"qm", "-r", base.c_str()};
    FileManager::Shutdown();
    FileManager::Init(3, argv);
    LoadUnicodeFonts();

    const BookFontMetrics metrics;
    BookPages full(kPages);
    FillBook(full, metrics);
    BookPages pages = full;
    BookEditor editor(pages, kLinesPerPage, metrics);
    for (auto _ : state) {
        state.PauseTiming();
        pages = full;
        state.ResumeTiming();
        editor.caret = {1, 0, 0};
        editor.OnKey(u'x');
        if (!pages.At(kPages).changed) {
            state.SkipWithError("the wrap did not reach the last page");
            break;
        }
    }
    UnloadUnicodeFonts();
    FileManager::Shutdown();
}
BENCHMARK(BM_BookKeyAtTheStart)->Unit(benchmark::kMicrosecond);

}  // namespace
