// Outside 0x7C, 0xAB and 0x98 packets through their decoders: a refused packet yields nothing,
// an accepted one holds only what its bytes carry. A 0x95 opens the hue picker, which is then
// pressed and dragged at points of the input, its slider set to any position and range, drawn,
// and closed (answering the server).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gump/controls/thumb_gump.h"
#include "gump_fuzz_screen.h"
#include "net/handlers/picker_packets.h"
#include "windows/character/pickers/hue_gump.h"
#include "world/objects/world_packets.h"

namespace {

// Feeds one packet to the handler twice, then drives the picker it opened with the same input
// bytes the packet was built from.
void PickHues(const std::vector<uint8_t>& packet, const uint8_t* data, size_t size) {
    HandleHuePickerPacket(packet);
    HandleHuePickerPacket(packet);
    CHueGump* picker = nullptr;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsHueGump()) {
            if (picker) {
                std::abort();  // one window per serial
            }
            picker = static_cast<CHueGump*>(g);
        }
    }
    // The handler may open nothing, for instance for a body cut short, and then there is nothing
    // to drive.
    if (!picker) {
        return;
    }
    // Four bytes make one round, at most 16 of them (i = 3 to 63). The signed offsets put x in
    // -8..247 and y in -48..207, so presses can also land at negative coordinates.
    for (size_t i = 3; i + 4 <= size && i < 64; i += 4) {
        const int32_t x = static_cast<int8_t>(data[i]) + 120,
                      y = static_cast<int8_t>(data[i + 1]) + 80;
        picker->OnLButtonDown(x, y);
        picker->HandleCapturedMouseMove(x + data[i + 2] - 128, y + data[i + 3] - 128);
        picker->OnLButtonUp(x, y);
        // Both values are signed bytes, so a zero or negative range is tried too.
        picker->OnScroll(static_cast<int8_t>(data[i + 2]), static_cast<int8_t>(data[i + 3]),
                         picker->thumb);
        // Hues run in groups of five from 2, and the shade is the place within the group: hue 9
        // gives (7 + 1000) % 5 = 2. Adding 1000 keeps the remainder and stops hues 0 and 1 from
        // going negative.
        if ((picker->selectedHue - 2 + 1000) % 5 != picker->shade % 5 || picker->shade > 4) {
            std::abort();
        }
    }
    gumpfuzz::DrawFrame();
    delete picker;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gumpfuzz::InitScreen();
    // Replies are dropped, as there is no server.
    SetWorldPacketSender([](std::span<const uint8_t>) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 70000) {
        return 0;
    }
    static constexpr uint8_t kIds[] = {0x7C, 0xAB, 0x98, 0x95};
    if (data[0] % 4 == 3) {
        std::vector<uint8_t> packet = {0x95};
        // No length field here: up to eight input bytes follow the id.
        packet.insert(packet.end(), data + 1, data + std::min<size_t>(size, 9));
        PickHues(packet, data, size);
        return 0;
    }
    std::vector<uint8_t> packet = {kIds[data[0] % 4], 0, 0};
    packet.insert(packet.end(), data + 2, data + size);
    // An odd byte gives the true size, an even one a length from 0 to that size: 4 with a 20-byte
    // packet gives 28 % 21 = 7. Above 65535 the field keeps only the low 16 bits.
    const size_t length = (data[1] & 1) ? packet.size() : (data[1] * 7) % (packet.size() + 1);
    packet[1] = static_cast<uint8_t>(length >> 8);
    packet[2] = static_cast<uint8_t>(length);
    switch (packet[0]) {
        case 0x7C: {
            PickerRequest r;
            const bool ok = DecodePickerPacket(packet, r);
            // Graphics and names must stay paired, and a refusal must leave no graphics behind.
            if (r.graphics.size() != r.names.size() || r.graphics.size() > 255 ||
                (!ok && !r.graphics.empty()) || r.prompt.size() > 255) {
                std::abort();
            }
            break;
        }
        case 0xAB: {
            TextEntryRequest r;
            if (!DecodeTextEntryDialogPacket(packet, r) && !r.prompt.empty()) {
                std::abort();
            }
            break;
        }
        default: {
            NameAnswer a;
            DecodeNamePacket(packet, a);
            // The result is ignored because the limit holds for refused packets too.
            if (a.name.size() > 30) {
                std::abort();
            }
        }
    }
    return 0;
}
