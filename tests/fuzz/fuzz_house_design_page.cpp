// Outside house component files shown in the house design tool window: the pages of a category
// drawn, with its page buttons, cells of its first page clicked and the shown graphics picked.
// The input holds seven 16-bit lengths and the seven component files of those lengths, then a
// byte that picks the category walked (walls, floors, doors, stairs, misc, teleporters, roofs, the
// menu, or 8: all in turn; walls when the byte is missing): each page drawn costs the same, so one
// category an input keeps the runs fast. The graphics name item pictures of every shape, damaged
// ones included, written once.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "house_fuzz_world.h"
#include "windows/world/house/house_design_gump.h"
#include "windows/world/house/house_designer.h"

namespace {

constexpr const char* kFiles[7] = {"walls.txt", "floors.txt",   "doors.txt", "stairs.txt",
                                   "misc.txt",  "teleprts.txt", "roof.txt"};
constexpr uint32_t kPictures = 64;

// The categories a walk may show, each by its button.
constexpr int32_t kCategories = 8;
constexpr int32_t kCategoryHooks[kCategories] = {kHookWalls,  kHookFloors, kHookDoors,
                                                 kHookStairs, kHookMisc,   kHookTeleporters,
                                                 kHookRoofs,  kHookMenu};
std::filesystem::path g_dir;

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
    housefuzz::PutLE(out, v, 2);
}

// Static picture g: sizes from 1 x 1 to past a cell's width and past the rows of a one-row page
// (and 429 the one kept from its right), one run a row; a few with row offsets or runs that
// point past their record, and one cut short. Small, so that each page draws quickly.
std::vector<uint8_t> Picture(uint32_t g) {
    const uint32_t w = 1 + (g * 37) % 64, h = 1 + (g * 53) % 128;
    std::vector<uint8_t> out;
    housefuzz::PutLE(out, 0, 4);
    PutU16(out, w);
    PutU16(out, h);
    std::vector<uint8_t> rows;
    for (uint32_t y = 0; y < h; ++y) {
        const uint32_t offset = static_cast<uint32_t>(rows.size() / 2);
        PutU16(out, g % 9 == 5 && y == h / 2 ? 0xFFFF : offset);
        const uint32_t skip = (g + y) % 5 < w ? (g + y) % 5 : 0;
        const uint32_t length = g % 11 == 7 ? w + 40 : w - skip;
        PutU16(rows, skip);
        PutU16(rows, length);
        for (uint32_t x = 0; x < std::min(length, w); ++x) {
            PutU16(rows, 0x8000 | ((g * 997 + x * 31 + y) & 0x7FFF));
        }
        PutU16(rows, 0);
        PutU16(rows, 0);
    }
    out.insert(out.end(), rows.begin(), rows.end());
    if (g % 13 == 3) {
        out.resize(out.size() / 3);
    }
    return out;
}

void WritePictures(const std::filesystem::path& dir) {
    g_dir = dir;
    std::vector<uint8_t> index(12 * (0x4000 + 430), 0xFF), data;
    auto add = [&](uint32_t graphic, uint32_t g) {
        const std::vector<uint8_t> picture = Picture(g);
        const size_t at = 12 * (0x4000 + graphic);
        for (int i = 0; i < 4; ++i) {
            index[at + i] = static_cast<uint8_t>(data.size() >> (8 * i));
            index[at + 4 + i] = static_cast<uint8_t>(picture.size() >> (8 * i));
            index[at + 8 + i] = 0;
        }
        data.insert(data.end(), picture.begin(), picture.end());
    };
    for (uint32_t g = 0; g < kPictures; ++g) {
        add(g, g);
    }
    add(429, 3);  // wider than a cell
    housefuzz::WriteFile(dir / "artidx.mul", index);
    housefuzz::WriteFile(dir / "art.mul", data);
}

// The first, a middle and the last cell of each row clicked: each click redraws a page, and
// cells of a row differ only in what they hold.
void ClickCells(CHouseDesignGump& w) {
    for (int32_t row : {40, 100}) {
        for (int32_t column : {0, 3, 7}) {
            const int32_t category = w.Category();
            w.OnLButtonDown(140 + 47 * column, row);
            w.OnLButtonUp(140 + 47 * column, row);
            if (w.Category() != category) {
                w.RunCommandHook(kHookBack);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 14 || size > 40000) {
        return 0;
    }
    housefuzz::InitWorldOnce(&WritePictures);
    const size_t rest = housefuzz::WriteInputFiles(data, size, g_dir, kFiles, 7);
    const uint8_t walk = rest < size ? data[rest] % (kCategories + 1) : 0;
    CHouseDesigner::LoadComponentTables();
    auto* window = new CHouseDesignGump(50, 50);
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < kCategories; ++i) {
        if (walk != kCategories && walk != i) {
            continue;
        }
        const int32_t hook = kCategoryHooks[i];
        window->RunCommandHook(hook);
        const int32_t pages = std::min(window->PageCount(), 3);
        for (int32_t page = 0; page <= pages; ++page) {
            shown.insert(shown.end(), window->PageCells().begin(), window->PageCells().end());
            if (page == 0) {
                ClickCells(*window);
            }
            window->RunCommandHook(page % 2 ? kHookPrevPage : kHookNextPage);
            window->RunCommandHook(kHookNextPage);
        }
    }
    // Each shown graphic picked once, the first few only: a pick redraws a whole page.
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    shown.resize(std::min<size_t>(shown.size(), 6));
    for (int32_t graphic : shown) {
        int32_t type = 0, category = 0, id = 0;
        bool alternate = false;
        if (graphic != 0 &&
            CHouseDesigner::FindComponentByGraphic(graphic, type, category, id, alternate)) {
            window->SelectComponent(graphic, type, category, id, alternate);
        }
    }
    if (window->frames.empty() || window->frames[0].width != kHouseDesignWidth) {
        std::abort();
    }
    delete window;
    if (GetHouseDesignGump()) {
        std::abort();
    }
    CHouseDesigner::FreeComponentTables();
    return 0;
}
