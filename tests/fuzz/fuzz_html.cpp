// Outside HTML through the whole document: parse, measure, render with a caret and a selection,
// follow links and ask the editing geometry, over a font of solid glyphs (ASCII and a few CJK
// units) written to a temporary data directory once.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/data/file_manager.h"
#include "gfx/text/unicode_font.h"
#include "gump/html/html_document.h"

namespace {

std::vector<uint8_t> SolidFont(int width) {
    std::vector<uint8_t> bytes(65536 * 4, 0);
    auto add = [&](char16_t unit, int w, int h) {
        uint32_t offset = static_cast<uint32_t>(bytes.size());
        std::memcpy(bytes.data() + size_t{unit} * 4, &offset, 4);
        bytes.insert(bytes.end(), {0, 3, static_cast<uint8_t>(w), static_cast<uint8_t>(h)});
        bytes.insert(bytes.end(), static_cast<size_t>(h) * ((w + 7) / 8), 0xFF);
    };
    for (char16_t u = 0x21; u < 0x7F; ++u) {
        add(u, width, 7);
    }
    for (char16_t u : {0x6F22, 0x5B57, 0x3001, 0x3002}) {
        add(u, 11, 11);
    }
    return bytes;
}

void Setup() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("qm-fuzz-html-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    for (int slot = 0; slot < 3; ++slot) {
        std::string name = slot == 0 ? "unifont.mul" : "unifont" + std::to_string(slot) + ".mul";
        std::vector<uint8_t> font = SolidFont(slot == 2 ? 2 : 5);
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(font.data()),
                   static_cast<std::streamsize>(font.size()));
    }
    std::string base = dir.string();
    const char* argv[] = {"qm", "-r", base.c_str()};
    FileManager::Init(3, argv);
    LoadUnicodeFonts();
    SetSpaceWidth(3);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) {
        return 0;
    }
    const uint32_t mode = data[0] | (data[1] << 8);
    const int32_t width = 1 + data[2];
    const bool wide = data[3] & 1;
    std::u16string text;
    if (wide) {
        for (size_t i = 4; i + 1 < size; i += 2) {
            text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
        }
    } else {
        text.assign(data + 4, data + size);
    }

    CHtmlDocument d(text, mode, 0x7FFF);
    if (d.runs.size() > kHtmlMaxRuns || d.links.size() > kHtmlMaxLinks ||
        d.title.size() > kHtmlMaxTitle) {
        std::abort();
    }
    int32_t w = 0, h = 0;
    d.Measure(width, w, h, data[3] >> 4, data[3] >> 6, data[3] & 2);
    if (w < 0 || h < 0) {
        std::abort();
    }
    const int32_t pitch = width, rows = 1 + (data[2] >> 2);
    std::vector<uint16_t> pixels(static_cast<size_t>(pitch) * rows);
    const int32_t caret = static_cast<int32_t>(size % 37) - 1;
    const int32_t selection = static_cast<int32_t>(size % 53) - 1;
    const Rect clip{-5, 3, pitch + 7, rows - 2};
    d.Render(pixels.data(), pitch, rows, (data[3] & 4) ? &clip : nullptr, data[1] % 40, caret,
             selection, data[3] & 8);
    for (const HtmlLink& link : d.links) {
        if (link.hotRects.size() > kHtmlMaxHotRects) {
            std::abort();
        }
    }
    std::u16string reference;
    for (int32_t y = 0; y < rows; y += 7) {
        for (int32_t x = 0; x < pitch; x += 5) {
            d.FollowLink(x, y, reference);
        }
    }
    const Rect area{2, 2, pitch - 2, rows};
    const int32_t index = d.CharIndexAtPoint(data[2] % 50, data[0] % 60, area, data[1] % 30);
    int32_t cx = 0, cy = 0;
    d.CaretPosition(index < 0 ? caret : index, cx, cy, area, 0);
    // Followed links stay in the program-wide list; each input starts without them.
    ShutdownHtmlVisitedLinks();
    return 0;
}
