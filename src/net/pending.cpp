// Least forms of network operations whose own code is not built yet.
#include "net/packet_codec.h"

// No connection exists yet: packets built anywhere go nowhere.
bool SendPacket(std::span<const uint8_t>) {
    return false;
}
