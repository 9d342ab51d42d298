// The party chat window and the party table: the player's party, members 1 to 10 by slot.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CGump;

// The party chat window, or null.
CGump* GetPartyChatGump();
// Open or raise the party window and the party chat window.
void OpenPartyGump();
void OpenPartyChatGump();

// The party table: the serials of the party's members.
class CPartyTable {
public:
    static bool IsMember(uint32_t serial);
    // The serial of member n (1..10); 0 for an empty slot.
    static uint32_t GetMemberSerial(int32_t n);
    static std::string GetMemberName(int32_t n);
    // The member of the serial takes the name (at most 29 characters).
    static void SetMemberName(uint32_t serial, std::string_view name);
    // An invitation to a party waits for its answer.
    static bool HasInvitation();
    static void ClearInvitation();
};
