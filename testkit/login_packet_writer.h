// Server packets of the login road, written from their wire formats for the login tests: the
// game server list, the hand-over, the character lists, the login confirm and the short answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

struct ServerRowSpec {
    uint16_t id;
    std::string name;
    uint8_t fullness = 0;
    int8_t timeZone = 0;
    uint32_t address = 0x7F000001;  // host order; goes out least significant byte first
};

struct LocationSpec {
    uint8_t index;
    std::string city;
    std::string building;
};

// 0xA8; `count` overrides the row count field (the rows written stay as given).
std::vector<uint8_t> ServerListPacket(uint8_t nextKey, const std::vector<ServerRowSpec>& rows,
                                      int count = -1);
// 0x8C.
std::vector<uint8_t> GameServerAddressPacket(uint32_t address, uint16_t port, uint32_t key);
// 0xA9 with max(count, 5) records unless `records` gives more.
std::vector<uint8_t> CharacterListPacket(const std::vector<std::string>& names,
                                         const std::vector<LocationSpec>& locations, uint32_t flags,
                                         int count = -1);
// 0x86.
std::vector<uint8_t> CharacterListUpdatePacket(const std::vector<std::string>& names);
// 0x1B.
std::vector<uint8_t> LoginConfirmPacket(uint32_t serial, uint16_t body, uint16_t x, uint16_t y,
                                        int16_t z, uint8_t direction, uint16_t width = 7168,
                                        uint16_t height = 4096);
// 0x20.
std::vector<uint8_t> PlayerUpdatePacket(uint32_t serial, uint16_t body, uint16_t hue, uint8_t flags,
                                        uint16_t x, uint16_t y, uint8_t direction, int8_t z);
// Two-byte answers: 0x82 denied, 0x53 error, 0x85 delete result.
std::vector<uint8_t> ReasonPacket(uint8_t id, uint8_t reason);

}  // namespace testkit
