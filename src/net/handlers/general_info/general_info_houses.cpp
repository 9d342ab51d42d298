// The 0xBF sub-commands of custom houses: a design revision (the cached design serves, or the
// design is asked for) and the house designer's actions.
#include <array>

#include "app/data/byte_reader.h"
#include "gump/core/gump_system.h"
#include "net/handlers/general_info/general_info_packet.h"
#include "net/handlers/general_info/general_info_subcommands.h"
#include "windows/world/house/house_design_gump.h"
#include "windows/world/house/house_designer.h"
#include "world/houses/house_design_cache.h"
#include "world/houses/multi_components.h"
#include "world/objects/item.h"

namespace {

constexpr uint16_t kHouseDesignRequest = 0x1E;

enum HouseDesignAction : uint8_t {
    kAddComponent = 1,
    kRemoveComponent = 2,
    kRemoveFromMulti = 3,
    kBeginDesign = 4,
    kEndDesign = 5,
};

void SendHouseDesignRequest(uint32_t serial) {
    // Nine bytes hold the packet id, the two-byte length, the two-byte sub-command and the
    // four-byte serial.
    std::array<uint8_t, 9> buffer{};
    PacketWriter w = BeginGeneralInfoPacket(buffer, kHouseDesignRequest);
    PacketWriteLong(w, serial);
    SendPacket(w);
}

// x goes in the low 16 bits and y in the high 16. The masks keep a negative x from spilling into
// y: x = -1, y = 2 packs to 0x0002FFFF.
uint32_t PackXY(int32_t x, int32_t y) {
    return (static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) & 0xFFFF) << 16;
}

// The component at the offsets leaves the house's list, and the house with its components is
// placed where it stands again.
void RemoveFromMulti(uint32_t serial, const HouseDesignComponent& component) {
    CItem* house = FindObjectBySerial(serial);
    if (!house || !house->multiList) {
        return;
    }
    // The component is found by its offsets from the house, while the moves below take the house's
    // world position; both use the same packing.
    house->multiList->RemoveAt(PackXY(component.dx, component.dy), component.dz);
    const uint32_t xy = PackXY(house->x, house->y);
    house->MoveTo(xy, house->z);
    house->MoveMultiComponents(xy, house->z);
}

}  // namespace

void ReadHouseRevision(GeneralInfoFields fields) {
    ByteReader r(fields);
    const uint32_t serial = r.U32BE();
    const auto revision = static_cast<int32_t>(r.U32BE());
    if (!r.Ok()) {
        return;
    }
    CHouseCacheEntry* entry = CHouseDesignCache::Find(serial);
    // Only an equal revision reuses the cached design. Any other, older or newer, drops the entry
    // and asks the server for the design.
    if (entry && entry->revision == revision) {
        CHouseDesignCache::ApplyTo(serial);
    } else {
        if (entry) {
            CHouseDesignCache::Remove(serial);
        }
        SendHouseDesignRequest(serial);
    }
    // This runs after both branches, but only when the designer is open on this same house. The
    // tool window may be absent, and then only the floor and component display is renewed.
    if (CHouseDesigner::IsDesigning() && CHouseDesigner::GetHouseSerial() == serial) {
        CHouseDesigner::RefreshFloorDisplay();
        CHouseDesigner::UpdateComponentVisibility();
        if (CHouseDesignGump* tools = CHouseDesigner::GetToolWindow()) {
            tools->Refresh();
        }
    }
}

void ReadHouseDesign(GeneralInfoFields fields) {
    ByteReader r(fields);
    const uint32_t serial = r.U32BE();
    const uint8_t action = r.U8();
    // The component's fields are read for every action, even for beginning and ending a design,
    // which do not use them. A packet without them is therefore dropped whatever its action.
    HouseDesignComponent component;
    component.graphic = r.U16BE();
    component.dx = r.I16BE();
    component.dy = r.I16BE();
    component.dz = r.I8();
    if (!r.Ok()) {
        return;
    }
    switch (action) {
        case kBeginDesign:
            CHouseDesigner::BeginDesign(serial);
            break;
        case kEndDesign:
            // Ending takes no serial: it applies to the designer's current session, whichever
            // house the packet names.
            CHouseDesigner::EndDesign();
            break;
        case kAddComponent:
            CHouseDesigner::AddComponentToMulti(serial, component);
            break;
        case kRemoveComponent:
            CHouseDesigner::RemoveComponentFromMulti(serial, component);
            break;
        case kRemoveFromMulti:
            // Unlike the other actions, this one bypasses the designer and edits the house
            // object's own list, so it works without a design session.
            RemoveFromMulti(serial, component);
            break;
        default:
            break;
    }
}
