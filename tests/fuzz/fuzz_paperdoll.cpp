// The open-paperdoll packet (0x88) and worn items (0x2E) of full-range serials, layers, graphics
// and hues on the player and another mobile, into drawn paperdolls: the body, every worn picture
// and the side slots are real gump art (a solid body, equipment pictures for animation 0 and its
// female variant, the slot box), the layer under points of the figure is looked up,
// a carried item is previewed on the layer the input names, and the frame is drawn again.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "fuzz_player_world.h"
#include "gump/drag/drag_gump.h"
#include "gump_fuzz_screen.h"
#include "net/transport/packet_dispatch.h"
#include "solid_gump_files.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/terrain/terrain_view.h"

namespace {

constexpr uint32_t kPlayer = 0x00000100;
constexpr uint32_t kOther = 0x00000200;
constexpr int32_t kX = 1000, kY = 1000;

// Gump art files holding solid pictures.
void WriteGumps(const std::filesystem::path& dir) {
    // Small pictures keep the target fast; the window is tall enough for every side slot.
    const fuzzgump::SolidGump arts[] = {
        {2000, 48, 184, 0x1084}, {2001, 48, 184, 0x0C63}, {12, 40, 52, 0x4210},
        {13, 40, 52, 0x4210},    {50000, 40, 52, 0x03E0}, {60000, 36, 48, 0x7C00},
        {9028, 20, 20, 0x4A52},  {9274, 20, 20, 0x0421},  {2002, 14, 14, 0x0842}};
    fuzzgump::WriteSolidGumps(dir, arts);
}

using fuzzworld::XY;

uint32_t U32(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/qmfuzz-paperdoll-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    for (int row = 0; row < static_cast<int>(kDataFileCount); ++row) {
        const DataFileInfo* info = GetDataFileInfo(row);
        if (info->required) {
            fuzzgump::WriteFile(dir / info->name,
                                std::vector<uint8_t>(info->recordSize > 0 ? 196 : 16, 0));
        }
    }
    WriteGumps(dir);
    const std::string base = dir.string();
    const char* argv[] = {"fuzz", "-r", base.c_str()};
    FileManager::Init(3, argv);
    OpenDataFiles();
    fuzzworld::StartPlayerWorld(kPlayer, kX, kY, true);
    return 0;
}

// Input: the other mobile's body (2 bytes), the flags of both paperdolls (1), the preview layer
// (1), then records of 10 bytes: a wearer choice, item serial low bytes, graphic, layer, hue.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4 || size > 2000) {
        return 0;
    }
    CMobile* other = static_cast<CMobile*>(CreateObjectByClassRule(kOther, 0, 0));
    if (!other || !other->IsMobile()) {
        std::abort();
    }
    other->SetGraphic(static_cast<uint32_t>(data[0] << 8 | data[1]));
    other->PlaceInWorld(XY(kX + 1, kY), 0);
    const uint8_t flags = data[2];
    const PacketHandler worn = FindPacketHandler(0x2E);
    for (size_t at = 4; at + 10 <= size; at += 10) {
        const uint32_t wearer = data[at] & 1 ? kOther : kPlayer;
        const uint32_t serial = 0x40000000u | (U32(data + at + 1) & 0x00FFFFFFu);
        std::vector<uint8_t> packet = {0x2E,
                                       static_cast<uint8_t>(serial >> 24),
                                       static_cast<uint8_t>(serial >> 16),
                                       static_cast<uint8_t>(serial >> 8),
                                       static_cast<uint8_t>(serial),
                                       data[at + 5],
                                       data[at + 6],
                                       0,
                                       data[at + 7],
                                       static_cast<uint8_t>(wearer >> 24),
                                       static_cast<uint8_t>(wearer >> 16),
                                       static_cast<uint8_t>(wearer >> 8),
                                       static_cast<uint8_t>(wearer),
                                       data[at + 8],
                                       data[at + 9]};
        worn(packet);
    }
    const PacketHandler open = FindPacketHandler(0x88);
    for (uint32_t serial : {kPlayer, kOther}) {
        std::vector<uint8_t> packet(66, 'M');
        packet[0] = 0x88;
        packet[1] = static_cast<uint8_t>(serial >> 24);
        packet[2] = static_cast<uint8_t>(serial >> 16);
        packet[3] = static_cast<uint8_t>(serial >> 8);
        packet[4] = static_cast<uint8_t>(serial);
        packet[65] = flags;
        open(packet);
    }
    gumpfuzz::DrawFrame();
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (!g->IsPaperdollGump()) {
            continue;
        }
        auto* doll = static_cast<CPaperdollGump*>(g);
        for (int32_t y = 0; y < doll->height; y += 7) {
            const int32_t layer = doll->LayerAt(y % doll->width, y, true);
            if (layer < -1 || layer >= kLayerCount || layer == 11 || layer == 16) {
                std::abort();
            }
        }
        // A carried item of the input's graphic (gone from the world, so the paperdoll makes
        // its own stand-in) previewed on the input's layer.
        CItem* carried = CreateItem(0x40FFFFFFu, static_cast<uint32_t>(data[1] << 8 | data[0]), 0);
        RecordHeldItem(*carried, 0);
        carried->Destroy();
        doll->highlightedLayer = static_cast<int8_t>(data[3]);
        doll->MarkDirty();
    }
    gumpfuzz::DrawFrame();
    ClearHeldItem();
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    for (auto* m : {static_cast<CMobile*>(g_Player), other}) {
        for (CItem*& item : m->layers) {
            if (item) {
                item->Destroy();
            }
        }
    }
    other->Destroy();
    return 0;
}
