// Writes the custom house design packet 0xD8 in each of its encodings: 5-byte records, the same
// records zlib-packed, no data, and compressed planes of records or of a dense graphic grid.
#pragma once

#include <cstdint>
#include <vector>

namespace testkit {

struct HouseRecordSpec {
    uint16_t graphic = 0;
    int8_t x = 0, y = 0, z = 0;
};

struct HousePlaneSpec {
    uint8_t mode = 0;    // 0 records with z, 1 records without, 2 a grid
    uint8_t number = 0;  // 0..15
    std::vector<uint8_t> unpacked;
};

// Records {u16 graphic, i8 x, y, z}, network order; without z for plane mode 1.
std::vector<uint8_t> HouseRecordBytes(const std::vector<HouseRecordSpec>& records,
                                      bool withZ = true);
// A grid of u16 graphics, column after column.
std::vector<uint8_t> HouseGridBytes(const std::vector<uint16_t>& graphics);
// Encoding 1's data: unpacked size, packed size, zlib stream.
std::vector<uint8_t> PackedHouseData(const std::vector<uint8_t>& records);
// Encoding 3's data: the plane count, then each plane's four header bytes and its zlib bytes.
std::vector<uint8_t> HousePlaneData(const std::vector<HousePlaneSpec>& planes);

std::vector<uint8_t> CustomHousePacket(uint8_t encoding, bool acknowledge, uint32_t serial,
                                       uint32_t revision, uint16_t count,
                                       const std::vector<uint8_t>& data);

}  // namespace testkit
