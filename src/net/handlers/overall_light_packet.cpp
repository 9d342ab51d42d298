/*
 * Skips the packet id, reads one level byte and, if it is a new level within range, stores it
 * before asking for the redraw.
 */
#include "net/handlers/overall_light_packet.h"

#include "app/data/byte_reader.h"
#include "gfx/world/lighting.h"
#include "world/objects/static_item.h"

namespace {
constexpr int32_t kMaxOverallLight = 30;
}  // namespace

void HandleOverallLightPacket(std::span<const uint8_t> packet) {
    ByteReader r(packet);
    r.Skip(1);
    const int32_t level = r.U8();
    if (!r.Ok() || level == GetOverallLight() || level > kMaxOverallLight) {
        return;
    }
    SetOverallLight(level);
    RedrawForLightChange();
}
