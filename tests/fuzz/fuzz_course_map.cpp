// The course map window from outside bytes: a "mdezerap.rle" of any content, the 0x90 that opens
// the window over a map item (art, world rectangle and map size full range), then the server's
// 0x56 pin edits and the player's presses, moves and releases, with a frame drawn after each
// step and the window closed while it may still be editing.
//
// Input: u16 LE length n, n bytes of the file, 16 bytes of the 0x90 body after the serial (art,
// four bounds, width, height: big-endian), then records of 6 bytes: a command byte and 5 bytes.
// Commands below 0x80 are 0x56 packets (command, index, x, y); 0x80 to 0x9F press, 0xA0 to 0xBF
// move, 0xC0 to 0xDF release and 0xE0 and above right-click, each at the record's x and y
// (window coordinates, full range).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "gump/core/input_routing.h"
#include "gump_fuzz_screen.h"
#include "net/handlers/mobile_window_packets.h"
#include "net/handlers/status_flag_packets.h"
#include "platform/clock.h"
#include "solid_ascii_fonts.h"
#include "solid_gump_files.h"
#include "windows/world/maps/course_gump.h"
#include "world/objects/item.h"

namespace {

constexpr uint32_t kMap = 0x40000030;
constexpr size_t kRecord = 6;

std::filesystem::path g_dir;
uint32_t g_now = 1000;

struct StepClock : platform::Clock {
    uint32_t TickMs() override { return g_now; }
    int64_t WallSeconds() override { return 0; }
    void Sleep(uint32_t ms) override { g_now += ms; }
};
StepClock g_clock;

std::vector<uint8_t> Packet(uint8_t id, const uint8_t* body, size_t n) {
    std::vector<uint8_t> p{id, static_cast<uint8_t>(kMap >> 24), static_cast<uint8_t>(kMap >> 16),
                           static_cast<uint8_t>(kMap >> 8), static_cast<uint8_t>(kMap)};
    p.insert(p.end(), body, body + n);
    return p;
}

CCourseGump* Course() {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsCourseGump()) {
            return static_cast<CCourseGump*>(g);
        }
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/qmfuzz-course-XXXXXX";
    g_dir = mkdtemp(pattern);
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required) {
            fuzzgump::WriteFile(g_dir / info->name,
                                std::vector<uint8_t>(info->recordSize > 0 ? 196 : 16, 0));
        }
    }
    std::vector<fuzzgump::SolidGump> arts = {{5020, 5, 5, 0x7C00},   {5021, 20, 20, 0x03E0},
                                             {5016, 40, 12, 0x001F}, {5017, 44, 12, 0x03FF},
                                             {5018, 50, 14, 0x7FE0}, {5022, 300, 200, 0x4210}};
    for (uint32_t art = 5170; art <= 5178; ++art) {
        arts.push_back({art, 8, 8, 0x2529});
    }
    fuzzgump::WriteSolidGumps(g_dir, arts);
    const std::string base = g_dir.string();
    const char* argv[] = {"fuzz", "-r", base.c_str()};
    FileManager::Init(3, argv);
    OpenDataFiles();
    LoadAsciiFontsFrom(fuzzfont::SolidAsciiFonts());
    gumpfuzz::InitScreen();
    platform::SetClock(&g_clock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 65536) {
        return 0;
    }
    const size_t fileLength = std::min<size_t>(data[0] | data[1] << 8, size - 2);
    fuzzgump::WriteFile(g_dir / "mdezerap.rle",
                        std::vector<uint8_t>(data + 2, data + 2 + fileLength));
    const uint8_t* rest = data + 2 + fileLength;
    size_t left = size - 2 - fileLength;
    if (left < 16) {
        return 0;
    }
    auto* map = new CMapItem(kMap, 0x14EB, 0);
    HandleCourseMapPacket(Packet(0x90, rest, 16));
    rest += 16;
    left -= 16;
    gumpfuzz::DrawFrame();
    for (; left >= kRecord; rest += kRecord, left -= kRecord) {
        const uint8_t command = rest[0];
        CCourseGump* window = Course();
        if (command < 0x80) {
            HandleMapPlotPacket(Packet(0x56, rest, kRecord));
        } else if (window) {
            int32_t x = static_cast<int16_t>(rest[2] << 8 | rest[3]);
            int32_t y = static_cast<int16_t>(rest[4] << 8 | rest[5]);
            window->LocalToScreen(x, y);
            SetMousePosition(x, y);
            if (command < 0xA0) {
                HandleLButtonDown(x, y);
            } else if (command < 0xC0) {
                g_now += rest[1];
                UpdateMouseHover();
            } else if (command < 0xE0) {
                HandleLButtonUp(x, y);
            } else {
                HandleRButtonDown(x, y);
                HandleRButtonUp(x, y);
            }
        }
        gumpfuzz::DrawFrame();
    }
    delete Course();
    SetCapturedGump(nullptr);
    map->Destroy();
    return 0;
}
