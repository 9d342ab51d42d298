// CGenericGump: a window described by the server in the layout language and answered with a
// reply packet.
#pragma once

#include "gump/gump.h"

class CGenericGump : public CGump {
public:
    bool IsGenericGump() const override { return true; }
    bool IsClosable() const override { return closable != 0; }
    // Answers the server with the button id (and the state of the gump's controls).
    void SendReply(int32_t buttonId);

    uint32_t serial = 0;
    uint32_t gumpId = 0;
    uint8_t closable = 1;
};
