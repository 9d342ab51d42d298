/*
 * Keeps the party in one file-local state object that the static methods read and change, so there
 * is a single table for the whole program. Members sit in fixed slots where serial 0 marks a free
 * one: lookups by serial scan the slots, lookups by number index them from 1. Storing a new member
 * list drops the old names, so names have to be set after the members they belong to.
 */
#include "net/handlers/general_info/party_table.h"

#include <algorithm>
#include <array>

namespace {

struct PartyMember {
    uint32_t serial = 0;
    std::string name;
};

struct PartyState {
    std::array<PartyMember, kPartySize> members{};
    // Outside a party the player may add members: it leads.
    bool leader = true;
    bool invited = false;
    uint32_t inviter = 0;
    uint8_t canLoot = 0;
};

PartyState g_party;

constexpr size_t kMaxNameBytes = 31;

PartyMember* FindMember(uint32_t serial) {
    // Free slots hold serial 0, so without this test a search for 0 would return the first free
    // slot as if it were a member.
    if (serial == 0) {
        return nullptr;
    }
    for (PartyMember& m : g_party.members) {
        if (m.serial == serial) {
            return &m;
        }
    }
    return nullptr;
}

const PartyMember* MemberAt(int32_t n) {
    // n counts from 1: n = 1 is slot 0 and n = 10 is slot 9, while 0, 11 and negative numbers give
    // null.
    return n >= 1 && n <= kPartySize ? &g_party.members[static_cast<size_t>(n - 1)] : nullptr;
}

}  // namespace

void CPartyTable::Clear() {
    g_party = PartyState{};
}

void CPartyTable::SetMembers(std::span<const uint32_t> serials) {
    g_party.members = {};
    const size_t count = std::min(serials.size(), g_party.members.size());
    for (size_t i = 0; i < count; ++i) {
        g_party.members[i].serial = serials[i];
    }
}

void CPartyTable::RemoveMember(uint32_t serial) {
    // Repeats so that a serial stored twice goes from both slots. It ends because each pass zeroes
    // the serial it found, and serial 0 finds nothing.
    while (PartyMember* m = FindMember(serial)) {
        *m = PartyMember{};
    }
}

int32_t CPartyTable::GetMemberCount() {
    return static_cast<int32_t>(std::count_if(g_party.members.begin(), g_party.members.end(),
                                              [](const PartyMember& m) { return m.serial != 0; }));
}

bool CPartyTable::IsMember(uint32_t serial) {
    return FindMember(serial) != nullptr;
}

uint32_t CPartyTable::GetMemberSerial(int32_t n) {
    const PartyMember* m = MemberAt(n);
    return m ? m->serial : 0;
}

std::string CPartyTable::GetMemberName(int32_t n) {
    const PartyMember* m = MemberAt(n);
    return m ? m->name : std::string();
}

std::string CPartyTable::FindMemberName(uint32_t serial) {
    const PartyMember* m = FindMember(serial);
    return m ? m->name : std::string();
}

void CPartyTable::SetMemberName(uint32_t serial, std::string_view name) {
    if (PartyMember* m = FindMember(serial)) {
        m->name = std::string(name.substr(0, kMaxNameBytes));
    }
}

bool CPartyTable::IsLeader() {
    return g_party.leader;
}

void CPartyTable::SetLeader(bool on) {
    g_party.leader = on;
}

bool CPartyTable::HasInvitation() {
    return g_party.invited;
}

uint32_t CPartyTable::GetInviter() {
    return g_party.inviter;
}

void CPartyTable::SetInvitation(uint32_t inviter) {
    g_party.inviter = inviter;
    g_party.invited = true;
}

void CPartyTable::ClearInvitation() {
    // The inviter's serial stays behind; the flag alone tells whether an invitation waits.
    g_party.invited = false;
}

uint8_t CPartyTable::GetCanLoot() {
    return g_party.canLoot;
}

void CPartyTable::SetCanLoot(uint8_t canLoot) {
    g_party.canLoot = canLoot;
}
