// The login flow's state that other subsystems test: the login flags of the character list.
#pragma once

#include <cstdint>

// Takes the character list's 32-bit flags word apart into login flags 0 and 2..10.
void SetLoginFlags(uint32_t flags);
// Whether login flag n (bit n of the flags word) is set.
bool TestLoginFlag(int32_t flag);
