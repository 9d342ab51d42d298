// Arbitrary bytes as status and party messages for drawn status windows and a party window:
// the full status (0x11, every version), hits, mana and stamina (0xA1-0xA3), the stat locks
// (0xBF 0x19) and the party commands (0xBF 0x06) reach the player's full window, bars of two
// mobiles (one snapped to the other), the party window and the party chat; every status window
// is drawn in a frame and no bar keeps a link to one that has gone.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "fuzz_player_world.h"
#include "gump_fuzz_screen.h"
#include "net/handlers/general_info/party_table.h"
#include "net/transport/packet_dispatch.h"
#include "windows/character/bars/status_gump.h"
#include "windows/world/party/party_gump.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/terrain/terrain_view.h"
#include "world/view/target_markers.h"

namespace {

constexpr uint32_t kPlayer = 0x100;
constexpr uint32_t kMobiles[] = {0x200, 0x201};
constexpr int32_t kX = 1000, kY = 1000;

void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Solid pictures of the window's arts: rows of one run each.
void WriteGumps(const std::filesystem::path& dir) {
    struct Art {
        uint32_t id;
        int w, h;
    };
    const Art arts[] = {
        {10860, 410, 172}, {2051, 150, 60}, {2052, 150, 60}, {2055, 150, 60}, {2053, 114, 11},
        {2054, 109, 11},   {2056, 109, 11}, {2057, 109, 11}, {40, 109, 11},   {41, 109, 11},
        {2435, 14, 14},    {2437, 14, 14},  {2092, 14, 14},  {30008, 14, 14}, {2360, 14, 12},
        {2361, 14, 12},    {2362, 14, 12},  {1141, 210, 30}, {2600, 16, 16},  {4029, 22, 20},
        {4017, 22, 20},    {4014, 22, 20},  {4008, 22, 20},  {4002, 22, 20},  {249, 70, 24},
        {2700, 8, 4},      {2701, 4, 8},    {2703, 10, 10},  {252, 16, 16}};
    uint32_t count = 0;
    for (const Art& a : arts) {
        count = std::max(count, a.id + 9);
    }
    std::vector<uint8_t> index(size_t{count} * 12, 0xFF), data;
    auto add = [&](uint32_t id, int w, int h) {
        const auto offset = static_cast<uint32_t>(data.size());
        for (int r = 0; r < h; ++r) {
            PutLE(data, static_cast<uint32_t>(h + r * 1), 4);
        }
        for (int r = 0; r < h; ++r) {
            PutLE(data, 0x4210 + static_cast<uint32_t>(id % 97) * 33, 2);
            PutLE(data, static_cast<uint32_t>(w), 2);
        }
        std::vector<uint8_t> entry;
        PutLE(entry, offset, 4);
        PutLE(entry, static_cast<uint32_t>(data.size()) - offset, 4);
        PutLE(entry, static_cast<uint32_t>(w) << 16 | static_cast<uint32_t>(h), 4);
        std::copy(entry.begin(), entry.end(), index.begin() + 12 * id);
    };
    for (const Art& a : arts) {
        // Frames and buttons use the ids after their first.
        const int pieces = a.id == 2600 ? 9 : (a.id >= 4000 && a.id < 4100) ? 3 : 1;
        for (int p = 0; p < pieces; ++p) {
            add(a.id + static_cast<uint32_t>(p), a.w, a.h);
        }
    }
    add(247, 70, 24);
    add(248, 70, 24);
    WriteFile(dir / "gumpidx.mul", index);
    WriteFile(dir / "gumpart.mul", data);
}

void Dispatch(std::vector<uint8_t> packet, bool variable) {
    if (variable) {
        packet[1] = static_cast<uint8_t>(packet.size() >> 8);
        packet[2] = static_cast<uint8_t>(packet.size());
    }
    if (PacketHandler handle = FindPacketHandler(packet[0])) {
        handle(packet);
    }
}

void CheckLinks() {
    const std::vector<CStatusGump*>& all = AllStatusGumps();
    for (const CStatusGump* g : all) {
        for (const CStatusGump* link :
             {g->groupHead, g->nextInGroup, g->snapCandidate, g->left, g->right, g->above, g->below,
              g->leftmost, g->rightmost, g->topmost, g->bottommost}) {
            if (link && std::find(all.begin(), all.end(), link) == all.end()) {
                std::abort();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/qmfuzz-status-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required && std::string(info->name) != "gumpidx.mul" &&
            std::string(info->name) != "gumpart.mul") {
            WriteFile(dir / info->name, std::vector<uint8_t>(info->recordSize > 0 ? 196 : 16, 0));
        }
    }
    WriteGumps(dir);
    const std::string base = dir.string();
    const char* argv[] = {"fuzz", "-r", base.c_str()};
    FileManager::Init(3, argv);
    OpenDataFiles();
    fuzzworld::StartPlayerWorld(kPlayer, kX, kY, false);
    return 0;
}

namespace {

// The windows live from run to run (making them costs more than most inputs): the player's
// window, two bars snapped together and the party window, made again when a run closed any.
void OpenWindows(const uint8_t first) {
    static std::vector<CMobile*> mobiles;
    if (mobiles.empty()) {
        for (uint32_t serial : kMobiles) {
            auto* m = new CMobile();
            m->SetSerial(serial);
            m->SetGraphic(400);
            mobiles.push_back(m);
        }
    }
    if (AllStatusGumps().size() != 3 || !GetPartyGump()) {
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        ClearStatusBarSlots();
        (new CStatusGump(g_Player, false))->Link(nullptr);
        auto* one = new CStatusGump(mobiles[0], true);
        one->Link(nullptr);
        auto* two = new CStatusGump(mobiles[1], true);
        two->Link(nullptr);
        one->x = 20;
        one->y = 20;
        two->x = 20 + one->minimizedWidth;
        two->y = 20;
        two->snapCandidate = one;
        two->snapSide = 1;
        two->JoinCandidate();
        two->snapCandidate = nullptr;
        OpenPartyGump();
    }
    // The player's window in either face.
    for (CStatusGump* g : AllStatusGumps()) {
        if (g->owner == g_Player && (first & 1) != g->minimized) {
            if (g->minimized) {
                g->Restore();
            } else {
                g->CollapseToBar();
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) {
        return 0;
    }
    CPartyTable::Clear();
    OpenWindows(data[0]);
    // At most a dozen: each status redraws every face of its windows.
    size_t at = 1;
    for (int32_t n = 0; n < 12 && at + 2 <= size; ++n) {
        const uint8_t kind = data[at];
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        const uint8_t* body = data + at + 2;
        at += length + 2;
        std::vector<uint8_t> packet;
        bool variable = false;
        switch (kind % 6) {
            case 0:
                packet = {0x11, 0, 0};
                variable = true;
                break;
            case 1:
            case 2:
            case 3:
                packet = {static_cast<uint8_t>(0xA1 + kind % 6 - 1)};
                break;
            case 4:
                packet = {0xBF, 0, 0, 0x00, 0x06};
                variable = true;
                break;
            default:
                packet = {0xBF, 0, 0, 0x00, 0x19};
                variable = true;
                break;
        }
        packet.insert(packet.end(), body, body + length);
        if (!variable) {
            packet.resize(9, 0);
        }
        Dispatch(std::move(packet), variable);
        OpenPartyChatGump();
        CheckLinks();
    }
    gumpfuzz::DrawFrame();
    CheckLinks();
    return 0;
}
