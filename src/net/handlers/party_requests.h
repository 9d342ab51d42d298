// The party requests of the general information packet (0xBF, sub-command 6) that the speech
// line sends.
#pragma once

#include <cstdint>
#include <string_view>

// Add (0: choose by target), remove (0: the player's choice, the player's own serial: quit).
void SendPartyAddRequest(uint32_t serial);
void SendPartyRemoveRequest(uint32_t serial);
void SendPartyPrivateMessage(uint32_t serial, std::u16string_view text);
void SendPartyPublicMessage(std::u16string_view text);
void SendPartyAccept();
void SendPartyDecline();
