// The connection class the client opens: it hands each framed packet to the handler of its id
// and decides what a lost connection means for the shard list and the user.
#pragma once

#include "net/transport/packet_connection.h"

class CGameConnection : public CPacketConnection {
public:
    void OnConnectionLost() override;
    void DispatchPacket(std::span<const uint8_t> packet) override;
};
