// Outside 0xD8 custom house designs into the cache and onto a standing house. The first byte
// chooses the encoding and whether the planes are made here from the input (each plane's mode,
// number and unpacked bytes taken from it, compressed so the decoder sees real streams, with
// stated sizes that may lie) or passed raw. The design is then applied: its components are
// created and placed around the house, a placement grid is built over the house and checks
// every piece, the world's range pass runs and the house goes. With bit 2 of the first byte set
// the house is designed while the design arrives: the designer's floor display, counts, grid and
// virtual floor tiles follow it, and every component is asked for its hue and style, offered to
// each tool's placement rule, and clicked with the erase tool.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gump/core/cursor.h"
#include "house_fuzz_world.h"
#include "net/handlers/house_design_packets.h"
#include "windows/world/house/house_design_entry.h"
#include "windows/world/house/house_designer.h"
#include "windows/world/house/house_placement_grid.h"
#include "world/houses/house_design_cache.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_lists.h"
#include "world/view/criminal_warning.h"

namespace {

constexpr uint32_t kSerial = 0x40000077;

void PutBE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

// Planes from the input: per plane a header byte, a length byte, a size lie byte, then bytes.
std::vector<uint8_t> MakePlanes(const uint8_t* data, size_t size) {
    std::vector<uint8_t> planes{0};
    size_t at = 0;
    while (at + 3 <= size && planes[0] < 255) {
        const uint8_t header = data[at];
        const size_t length = std::min<size_t>(size - at - 3, size_t{data[at + 1]} * 16);
        const uint8_t lie = data[at + 2];
        const uint8_t* bytes = data + at + 3;
        at += 3 + length;
        uLongf packedSize = compressBound(static_cast<uLong>(length));
        std::vector<uint8_t> packed(packedSize);
        compress(packed.data(), &packedSize, bytes, static_cast<uLong>(length));
        packed.resize(packedSize);
        const size_t unpacked = (length + (lie & 0x0F)) & 0xFFF;
        const size_t stated = (packedSize - ((lie >> 4) & 3)) & 0xFFF;
        planes.push_back(header);
        planes.push_back(static_cast<uint8_t>(unpacked));
        planes.push_back(static_cast<uint8_t>(stated));
        planes.push_back(static_cast<uint8_t>((unpacked >> 8) << 4 | (stated >> 8)));
        planes.insert(planes.end(), packed.begin(), packed.end());
        ++planes[0];
    }
    return planes;
}

// The designer over the applied design: hues, styles and the display states of the input's
// floors, every tool's rule at every component's cell, then the erase tool's click on each.
void ExerciseDesigner(const uint8_t* data, size_t size, CItem* house) {
    if (!CHouseDesigner::IsDesigning() || !house->multiList) {
        return;
    }
    for (size_t i = 0; i < std::min<size_t>(size, 8); ++i) {
        CHouseDesigner::CycleFloorDisplayState(data[i] % 6);
    }
    std::vector<CStaticItem*> components;
    for (const MultiComponentNode& n : house->multiList->nodes) {
        components.push_back(n.object);
        CHouseDesigner::GetComponentHue(n.object);
        CHouseDesigner::GetDrawStyle(n.object);
        CHouseDesigner::ShouldHideObject(n.object);
    }
    components.resize(std::min<size_t>(components.size(), 64));
    for (int32_t tool : {0, 2, 3, 4}) {
        CHouseDesigner::SetTool(tool);
        CHouseDesigner::SetSelectedGraphic(tool == 3 ? 1 : data[size - 1] | data[1] << 8);
        for (const CStaticItem* c : components) {
            CHouseDesigner::CanPlaceAt(c->x, c->y);
        }
    }
    CHouseDesigner::SetTool(1);
    CHouseDesigner::ArmErase();
    for (CStaticItem* c : components) {
        if (!house->multiList) {
            break;
        }
        const auto& nodes = house->multiList->nodes;
        if (std::any_of(nodes.begin(), nodes.end(),
                        [c](const MultiComponentNode& n) { return n.object == c; })) {
            DeliverToTargetCursor(c);
        }
    }
    CHouseDesigner::CountComponents();
    if (CHouseDesigner::GetComponentCount() < 0 || CHouseDesigner::GetDoorCount() < 0) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3 || size > 20000) {
        return 0;
    }
    housefuzz::InitWorldOnce(&housefuzz::WriteHousePieceTiledata);
    CItem* house = housefuzz::MakeHouse(kSerial);
    const uint8_t mode = data[0];
    const bool designing = (mode & 4) != 0 && (mode & 3) != 3;
    if (designing) {
        if (!g_Player) {
            CreatePlayerMobile();
            g_Player->SetSerial(0x100);
        }
        g_Player->x = static_cast<int16_t>(housefuzz::kHouseX + (data[1] % 19) - 9);
        g_Player->y = static_cast<int16_t>(housefuzz::kHouseY + (data[2] % 20) - 9);
        g_Player->z = static_cast<int16_t>(data[size - 1] % 90);
        CHouseDesigner::BeginDesign(kSerial);
    }
    // Full-range counts, made smaller most of the time: a count of 65,535 applies that many
    // components, which is slow to run often.
    const uint16_t count = static_cast<uint16_t>((data[1] << 8 | data[2]) >> (mode >> 5));
    const uint8_t encoding = mode & 3;
    std::vector<uint8_t> body = (encoding == 3 && (mode & 4))
                                    ? MakePlanes(data + 3, size - 3)
                                    : std::vector<uint8_t>(data + 3, data + size);
    body.resize(std::min<size_t>(body.size(), 60000));
    std::vector<uint8_t> packet{0xD8, 0, 0, encoding, static_cast<uint8_t>((mode >> 3) & 1)};
    PutBE(packet, kSerial, 4);
    PutBE(packet, mode, 4);
    PutBE(packet, count, 2);
    PutBE(packet, static_cast<uint32_t>(body.size()), 2);
    packet.insert(packet.end(), body.begin(), body.end());
    packet[1] = static_cast<uint8_t>(packet.size() >> 8);
    packet[2] = static_cast<uint8_t>(packet.size());
    HandleCustomHousePacket(packet);

    const auto& entries = CHouseDesignCache::Entries();
    if (!entries.empty()) {
        const CHouseCacheEntry& e = *entries.front();
        if (e.components.size() > size_t{count} + 1 || e.components.empty()) {
            std::abort();
        }
        if (!house->multiList || house->multiList->nodes.size() + 1 > e.components.size()) {
            std::abort();
        }
        // The grid the designer builds over the fuzz multi's bounds (x and y -9..9, the row in
        // front included), every piece of the design checked against it.
        CHousePlacementGrid grid(housefuzz::kHouseX, housefuzz::kHouseY, 0, housefuzz::kHouseX - 9,
                                 housefuzz::kHouseX + 9, housefuzz::kHouseY - 9,
                                 housefuzz::kHouseY + 10, 4);
        grid.Build(kSerial);
        grid.CheckAll(false);
        for (const HouseDesignComponent& c : e.components) {
            grid.IsLegal({c.graphic, c.hue, static_cast<int16_t>(housefuzz::kHouseX + c.dx),
                          static_cast<int16_t>(housefuzz::kHouseY + c.dy), c.dz});
        }
    }
    if (designing) {
        ExerciseDesigner(data, size, house);
        CHouseDesigner::EndDesign();
    }
    RemoveOutOfRangeObjects();
    house->Destroy();
    CHouseDesignCache::Clear();
    if (GetWorldLists().ranged.head) {
        std::abort();  // a component outlived its house
    }
    return 0;
}
