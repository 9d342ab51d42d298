/*
 * Sends the skill list with the locks that OnLockPacket last accepted.
 */
#include "tools/testshard/shard_skills.h"

namespace testshard {

Packet ShardSkills::List() const {
    PacketBuilder p(0x3A, true);
    p.U8(2);
    for (size_t n = 0; n < kShardSkillCount; ++n) {
        // Skill 5 gets (865 + 250) % 1000 = 115, and its base is 115 - 11 = 104.
        const auto value = static_cast<uint16_t>((n * 173 + 250) % 1000);
        // Ids start at 1 because a zero id ends the list; OnLockPacket's skill numbers start at 0.
        p.U16(static_cast<uint16_t>(n + 1)).U16(value).U16(value - value / 10).U8(locks_[n]);
        p.U16(1000);
    }
    return p.U16(0).Take();
}

std::string ShardSkills::OnLockPacket(const Packet& packet) {
    if (packet.size() < 6) {
        return {};
    }
    const size_t skill = static_cast<size_t>(packet[3] << 8 | packet[4]);
    const uint8_t state = packet[5];
    if (skill >= kShardSkillCount || state > 2) {
        return {};
    }
    locks_[skill] = state;
    return "skill " + std::to_string(skill) + " lock " + std::to_string(state);
}

}  // namespace testshard
