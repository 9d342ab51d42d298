// A party line that tells one member: "t" or "T", spaces, a member number 1 to 10, then the
// message (the space after the number stays part of it).
#pragma once

#include <cstdint>
#include <string_view>

struct PartyTell {
    int32_t member = 0;  // 0: not a tell
    std::u16string_view message;
};

PartyTell ParsePartyTell(std::u16string_view line);
