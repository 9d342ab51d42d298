// The party table: the ten members of the player's party (the first is the leader) with their
// names, whether the player leads, the invitation waiting for an answer and whether members may
// loot the player's corpse. Filled by the party packets; main thread only.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

inline constexpr int32_t kPartySize = 10;
// The name of a member that is not in the world, until its status arrives.
inline constexpr std::string_view kNotOnlineName = "<Not Online>";

class CPartyTable {
public:
    // Members and invitation go, and the player leads again (logout).
    static void Clear();
    // Empties the member slots and stores the serials (the first ten) with empty names.
    static void SetMembers(std::span<const uint32_t> serials);
    // Every slot holding the serial is emptied (the others keep their places).
    static void RemoveMember(uint32_t serial);
    static int32_t GetMemberCount();
    // Serial 0 is never a member.
    static bool IsMember(uint32_t serial);
    // The serial of member n (1..10); 0 for an empty slot.
    static uint32_t GetMemberSerial(int32_t n);
    // The name of member n (1..10), or of the member with the serial; empty when none.
    static std::string GetMemberName(int32_t n);
    static std::string FindMemberName(uint32_t serial);
    // Names the member with the serial (cut to 31 bytes); nothing for a serial not listed.
    static void SetMemberName(uint32_t serial, std::string_view name);

    static bool IsLeader();
    static void SetLeader(bool on);

    // An invitation to a party waits for its answer.
    static bool HasInvitation();
    static uint32_t GetInviter();
    static void SetInvitation(uint32_t inviter);
    static void ClearInvitation();

    static uint8_t GetCanLoot();
    static void SetCanLoot(uint8_t canLoot);
};
