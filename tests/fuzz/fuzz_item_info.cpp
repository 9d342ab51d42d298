// Outside item information messages (general information 0x10, from the field after the serial)
// into popups over a world item, an item in an open container window, an item in a closed
// container and a worn item: the first byte picks the item and the pixel mode, the rest is the
// message (full range). Each popup is laid out, drawn in a whole frame, touched by the pointer
// and drawn again.
#include <cstdint>
#include <vector>

#include "app/settings/settings.h"
#include "gump/core/gump_factory.h"
#include "gump_fuzz_screen.h"
#include "net/handlers/general_info/general_info_packet.h"
#include "solid_unicode_font.h"
#include "windows/character/items/item_info_gump.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/terrain/terrain_view.h"

namespace {

constexpr uint32_t kPlayer = 0x00000100;
constexpr uint32_t kGround = 0x40000001;
constexpr uint32_t kOpenBox = 0x40000002;
constexpr uint32_t kInOpenBox = 0x40000003;
constexpr uint32_t kClosedBox = 0x40000004;
constexpr uint32_t kInClosedBox = 0x40000005;
constexpr uint32_t kWorn = 0x40000006;
constexpr uint32_t kItems[] = {kGround, kInOpenBox, kInClosedBox, kWorn};
constexpr int32_t kX = 1000, kY = 1000;

uint32_t XY(int32_t x, int32_t y) {
    return static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 16;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzfont::StartWithFonts("qm-fuzz-item-info-");
    gumpfuzz::InitScreen();
    InitWorldObjects();
    SetViewCentre(kX, kY, 0, -1);
    CreatePlayerMobile();
    g_Player->SetSerial(kPlayer);
    g_Player->SetGraphic(400);
    g_Player->PlaceInWorld(XY(kX, kY), 0);
    CreateItem(kGround, 0x0F3F, 0)->PlaceInWorld(XY(kX + 1, kY), 0);
    auto* open = new CContainerItem(kOpenBox, 0x0E76, 0);
    open->PlaceInWorld(XY(kX, kY + 1), 0);
    CreateItem(kInOpenBox, 0x0F40, 0)->PutIntoContainer(open, XY(30, 40), 0);
    auto* closed = new CContainerItem(kClosedBox, 0x0E76, 0);
    closed->PlaceInWorld(XY(kX + 1, kY + 1), 0);
    CreateItem(kInClosedBox, 0x0F41, 0)->PutIntoContainer(closed, XY(30, 40), 0);
    CreateItem(kWorn, 0x1415, 0)->EquipOnMobile(g_Player, 1);
    OpenGump(open, 0x3C, nullptr, true, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) {
        return 0;
    }
    g_Use565 = data[0] & 1;
    const uint32_t serial = kItems[(data[0] >> 1) & 3];
    std::vector<uint8_t> packet{0xBF, 0, 0, 0x00, 0x10};
    for (int shift = 24; shift >= 0; shift -= 8) {
        packet.push_back(static_cast<uint8_t>(serial >> shift));
    }
    packet.insert(packet.end(), data + 1, data + size);
    packet[1] = static_cast<uint8_t>(packet.size() >> 8);
    packet[2] = static_cast<uint8_t>(packet.size());
    HandleGeneralInfoPacket(packet);
    gumpfuzz::DrawFrame();
    CItem* item = FindObjectBySerial(serial);
    for (CBarkGump* t = item ? item->overheadText : nullptr; t; t = t->chainNext) {
        if (t->IsItemInfoGump()) {
            t->OnMouseMove(t->width / 2, t->height / 2);
            t->OnMouseLeave();
            gumpfuzz::DrawFrame();
            delete t;
            break;
        }
    }
    g_Use565 = 0;
    return 0;
}
