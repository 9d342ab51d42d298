// Least forms of network operations whose own code is not built yet.
#include "net/handlers/party_requests.h"

// The general information packet is not built: party requests are not sent.
void SendPartyAddRequest(uint32_t) {}
void SendPartyRemoveRequest(uint32_t) {}
void SendPartyPrivateMessage(uint32_t, std::u16string_view) {}
void SendPartyPublicMessage(std::u16string_view) {}
void SendPartyAccept() {}
void SendPartyDecline() {}
