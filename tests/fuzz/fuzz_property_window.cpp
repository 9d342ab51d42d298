// Outside property lists (0xD6, from the field after the length) for an item hovered in a
// container window, shown in the property window in each of the four modes and drawn in whole
// frames; modes 2 and 3 also make the icon. The first byte picks the mode and the pixel mode;
// the rest is the message body with full-range revisions, numbers and texts.
#include <cstdint>
#include <vector>

#include "app/settings/settings.h"
#include "container_fuzz_data.h"
#include "fuzz_player_world.h"
#include "gump/core/gump_factory.h"
#include "gump_fuzz_screen.h"
#include "net/handlers/property_buff_packets.h"
#include "net/login/login_flow.h"
#include "solid_unicode_font.h"
#include "windows/character/items/item_prop_gump.h"
#include "windows/character/items/item_props.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/terrain/terrain_view.h"
#include "world/view/property_list.h"

namespace {

constexpr uint32_t kPlayer = 0x00000100;
constexpr uint32_t kBackpack = 0x40000001;
constexpr uint32_t kCoins = 0x40000002;
constexpr int32_t kX = 1000, kY = 1000;

using fuzzworld::XY;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    containerfuzz::WriteArts(fuzzfont::StartWithFonts("qm-fuzz-property-"));
    fuzzworld::StartPlayerWorld(kPlayer, kX, kY, true);
    auto* backpack = new CContainerItem(kBackpack, 0x0E75, 0);
    backpack->PlaceInWorld(XY(kX, kY + 1), 0);
    CreateItem(kCoins, containerfuzz::kCoin, 0)->PutIntoContainer(backpack, XY(40, 60), 0);
    SetLoginFlags(1u << 5);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) {
        return 0;
    }
    g_Use565 = (data[0] >> 2) & 1;
    ItemProps::SetMode(data[0] & 3, false);
    // The list is about the coins unless the message names another object.
    std::vector<uint8_t> packet{0xD6, 0, 0, 0, 1};
    for (int shift = 24; shift >= 0; shift -= 8) {
        packet.push_back(static_cast<uint8_t>(kCoins >> shift));
    }
    packet.insert(packet.end(), data + 1, data + size);
    packet[1] = static_cast<uint8_t>(packet.size() >> 8);
    packet[2] = static_cast<uint8_t>(packet.size());
    HandlePropertyListPacket(packet);
    // Modes 1 and 3 show the list at once (3 by a click); modes 0 and 2 after their wait, whose
    // end is where the window is opened here.
    const int32_t mode = data[0] & 3;
    const bool html = (data[0] & 8) != 0;
    ItemProps::SetMode(mode, false);
    if (mode == ItemProps::kModeAlwaysUp || mode == ItemProps::kModeSingleClick) {
        ItemProps::OnHover(kCoins, mode == ItemProps::kModeSingleClick, html);
    } else {
        (new CItemPropGump(-1, -1))->ShowList(kCoins, html, true);
    }
    gumpfuzz::DrawFrame();
    if (CItemPropGump* window = GetItemPropGump()) {
        window->Collapse();
        gumpfuzz::DrawFrame();
        delete window;
    }
    CPropertyListCache::Clear();
    g_Use565 = 0;
    return 0;
}
