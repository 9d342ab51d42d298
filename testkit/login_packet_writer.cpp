/*
 * Builds each packet as a byte vector, field by field in wire order, with multi-byte numbers most
 * significant byte first unless noted. Packets of variable length go through Start, which leaves
 * room for the size, and Finish, which fills it in once the body is complete. Packets of fixed
 * length begin with their id alone and carry no size.
 */
#include "testkit/login_packet_writer.h"

#include <algorithm>

namespace testkit {

namespace {

void Put16(std::vector<uint8_t>& p, uint16_t v) {
    p.push_back(static_cast<uint8_t>(v >> 8));
    p.push_back(static_cast<uint8_t>(v));
}

void Put32(std::vector<uint8_t>& p, uint32_t v) {
    Put16(p, static_cast<uint16_t>(v >> 16));
    Put16(p, static_cast<uint16_t>(v));
}

// Writes exactly `field` bytes: short text is padded with zeros, long text is cut. Text that fills
// the field has no terminating zero.
void PutText(std::vector<uint8_t>& p, const std::string& text, size_t field) {
    for (size_t i = 0; i < field; ++i)
        p.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

std::vector<uint8_t> Start(uint8_t id) {
    return {id, 0, 0};
}

std::vector<uint8_t> Finish(std::vector<uint8_t> p) {
    // The size covers the whole packet, id and size bytes included, so this must come after the
    // last field. A server list with one row is 6 + 40 = 46 bytes, stored as 00 2E.
    p[1] = static_cast<uint8_t>(p.size() >> 8);
    p[2] = static_cast<uint8_t>(p.size());
    return p;
}

void PutRecords(std::vector<uint8_t>& p, const std::vector<std::string>& names) {
    // At least five records of 60 bytes go out, so two names still take 300 bytes; a sixth name
    // adds a sixth record.
    const size_t records = std::max<size_t>(names.size(), 5);
    for (size_t i = 0; i < records; ++i) {
        PutText(p, i < names.size() ? names[i] : "", 30);
        // The second field is filled only for a named record; an empty name leaves all 60 bytes
        // zero.
        PutText(p, i < names.size() && !names[i].empty() ? "secret" : "", 30);
    }
}

}  // namespace

std::vector<uint8_t> ServerListPacket(uint8_t nextKey, const std::vector<ServerRowSpec>& rows,
                                      int count) {
    std::vector<uint8_t> p = Start(0xA8);
    p.push_back(nextKey);
    // Any negative count means the real number of rows, so 0 can be claimed while rows are still
    // written.
    Put16(p, static_cast<uint16_t>(count < 0 ? rows.size() : static_cast<size_t>(count)));
    for (const ServerRowSpec& row : rows) {
        Put16(p, row.id);
        PutText(p, row.name, 32);
        p.push_back(row.fullness);
        p.push_back(static_cast<uint8_t>(row.timeZone));
        // Lowest byte first, against the order of Put32: 0x7F000001 goes out as 01 00 00 7F.
        // GameServerAddressPacket sends its address the other way round.
        for (int shift = 0; shift < 32; shift += 8)
            p.push_back(static_cast<uint8_t>(row.address >> shift));
    }
    return Finish(std::move(p));
}

std::vector<uint8_t> GameServerAddressPacket(uint32_t address, uint16_t port, uint32_t key) {
    std::vector<uint8_t> p = {0x8C};
    Put32(p, address);
    Put16(p, port);
    Put32(p, key);
    return p;
}

std::vector<uint8_t> CharacterListPacket(const std::vector<std::string>& names,
                                         const std::vector<LocationSpec>& locations, uint32_t flags,
                                         int count) {
    std::vector<uint8_t> p = Start(0xA9);
    // The override changes this byte alone; PutRecords still goes by the number of names.
    p.push_back(static_cast<uint8_t>(count < 0 ? names.size() : static_cast<size_t>(count)));
    PutRecords(p, names);
    p.push_back(static_cast<uint8_t>(locations.size()));
    for (const LocationSpec& l : locations) {
        p.push_back(l.index);
        PutText(p, l.city, 31);
        PutText(p, l.building, 31);
    }
    Put32(p, flags);
    return Finish(std::move(p));
}

std::vector<uint8_t> CharacterListUpdatePacket(const std::vector<std::string>& names) {
    std::vector<uint8_t> p = Start(0x86);
    p.push_back(static_cast<uint8_t>(names.size()));
    PutRecords(p, names);
    return Finish(std::move(p));
}

std::vector<uint8_t> LoginConfirmPacket(uint32_t serial, uint16_t body, uint16_t x, uint16_t y,
                                        int16_t z, uint8_t direction, uint16_t width,
                                        uint16_t height) {
    std::vector<uint8_t> p = {0x1B};
    Put32(p, serial);
    Put32(p, 0);
    Put16(p, body);
    Put16(p, x);
    Put16(p, y);
    // The cast keeps the two's complement bits: -5 goes out as FF FB.
    Put16(p, static_cast<uint16_t>(z));
    p.push_back(direction);
    p.push_back(0);
    Put32(p, 0xFFFFFFFF);
    Put16(p, 0);
    Put16(p, 0);
    Put16(p, width);
    Put16(p, height);
    // The fields above come to 31 bytes; six zeros bring the packet to its fixed 37.
    p.resize(37, 0);
    return p;
}

std::vector<uint8_t> PlayerUpdatePacket(uint32_t serial, uint16_t body, uint16_t hue, uint8_t flags,
                                        uint16_t x, uint16_t y, uint8_t direction, int8_t z) {
    std::vector<uint8_t> p = {0x20};
    Put32(p, serial);
    Put16(p, body);
    p.push_back(0);
    Put16(p, hue);
    p.push_back(flags);
    Put16(p, x);
    Put16(p, y);
    Put16(p, 0);
    p.push_back(direction);
    p.push_back(static_cast<uint8_t>(z));
    return p;
}

std::vector<uint8_t> ReasonPacket(uint8_t id, uint8_t reason) {
    return {id, reason};
}

}  // namespace testkit
