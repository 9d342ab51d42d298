// Least forms of network operations whose own code is not built yet.
#include "net/cafe_session.h"
#include "net/in_world.h"
#include "net/packet_codec.h"

// No connection exists yet: packets built anywhere go nowhere.
bool SendPacket(std::span<const uint8_t>) {
    return false;
}

// No login flow yet: the world is never entered.
int32_t InWorldFlag = 0;

#include "net/login_flow.h"

namespace {
uint32_t g_loginFlags = 0;
}  // namespace

// The flags as the word carries them; bit 1 belongs to the server-kept settings, not to them.
void SetLoginFlags(uint32_t flags) {
    g_loginFlags = flags & 0x7FD;
}

bool TestLoginFlag(int32_t flag) {
    return flag >= 0 && flag < 32 && (g_loginFlags >> flag & 1) != 0;
}
// No internet-cafe session is reported yet, so there are no values to read.
void LoadIGRRegistrySettings() {}
