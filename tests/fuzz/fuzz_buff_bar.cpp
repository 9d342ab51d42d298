// Arbitrary bytes as a series of buff packets (0xDF) for an open buff bar, in an orientation of
// the input: each packet adds, updates or removes icons through the buff repository; the bar
// shows only buffs with icon art, the icon under any point is in its strip, its tooltip is
// built, and a frame is drawn. The bar is then opened again from the stored buffs.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "app/settings/settings.h"
#include "gump/desktop/desktop.h"
#include "gump_fuzz_screen.h"
#include "net/handlers/property_buff_packets.h"
#include "net/transport/packet_dispatch.h"
#include "windows/character/bars/buff_icons_gump.h"
#include "world/actions/buff_repository.h"
#include "world/actions/timers.h"

namespace {

void CheckBar(const uint8_t* points, size_t count) {
    CBuffIconsGump* bar = GetBuffIconsGump();
    if (!bar) {
        std::abort();
    }
    for (const BuffIconRecord& icon : bar->icons) {
        if (icon.gumpId < 30010 || icon.gumpId > 30057) {
            std::abort();  // only buffs with an icon art are shown
        }
    }
    for (size_t i = 0; i + 2 <= count && i < 32; i += 2) {
        const int32_t px = static_cast<int8_t>(points[i]) + 60;
        const int32_t py = static_cast<int8_t>(points[i + 1]) + 60;
        const int32_t index = bar->IconIndexAt(px, py);
        if (index < -1 || index >= std::max(bar->rows, bar->columns)) {
            std::abort();
        }
        int32_t sx = px, sy = py;
        bar->LocalToScreen(sx, sy);
        (void)bar->GetToolTipString(sx, sy);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gumpfuzz::InitScreen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3 || size > 70000) {
        return 0;
    }
    g_BuffIconsGumpOrientation = data[0] % 4;
    CDataRepository::Clear();
    CTimerManager::Reset();
    OpenBuffIconsGump();
    // Each packet: a length byte, then that many bytes after the 0xDF id and its length field.
    const PacketHandler handle = FindPacketHandler(0xDF);
    size_t at = 1;
    while (at < size) {
        const size_t length = std::min<size_t>(data[at], size - at - 1);
        std::vector<uint8_t> packet = {0xDF, 0, 0};
        packet.insert(packet.end(), data + at + 1, data + at + 1 + length);
        packet[1] = static_cast<uint8_t>(packet.size() >> 8);
        packet[2] = static_cast<uint8_t>(packet.size());
        handle(packet);
        at += length + 1;
    }
    CheckBar(data, size);
    gumpfuzz::DrawFrame();
    ToggleBuffIconsGump();
    ToggleBuffIconsGump();
    CheckBar(data, size);
    gumpfuzz::DrawFrame();
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    CDataRepository::Clear();
    return 0;
}
