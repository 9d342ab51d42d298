// The player's skills on the test shard: the full list (0x3A type 2, with caps) it answers a
// skills query with, and the locks the client sets, kept across sessions.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/testshard/shard_packets.h"

namespace testshard {

inline constexpr size_t kShardSkillCount = 55;

class ShardSkills {
public:
    // Every skill with a value of its own (in tenths), its base a little lower, cap 100.0.
    Packet List() const;
    // A lock change (0x3A: skill, state) from the client; an empty text when it names no skill
    // or state, else what the shard notes.
    std::string OnLockPacket(const Packet& packet);
    uint8_t LockOf(size_t skill) const { return skill < kShardSkillCount ? locks_[skill] : 0; }

private:
    std::array<uint8_t, kShardSkillCount> locks_{};
};

}  // namespace testshard
