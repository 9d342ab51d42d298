// The server list the login server sent (packet 0xA8): per server its id, name, status byte
// (servers of status '2' sort last), the two byte keys of the sort buttons and the pinger's
// latency.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ServerListEntry {
    uint16_t id = 0;
    std::string name;
    uint8_t status = 0;
    uint8_t firstKey = 0;
    uint8_t secondKey = 0;
    bool latencyKnown = false;
    int32_t latency = 0;
};

std::vector<ServerListEntry>& GetServerList();
