// Rich text and server gumps: a 2000-run HTML page laid out and drawn into a 640x480 buffer
// (and parsed, and measured), and a 200-element generic gump built from its 0xDD packet, drawn
// and closed. Fonts and arts are the readable test ones, written to a temporary data directory
// by each benchmark and removed when it ends.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/scene_checks.h"
#include "gfx/text/unicode_font.h"
#include "gump/core/gump_system.h"
#include "gump/generic/generic_gump.h"
#include "gump/html/html_document.h"
#include "net/handlers/generic_gump_packets.h"
#include "testkit/gump_harness.h"
#include "testkit/gump_packet_writer.h"
#include "testkit/unifont_writer.h"

namespace {

// Fonts and arts of the test data, set up by each benchmark and undone when it ends.
struct RichTextScene {
    testkit::GumpHarness harness;

    RichTextScene() {
        for (uint32_t art : {100u, 101u, 208u, 209u, 210u, 211u}) {
            harness.AddSolidGumpArt(art, 16, 16, 0x4210);
        }
        for (uint32_t part = 0; part < 9; ++part) {
            harness.AddSolidGumpArt(9200 + part, 8, 8, static_cast<uint16_t>(0x2100 + part));
        }
        const auto font = testkit::WriteUnicodeFont(testkit::ReadableUnicodeFont());
        harness.DataDir().Write("unifont.mul", font);
        harness.DataDir().Write("unifont1.mul", font);
        harness.DataDir().Write("unifont2.mul", font);
        harness.OpenData();
        LoadUnicodeFonts();
        SetSpaceWidth(3);
    }
    ~RichTextScene() { UnloadUnicodeFonts(); }
    RichTextScene(const RichTextScene&) = delete;
    RichTextScene& operator=(const RichTextScene&) = delete;
};

// 1000 pieces of plain and styled text, two runs each.
std::u16string LongPage() {
    std::u16string page;
    const char16_t* tags[] = {u"B", u"I", u"U", u"SMALL", u"BIG"};
    for (int i = 0; i < 1000; ++i) {
        const std::u16string tag = tags[i % 5];
        page += u"plain words here <" + tag + u">styled text " + std::u16string(1, u'a' + i % 26) +
                u"</" + tag + u">";
        if (i % 40 == 39) {
            page += u"<BR>";
        }
    }
    return page;
}

void BM_HtmlParse(benchmark::State& state) {
    RichTextScene scene;
    const std::u16string page = LongPage();
    for (auto _ : state) {
        CHtmlDocument d(page, 0, 0x7FFF);
        benchmark::DoNotOptimize(d.runs.size());
    }
}
BENCHMARK(BM_HtmlParse);

void BM_HtmlLayoutAndDraw(benchmark::State& state) {
    RichTextScene scene;
    CHtmlDocument d(LongPage(), 0, 0x7FFF);
    std::vector<uint16_t> pixels(640 * 480);
    d.Render(pixels.data(), 640, 480, nullptr, 0, -1, -1, true);
    // The background and the glyphs of the five styles at least.
    if (!bench::RequireColours(state, pixels, 2, "the HTML page")) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.Render(pixels.data(), 640, 480, nullptr, 0, -1, -1, true));
    }
    state.counters["runs"] = static_cast<double>(d.runs.size());
}
BENCHMARK(BM_HtmlLayoutAndDraw)->Unit(benchmark::kMicrosecond);

void BM_HtmlMeasure(benchmark::State& state) {
    RichTextScene scene;
    CHtmlDocument d(LongPage(), 0, 0x7FFF);
    for (auto _ : state) {
        int32_t w, h;
        d.Measure(640, w, h);
        benchmark::DoNotOptimize(h);
    }
}
BENCHMARK(BM_HtmlMeasure)->Unit(benchmark::kMicrosecond);

// A dialog of 200 elements over two pages: a frame, buttons, switches, texts and entries.
std::vector<uint8_t> DialogPacket() {
    testkit::GumpPacketSpec spec;
    spec.serial = 0x40000001;
    spec.gumpId = 0x777;
    spec.layout = "{resizepic 0 0 9200 600 500}";
    for (int i = 0; i < 199; ++i) {
        const int page = 1 + i / 100, x = 10 + (i % 10) * 58, y = 10 + ((i / 10) % 10) * 48;
        if (i % 100 == 0) {
            spec.layout += "{page " + std::to_string(page) + "}";
        }
        const std::string at = std::to_string(x) + " " + std::to_string(y) + " ";
        switch (i % 5) {
            case 0:
                spec.layout += "{button " + at + "100 101 1 0 " + std::to_string(i) + "}";
                break;
            case 1:
                spec.layout += "{checkbox " + at + "210 211 0 " + std::to_string(i) + "}";
                break;
            case 2:
                spec.layout += "{radio " + at + "208 209 0 " + std::to_string(i) + "}";
                break;
            case 3:
                spec.layout += "{text " + at + "33 " + std::to_string(i % 20) + "}";
                break;
            default:
                spec.layout += "{textentry " + at + "50 18 33 " + std::to_string(i) + " " +
                               std::to_string(i % 20) + "}";
                break;
        }
    }
    for (int i = 0; i < 20; ++i) {
        spec.lines.push_back(u"line " + std::u16string(1, u'A' + i));
    }
    return testkit::WriteCompressedGumpPacket(spec);
}

void BM_GenericGumpFromPacket(benchmark::State& state) {
    RichTextScene scene;
    const std::vector<uint8_t> packet = DialogPacket();
    // One dialog shown first: its frame, buttons, switches and texts must come out of the art.
    HandleCompressedGumpPacket(packet);
    scene.harness.Frame();
    delete GetTopLevelGumps();
    if (!bench::RequireColours(state, scene.harness.display.picture, 8, "the dialog")) {
        return;
    }
    for (auto _ : state) {
        HandleCompressedGumpPacket(packet);
        CGump* gump = GetTopLevelGumps();
        benchmark::DoNotOptimize(gump);
        delete gump;
    }
}
BENCHMARK(BM_GenericGumpFromPacket)->Unit(benchmark::kMicrosecond);

}  // namespace
