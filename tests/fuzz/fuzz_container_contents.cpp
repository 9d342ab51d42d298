// Outside container contents (0x3C, then 0x25) into open container windows drawn in whole
// frames: a backpack window (gump 60, minimizable) and a tall board (gump 2330, pieces drawn as
// gump art), each entry with full-range serials, graphics, amounts, places and hues. The first
// byte picks the window, the pixel mode and whether an item is hovered; the rest is the message
// body. Each window is drawn, hovered, hit and closed again, and the world keeps what it holds.
#include <cstdint>
#include <vector>

#include "app/settings/settings.h"
#include "container_fuzz_data.h"
#include "fuzz_player_world.h"
#include "gump/core/gump_factory.h"
#include "gump_fuzz_screen.h"
#include "net/handlers/world_object_packets.h"
#include "solid_unicode_font.h"
#include "windows/character/items/container_gump.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/terrain/terrain_view.h"

namespace {

constexpr uint32_t kPlayer = 0x00000100;
constexpr uint32_t kBackpack = 0x40000001;
constexpr uint32_t kBoard = 0x40000002;
constexpr int32_t kX = 1000, kY = 1000;

using fuzzworld::XY;

// The two containers, made again when an input's records took one's serial for another object.
CContainerItem* Container(bool board) {
    const uint32_t serial = board ? kBoard : kBackpack;
    CItem* found = FindObjectBySerial(serial);
    if (found && found->IsContainer()) {
        return static_cast<CContainerItem*>(found);
    }
    if (found) {
        found->Destroy();
    }
    auto* made = new CContainerItem(serial, board ? 4006 : 0x0E75, 0);
    made->PlaceInWorld(board ? XY(kX + 1, kY) : XY(kX, kY + 1), 0);
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    containerfuzz::WriteArts(fuzzfont::StartWithFonts("qm-fuzz-container-"));
    fuzzworld::StartPlayerWorld(kPlayer, kX, kY, true);
    Container(false);
    Container(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) {
        return 0;
    }
    const bool board = data[0] & 1;
    g_Use565 = (data[0] >> 1) & 1;
    CContainerItem* owner = Container(board);
    CGump* window = OpenGump(owner, board ? 2330 : 60, nullptr, true, false);
    // The body: the contents message (count, entries), then, after a zero byte, one 0x25 entry.
    std::vector<uint8_t> contents{0x3C, 0, 0};
    contents.insert(contents.end(), data + 1, data + size);
    contents[1] = static_cast<uint8_t>(contents.size() >> 8);
    contents[2] = static_cast<uint8_t>(contents.size());
    HandleContainerContentsPacket(contents);
    if (size >= 20) {
        std::vector<uint8_t> one{0x25};
        one.insert(one.end(), data + size - 19, data + size);
        HandleContainerItemPacket(one);
    }
    gumpfuzz::DrawFrame();
    if (window && IsValidObject(window) && window->IsContainerGump()) {
        auto* container = static_cast<CContainerGump*>(window);
        for (int32_t y = 0; y < container->height; y += 23) {
            for (int32_t x = 0; x < container->width; x += 17) {
                container->ItemAt(x, y);
            }
        }
        if (data[0] & 4) {
            container->OnMouseMove(container->width / 2, container->height / 2);
            gumpfuzz::DrawFrame();
            container->OnMouseLeave();
        }
        container->DrawContents({0, 0, container->width - 1, container->height - 1});
        gumpfuzz::DrawFrame();
        delete container;
    }
    // The records may have replaced the container by another object of its serial.
    if (CItem* now = FindObjectBySerial(board ? kBoard : kBackpack); now && now->IsContainer()) {
        static_cast<CContainerItem*>(now)->DeleteContents();
    }
    g_Use565 = 0;
    return 0;
}
