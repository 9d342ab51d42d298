// The "options" layout table into a built options window with every page drawn: the input is
// the table's text chunk (zero-ended 8-bit strings, or with bit 0 of the first byte zero-ended
// little-endian UTF-16 strings), any bytes at all; the table claims exactly the strings it has.
// Each page is selected and laid out (the built ones drawn in a frame), its shown items pressed at
// their rows and dragged across the window, the page scrolled by the wheel and the bar past both
// ends, reset to its defaults and drawn again. The scroll stays within 0 .. maximum, every choice
// within its list, and nothing reaches the settings store.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "app/data/data_files.h"
#include "app/language/string_table.h"
#include "app/settings/settings_store.h"
#include "gump_fuzz_screen.h"
#include "solid_gump_files.h"
#include "solid_unicode_font.h"
#include "windows/character/options/option_items.h"
#include "windows/character/options/options_gump.h"

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

void PutU32BE(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

void PutU32LE(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(v >> shift));
    }
}

std::vector<uint8_t> Chunk(std::string_view tag, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out;
    PutTag(out, tag);
    PutU32BE(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1) {
        out.push_back(0);
    }
    return out;
}

std::vector<uint8_t> Form(std::string_view type, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out;
    PutTag(out, "FORM");
    PutU32BE(out, static_cast<uint32_t>(body.size() + 4));
    PutTag(out, type);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// FORM DATA > FORM LANG with INFO (code, character size, name, count) and TEXT.
std::vector<uint8_t> TableBytes(std::vector<uint8_t> text, uint32_t charSize) {
    const size_t unit = charSize;
    while (text.size() % unit != 0) {
        text.push_back(0);
    }
    uint32_t count = 0;
    for (size_t i = 0; i < text.size(); i += unit) {
        bool zero = true;
        for (size_t b = 0; b < unit; ++b) {
            zero = zero && text[i + b] == 0;
        }
        count += zero ? 1 : 0;
    }
    if (text.empty() || text[text.size() - unit] != 0 || (unit == 2 && text.back() != 0)) {
        text.insert(text.end(), unit, 0);
        ++count;
    }
    std::vector<uint8_t> info;
    for (char c : std::string_view("enu", 4)) {
        info.push_back(static_cast<uint8_t>(c));
    }
    PutU32LE(info, charSize);
    PutU32LE(info, 0);
    for (char c : std::string_view("options", 8)) {
        info.push_back(static_cast<uint8_t>(c));
    }
    PutU32LE(info, 0);
    PutU32LE(info, count);
    std::vector<uint8_t> lang = Chunk("INFO", info);
    const std::vector<uint8_t> body = Chunk("TEXT", text);
    lang.insert(lang.end(), body.begin(), body.end());
    return Form("DATA", Form("LANG", lang));
}

void CheckItems(const COptionsGump& window) {
    Check(window.scrollOffset >= 0 && window.scrollOffset <= window.scrollMaximum);
    for (const auto& item : window.items) {
        Check(item->tab >= 0 && item->tab < kOptionPageCount);
        if (const auto* radio = dynamic_cast<const COptionRadio*>(item.get())) {
            Check(radio->choices.size() <= kMaxRadioChoices);
            Check(radio->choices.empty() || radio->chosen < radio->choices.size());
        }
        if (const auto* font = dynamic_cast<const COptionFont*>(item.get())) {
            Check(font->value >= 0 && font->value < COptionFont::FontCount());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path dir = fuzzfont::StartWithFonts("qmfuzz-options-");
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required) {
            fuzzgump::WriteFile(dir / info->name,
                                std::vector<uint8_t>(info->recordSize > 0 ? 196 : 16, 0));
        }
    }
    std::vector<fuzzgump::SolidGump> arts;
    for (uint32_t piece = 0; piece < 9; ++piece) {
        arts.push_back({2600 + piece, 64, 64, 0x0842});
    }
    for (uint32_t id = 202; id <= 257; ++id) {
        arts.push_back({id, 16, 14, static_cast<uint16_t>(0x1000 + id)});
    }
    for (uint32_t id : {2430u, 2431u, 2433u, 2434u, 2440u, 2151u, 2152u, 2153u, 2450u, 2451u, 2452u,
                        2453u, 2454u, 2455u, 2472u, 2473u, 2474u}) {
        arts.push_back({id, 40, 20, 0x2108});
    }
    fuzzgump::WriteSolidGumps(dir, arts);
    OpenDataFiles();
    gumpfuzz::InitScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const uint32_t charSize = (data[0] & 1) ? 2 : 1;
    CStringTable table;
    if (!table.LoadBytes(TableBytes(std::vector<uint8_t>(data + 1, data + size), charSize))) {
        return 0;
    }
    const std::string before = FormatSettingsLines(false);
    auto* window = new COptionsGump(&table);
    window->Link(nullptr);
    CheckItems(*window);
    for (int32_t page = 0; page < kOptionPageCount; ++page) {
        // Selecting lays the page out into the window's picture; the whole frame is drawn on
        // the built pages, whose children show there.
        window->SelectPage(page);
        if (page == kOptionsMacroPage || page == kOptionsFilterPage) {
            gumpfuzz::DrawFrame();
        }
        // Every press, drag and scroll lays the page out again: only pages with items get them.
        if (window->PageItems(page).empty()) {
            continue;
        }
        for (const COptionsGump::ShownItem& shown : window->ShownItems()) {
            Check(shown.top >= kOptionsItemsTop && shown.top + shown.height <= kOptionsItemsBottom);
            window->OnLButtonDown(75, shown.top + shown.height / 2);
            window->HandleCapturedMouseMove(-40000, shown.top + 40000);
            window->HandleCapturedMouseMove(40000, shown.top - 40000);
            window->OnLButtonUp(0, 0);
            CheckItems(*window);
        }
        window->OnMouseWheel(0, 0, -1000);
        CheckItems(*window);
        window->OnScrollPosition(0x7FFFFFFF, 1, window->scrollBar);
        window->OnScrollPosition(3, 0, window->scrollBar);
        CheckItems(*window);
        window->ResetPage();
        window->OnMouseWheel(0, 0, 1000);
        CheckItems(*window);
    }
    gumpfuzz::DrawFrame();
    // A hue picker opened by a colour item goes with the window.
    delete window;
    Check(GetOptionsGump() == nullptr);
    Check(FormatSettingsLines(false) == before);
    return 0;
}
