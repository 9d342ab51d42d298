// The party requests of the general information packet (0xBF sub-command 6): adding and
// removing members, private and public messages, the loot permission and the answers to an
// invitation. Each builds its packet and sends it (nothing without a connection).
#pragma once

#include <cstdint>
#include <string_view>

// Add (0: the server asks for a target), remove (0: the server asks; the player's own serial:
// leave the party).
void SendPartyAddMember(uint32_t serial);
void SendPartyRemoveMember(uint32_t serial);
// The text up to its first zero unit, cut to what the packet carries (118 units, 116 for a
// private message); the caller's text is left as it is.
void SendPartyMessage(std::u16string_view text);
void SendPartyPrivateMessage(std::u16string_view text, uint32_t serial);
// Whether party members may loot the player's corpse (the party table's flag).
void SendPartyLootPermission();
// Accepting sends the loot permission too.
void SendPartyAccept();
void SendPartyDecline();
