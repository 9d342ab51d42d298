// Outside 0x7C, 0xAB and 0x98 packets through their decoders: a refused packet yields nothing,
// an accepted one holds only what its bytes carry.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/handlers/picker_packets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 70000) {
        return 0;
    }
    static constexpr uint8_t kIds[] = {0x7C, 0xAB, 0x98};
    std::vector<uint8_t> packet = {kIds[data[0] % 3], 0, 0};
    packet.insert(packet.end(), data + 2, data + size);
    const size_t length = (data[1] & 1) ? packet.size() : (data[1] * 7) % (packet.size() + 1);
    packet[1] = static_cast<uint8_t>(length >> 8);
    packet[2] = static_cast<uint8_t>(length);
    switch (packet[0]) {
        case 0x7C: {
            PickerRequest r;
            const bool ok = DecodePickerPacket(packet, r);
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
            if (a.name.size() > 30) {
                std::abort();
            }
        }
    }
    return 0;
}
