// The party chat window.
#pragma once

#include <cstdint>

class CGump;

// The party chat window, or null.
CGump* GetPartyChatGump();

// The party table: the serials of the party's members.
class CPartyTable {
public:
    static bool IsMember(uint32_t serial);
};
