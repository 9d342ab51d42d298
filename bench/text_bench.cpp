// Drawing a paragraph of Unicode text: wrapped to 400 pixels, plain and bold italic underlined.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/data/file_manager.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "testkit/temp_dir.h"
#include "testkit/unifont_writer.h"

namespace {

std::u16string Paragraph() {
    std::u16string text;
    const std::u16string sentence =
        u"The ferry to Quillmoor leaves at dawn; bring coin, a lantern and patience. ";
    // The sentence is 75 units with its trailing space, so eight copies give exactly 600.
    while (text.size() < 600)
        text += sentence;
    return text;
}

// The font files live in a directory of their own for the whole run.
void LoadFonts() {
    // The static's initialiser runs once, so later calls reuse the loaded fonts; the directory
    // object is never deleted.
    static testkit::TempDir* dir = [] {
        auto* d = new testkit::TempDir;
        d->Write("unifont.mul", testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont()));
        std::string base = d->Path().string();
        // base must outlive Init's use of argv, which points into it.
        const char* argv[] = {"qm", "-r", base.c_str()};
        FileManager::Shutdown();
        FileManager::Init(3, argv);
        LoadUnicodeFonts();
        return d;
    }();
    (void)dir;
}

void BM_DrawWrappedParagraph(benchmark::State& state) {
    LoadFonts();
    // The conditional binds looser than |, so the styled case passes 0x01A8 and the plain one
    // 0x0100.
    SetTextStyle(state.range(0) ? 0x0080 | 0x0008 | 0x0020 | 0x0100 : 0x0100);
    std::vector<uint16_t> target(800 * 600, 0);
    const std::u16string text = Paragraph();
    const Rect clip{0, 0, 800, 600};
    for (auto _ : state) {
        UnicodeFont::DrawWrapped(target.data(), 400, 800, text, 10, 10, 0x7FFF, clip, false);
        // Makes the compiler treat the pixels as read, so the drawing can't be optimised away.
        benchmark::ClobberMemory();
    }
    RestoreTextStyle();
    // kIsRate divides by elapsed time: 600 units times the iterations becomes units per second.
    state.counters["units/s"] = benchmark::Counter(double(text.size()) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawWrappedParagraph)
    ->ArgName("styled")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
