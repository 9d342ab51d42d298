// Least forms of network operations whose own code is not built yet.
#include "net/in_world.h"
#include "net/packet_codec.h"

// No connection exists yet: packets built anywhere go nowhere.
bool SendPacket(std::span<const uint8_t>) {
    return false;
}

// No login flow yet: the world is never entered.
int32_t InWorldFlag = 0;
