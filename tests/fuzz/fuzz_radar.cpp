// The radar from its data: a radarcol.mul of any length, and damaged map and statics blocks
// around the player, opened as the radar's small or large art, rebuilt as the light and the
// player's place change, and drawn in a frame.
//
// Input: a header, then the blocks' bytes.
//   0: bits 0 and 7 both set the large radar (the slower one, so the rarer), bit 1 tree
//      canopies on, bits 2-4 the season (mod 5), bit 5 the map file ends after the player's
//      block, bit 6 an odd last byte in radarcol.mul
//   1, 2: the overall and the personal light; 3-4, 5-6: the player's x and y (LE, full range)
//   7-8: the colours in radarcol.mul (LE, 0 for all 65536); 9: their pattern
//   10: map blocks given (mod 5), 11: statics index entries given (mod 5)
// then 196 bytes for each map block (the player's block, then the ones below and across), 12
// for each index entry (from the player's block on), and the rest as statics.dat records.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "app/settings/settings.h"
#include "gfx/world/lighting.h"
#include "gfx/world/seasons.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_frame.h"
#include "gump_fuzz_screen.h"
#include "platform/clock.h"
#include "solid_gump_files.h"
#include "windows/world/maps/radar_gump.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/terrain/terrain_view.h"

namespace {

constexpr size_t kHeader = 12;
constexpr size_t kMapBlock = 196;
constexpr size_t kIndexEntry = 12;
// Statics graphics the seeds use, each with one of the flags the radar reads.
constexpr uint16_t kLowered = 1, kRaised = 2, kFoliage = 3;

std::filesystem::path g_dir;
uint32_t g_now = 1000;

struct StepClock : platform::Clock {
    uint32_t TickMs() override { return g_now; }
    int64_t WallSeconds() override { return 0; }
    void Sleep(uint32_t ms) override { g_now += ms; }
};
StepClock g_clock;

using fuzzgump::PutLE;
using fuzzgump::WriteFile;

void WriteAt(std::fstream& file, uint64_t offset, const uint8_t* bytes, size_t n) {
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(n));
}

std::fstream SparseFile(const std::filesystem::path& path, uint64_t size) {
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, size);
    return std::fstream(path, std::ios::binary | std::ios::in | std::ios::out);
}

// The art: its map area everywhere but a frame row on top and a hole near the middle, so that
// the compose step keeps the frame's pixels.
void WriteRadarArts(const std::filesystem::path& dir) {
    std::vector<uint8_t> index(12 * 5012, 0xFF), data;
    for (const auto& [id, side] : {std::pair{5010u, 16}, std::pair{5011u, 202}}) {
        const uint32_t offset = static_cast<uint32_t>(data.size());
        std::vector<uint8_t> rows;
        for (int y = 0; y < side; ++y) {
            PutLE(data, 0, 4);  // filled in below
            if (y == 0) {
                PutLE(rows, 0x1234, 2);
                PutLE(rows, static_cast<uint32_t>(side), 2);
            } else {
                PutLE(rows, kRadarMapArea555, 2);
                PutLE(rows, static_cast<uint32_t>(side / 2), 2);
                PutLE(rows, 0x1234, 2);
                PutLE(rows, 1, 2);
                PutLE(rows, kRadarMapArea555, 2);
                PutLE(rows, static_cast<uint32_t>(side - side / 2 - 1), 2);
            }
        }
        // Row starts in 4-byte units from the art's start: the header, then the rows in turn.
        for (int y = 0; y < side; ++y) {
            const uint32_t start = static_cast<uint32_t>(side) + (y == 0 ? 0 : 1 + (y - 1) * 3);
            for (int i = 0; i < 4; ++i) {
                data[offset + 4 * y + i] = static_cast<uint8_t>(start >> (8 * i));
            }
        }
        data.insert(data.end(), rows.begin(), rows.end());
        const uint32_t length = static_cast<uint32_t>(data.size()) - offset;
        const uint32_t extra = static_cast<uint32_t>(side) << 16 | static_cast<uint32_t>(side);
        for (int i = 0; i < 4; ++i) {
            index[12 * id + i] = static_cast<uint8_t>(offset >> (8 * i));
            index[12 * id + 4 + i] = static_cast<uint8_t>(length >> (8 * i));
            index[12 * id + 8 + i] = static_cast<uint8_t>(extra >> (8 * i));
        }
    }
    WriteFile(dir / "gumpidx.mul", index);
    WriteFile(dir / "gumpart.mul", data);
}

uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// radarcol.mul, the map and the statics of this input, written where the data files are.
void WriteRadarData(const uint8_t* data, size_t size, int32_t px, int32_t py) {
    const uint8_t flags = data[0];
    const uint32_t count = Le16(data + 7) == 0 ? 65536u : Le16(data + 7);
    std::vector<uint8_t> colours(count * 2 + ((flags & 0x40) ? 1 : 0), data[9]);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t c = (i * 0x9E37u) ^ (uint32_t{data[9]} * 0x0101u);
        colours[2 * i] = static_cast<uint8_t>(c);
        colours[2 * i + 1] = static_cast<uint8_t>(c >> 8);
    }
    WriteFile(g_dir / "radarcol.mul", colours);

    const TerrainView& view = GetTerrainView();
    const int32_t blocksAcross = view.mapWidth / 8, blocksDown = view.mapHeight / 8;
    const int32_t bx = std::clamp(px, 0, view.mapWidth - 1) / 8;
    const int32_t by = std::clamp(py, 0, view.mapHeight - 1) / 8;
    const uint64_t playerBlock = uint64_t(bx) * blocksDown + by;
    const uint64_t blocks = flags & 0x20 ? playerBlock + 1 : uint64_t(blocksAcross) * blocksDown;
    const uint8_t* rest = data + kHeader;
    size_t left = size - kHeader;
    {
        std::fstream map = SparseFile(g_dir / "map0.mul", blocks * kMapBlock);
        const uint64_t targets[] = {playerBlock, playerBlock + 1, playerBlock + blocksDown,
                                    playerBlock + blocksDown + 1};
        for (int i = 0; i < data[10] % 5 && left >= kMapBlock; ++i) {
            if (targets[i] < blocks) {
                WriteAt(map, targets[i] * kMapBlock, rest, kMapBlock);
            }
            rest += kMapBlock;
            left -= kMapBlock;
        }
    }
    {
        std::fstream index =
            SparseFile(g_dir / "staidx0.mul", uint64_t(blocksAcross) * blocksDown * kIndexEntry);
        for (int i = 0; i < data[11] % 5 && left >= kIndexEntry; ++i) {
            WriteAt(index, (playerBlock + i) * kIndexEntry, rest, kIndexEntry);
            rest += kIndexEntry;
            left -= kIndexEntry;
        }
    }
    WriteFile(g_dir / "statics0.mul", std::vector<uint8_t>(rest, rest + left));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/qmfuzz-radar-XXXXXX";
    g_dir = mkdtemp(pattern);
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required) {
            WriteFile(g_dir / info->name, std::vector<uint8_t>(info->recordSize > 0 ? 196 : 16, 0));
        }
    }
    WriteRadarArts(g_dir);
    const std::string base = g_dir.string();
    const char* argv[] = {"fuzz", "-r", base.c_str()};
    FileManager::Init(3, argv);
    gumpfuzz::InitScreen();
    platform::SetClock(&g_clock);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader || size > 8192) {
        return 0;
    }
    const uint8_t flags = data[0];
    const int16_t px = static_cast<int16_t>(Le16(data + 3));
    const int16_t py = static_cast<int16_t>(Le16(data + 5));
    CloseDataFiles();
    WriteRadarData(data, size, px, py);
    OpenDataFiles();
    GetMutableItemTileData(kLowered).flags |= kTileFlagLowered;
    GetMutableItemTileData(kRaised).flags |= kTileFlagRaisedBack;
    GetMutableItemTileData(kFoliage).flags |= kTileFlagFoliage;
    CurrentFacet = 0;
    g_TreeCanopies = (flags & 2) ? 1 : 0;
    SetSeason(((flags >> 2) & 7) % 5);
    SetOverallLight(data[1]);
    SetWorldLightLevel(data[2]);

    auto* player = new CPlayerMobile();
    player->SetSerial(1);
    player->x = px;
    player->y = py;
    g_Player = player;
    OpenGump(nullptr, (flags & 0x81) == 0x81 ? 5011 : 5010, nullptr, false, false);
    for (int step = 0; step < 6; ++step) {
        g_now += 120;
        if (step == 3) {
            // A step across the block edge and darker light: one more rebuild.
            ++player->x;
            ++player->y;
            SetOverallLight(data[2]);
        }
        UpdateGumps();
        if (step == 0 || step == 5) {
            gumpfuzz::DrawFrame();
        }
    }
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    g_Player = nullptr;
    delete player;
    SetOverallLight(0);
    SetWorldLightLevel(0);
    SetSeason(0);
    return 0;
}
