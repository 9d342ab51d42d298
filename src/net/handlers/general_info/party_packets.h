// The party sub-command of the general information packet (0xBF sub-command 6): the member
// list, a member leaving, party messages and invitations.
#pragma once

#include <cstdint>
#include <span>

// Reads the whole 0xBF packet again, from the party command after the sub-command.
void HandlePartyPacket(std::span<const uint8_t> packet);
