// Outside tips and notices (0xA6) into the tips window, then the player's presses, moves, holds
// and releases over it, with a frame drawn after each step and every window closed at the end.
//
// Input: u16 LE length n, n bytes of the 0xA6 body after its length field (kind, number, the
// stated text length and the text: full range, the stated length free to disagree), then
// records of 6 bytes: a command byte, a tick count and a window x and y (i16 BE). Commands below
// 0x40 press, to 0x7F hover after the ticks, to 0xBF release, to 0xEF right-click, and the rest
// drag the resize grip to the point.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "gfx/text/ascii_font.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "gump/core/input_routing.h"
#include "gump_fuzz_screen.h"
#include "net/handlers/small_packets.h"
#include "platform/clock.h"
#include "solid_ascii_fonts.h"
#include "solid_gump_files.h"
#include "windows/world/tips_gump.h"
#include "world/objects/world_packets.h"

namespace {

constexpr size_t kRecord = 6;

std::filesystem::path g_dir;
uint32_t g_now = 1000;

struct StepClock : platform::Clock {
    uint32_t TickMs() override { return g_now; }
    int64_t WallSeconds() override { return 0; }
    void Sleep(uint32_t ms) override { g_now += ms; }
};
StepClock g_clock;

CTipsGump* Tips() {
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (auto* tips = dynamic_cast<CTipsGump*>(g)) {
            return tips;
        }
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/qmfuzz-tips-XXXXXX";
    g_dir = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", (g_dir / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_dir / "data").c_str(), 1);
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required) {
            fuzzgump::WriteFile(g_dir / info->name,
                                std::vector<uint8_t>(info->recordSize > 0 ? 196 : 16, 0));
        }
    }
    std::vector<fuzzgump::SolidGump> arts = {
        {2080, 300, 40, 0x6B5A}, {2081, 300, 30, 0x6318}, {2082, 300, 30, 0x5AD6},
        {2083, 300, 30, 0x6B5A}, {2093, 30, 12, 0x4210},  {2094, 30, 16, 0x4210},
        {2095, 30, 16, 0x5294},  {2084, 14, 14, 0x2108},  {2085, 14, 14, 0x2108},
        {2091, 220, 4, 0x3186},  {31, 16, 16, 0x7C00},    {2506, 50, 20, 0x001F},
        {2507, 60, 30, 0x001F},  {2508, 24, 18, 0x03E0},  {2509, 24, 18, 0x03E0},
        {2510, 14, 14, 0x7FFF},  {2511, 14, 14, 0x0001},  {2514, 80, 20, 0x7C1F},
        {2515, 60, 30, 0x7C1F}};
    fuzzgump::WriteSolidGumps(g_dir, arts);
    const std::string base = g_dir.string();
    const char* argv[] = {"fuzz", "-r", base.c_str()};
    FileManager::Init(3, argv);
    OpenDataFiles();
    LoadAsciiFontsFrom(fuzzfont::SolidAsciiFonts());
    gumpfuzz::InitScreen();
    platform::SetClock(&g_clock);
    SetWorldPacketSender([](std::span<const uint8_t>) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 65536) {
        return 0;
    }
    const size_t bodyLength = std::min<size_t>(data[0] | data[1] << 8, size - 2);
    std::vector<uint8_t> packet{0xA6, 0, 0};
    packet.insert(packet.end(), data + 2, data + 2 + bodyLength);
    const size_t stated = std::min<size_t>(packet.size(), 0xFFFF);
    packet[1] = static_cast<uint8_t>(stated >> 8);
    packet[2] = static_cast<uint8_t>(stated);
    HandleTipWindowPacket(packet);
    gumpfuzz::DrawFrame();
    const uint8_t* rest = data + 2 + bodyLength;
    for (size_t left = size - 2 - bodyLength; left >= kRecord; rest += kRecord, left -= kRecord) {
        CTipsGump* window = Tips();
        if (!window) {
            break;
        }
        const uint8_t command = rest[0];
        int32_t x = static_cast<int16_t>(rest[2] << 8 | rest[3]);
        int32_t y = static_cast<int16_t>(rest[4] << 8 | rest[5]);
        window->LocalToScreen(x, y);
        if (command >= 0xF0) {
            int32_t gx = 147, gy = window->height - 8;
            window->LocalToScreen(gx, gy);
            SetMousePosition(gx, gy);
            HandleLButtonDown(gx, gy);
        }
        SetMousePosition(x, y);
        if (command < 0x40) {
            HandleLButtonDown(x, y);
        } else if (command < 0x80) {
            g_now += rest[1];
            UpdateMouseHover();
        } else if (command < 0xC0 || command >= 0xF0) {
            UpdateMouseHover();
            HandleLButtonUp(x, y);
        } else {
            HandleRButtonDown(x, y);
            HandleRButtonUp(x, y);
        }
        gumpfuzz::DrawFrame();
    }
    while (CTipsGump* window = Tips()) {
        delete window;
    }
    SetCapturedGump(nullptr);
    return 0;
}
