// The server selection window of the login sequence, which opens the server list chooser.
#pragma once

#include <cstdint>
#include <string_view>

#include "gump/core/gump.h"

class CServerSelectGump : public CGump {
public:
    // Remembers the chosen shard's name, stores "LastServerID", sends the server selection and
    // closes the window.
    virtual void SelectServer(int32_t serverId, std::string_view name);
    // Refills the chooser's rows in its current sort order and repaints.
    virtual void RefreshRows();
};
