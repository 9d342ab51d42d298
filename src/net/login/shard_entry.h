// One record of the shard list: a login or game server connection with the player's state on
// that shard, kept while another shard is the current one.
#pragma once

#include <cstdint>
#include <set>
#include <string>

class CGameConnection;

struct CShardEntry {
    // None for the first login record until the server selection names it.
    std::string name;
    // The record's connection. Connections belong to the connection registry, which deletes a
    // connection once no record holds it and it is not current.
    CGameConnection* connection = nullptr;
    char characterName[32] = {};
    uint32_t reserved = 0;
    uint32_t playerSerial = 0xFFFFFFFF;
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;
    uint16_t mapNumber = 0;
    int32_t season = 0;
    uint8_t direction = 0;
    int32_t z32 = 0;
    int32_t loginByte = 0;
    uint32_t fastWalkKeys[5] = {};
    uint8_t updateRange = 18;
    std::set<uint32_t> markedObjects;
    // The next poll closes the connection.
    bool closeRequest = false;
    // When not -1, this record's login confirm switches to the shard whose connection has this
    // socket handle.
    int32_t switchOnConfirmSocket = -1;
    // The next poll attaches the connection to this game server (host byte order).
    bool reconnect = false;
    uint32_t reconnectAddress = 0;
    uint16_t reconnectPort = 0;
};
