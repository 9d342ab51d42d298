/*
 * Turns the bytes of a house design into components appended to a cache entry. Plain and packed
 * records end in the same record loop, the packed form being unpacked first; the plane form
 * unpacks one plane after another into a reused buffer and reads it as records or as a grid. All
 * of them append through one helper that checks the entry's size against the capacity. The plane
 * form also needs the house object to be known already, because its multi's bounds are fetched
 * before the first plane is read.
 */
#include "net/handlers/house_design_decode.h"

#include <zlib.h>

#include <algorithm>
#include <vector>

#include "app/data/byte_reader.h"
#include "world/houses/house_design_cache.h"
#include "world/objects/item.h"

namespace {

// Two bytes of graphic and one each for x, y and z.
constexpr size_t kRecordSize = 5;

bool Unpack(std::span<const uint8_t> packed, size_t unpackedSize, std::vector<uint8_t>& out) {
    out.resize(unpackedSize);
    uLongf produced = static_cast<uLongf>(unpackedSize);
    // produced goes in as the room available and comes back as the bytes written: a stream that
    // unpacks to more than the stated size fails, one that unpacks to less succeeds and the buffer
    // shrinks to it.
    if (packed.empty() || uncompress(out.data(), &produced, packed.data(),
                                     static_cast<uLong>(packed.size())) != Z_OK) {
        out.clear();
        return false;
    }
    out.resize(produced);
    return true;
}

void Add(CHouseCacheEntry& entry, size_t capacity, uint16_t graphic, int32_t x, int32_t y,
         int32_t z) {
    if (entry.components.size() < capacity) {
        entry.components.push_back({graphic, 0, static_cast<int16_t>(x), static_cast<int16_t>(y),
                                    static_cast<int16_t>(z)});
    }
}

}  // namespace

int32_t GetPlaneZ(uint32_t planeNumber) {
    static constexpr int32_t kHeights[] = {7, 27, 47, 67};
    // Plane 6 gives (6 - 1) % 4 = 1, so height 27. The range test comes first because planeNumber
    // - 1 would wrap for plane 0.
    return planeNumber >= 1 && planeNumber <= 8 ? kHeights[(planeNumber - 1) % 4] : 0;
}

void DecodeHouseRecords(CHouseCacheEntry& entry, std::span<const uint8_t> data, size_t capacity) {
    ByteReader r(data);
    // A record cut short by the data's end reads its missing fields as 0, but no record starts
    // past the end: the count alone (up to 65,535 zero pieces in one cell) would stall the client.
    while (entry.components.size() < capacity && r.Remaining() > 0) {
        const uint16_t graphic = r.U16BE();
        // Offsets are signed bytes: 0xFE is -2.
        const auto x = static_cast<int8_t>(r.U8());
        const auto y = static_cast<int8_t>(r.U8());
        const auto z = static_cast<int8_t>(r.U8());
        Add(entry, capacity, graphic, x, y, z);
    }
}

void DecodeHouseRecordsPacked(CHouseCacheEntry& entry, std::span<const uint8_t> data,
                              size_t capacity) {
    ByteReader r(data);
    const uint16_t unpackedSize = r.U16BE();
    const uint16_t packedSize = r.U16BE();
    const std::span<const uint8_t> packed = r.Bytes(packedSize);
    std::vector<uint8_t> records;
    // A packed size that reaches past the data leaves the reader failed, and the entry stays as it
    // was.
    if (!r.Ok() || !Unpack(packed, unpackedSize, records)) {
        return;
    }
    DecodeHouseRecords(entry, records, capacity);
}

void DecodePlaneRecords(std::span<const uint8_t> data, uint32_t planeNumber,
                        CHouseCacheEntry& entry, size_t capacity, bool zIncluded) {
    const size_t size = zIncluded ? kRecordSize : kRecordSize - 1;
    const int32_t planeZ = GetPlaneZ(planeNumber);
    // A partial record at the end is dropped here, unlike in DecodeHouseRecords: 12 bytes with z
    // hold records at 0 and 5, and the last two bytes are ignored.
    for (size_t at = 0; at + size <= data.size() && entry.components.size() < capacity;
         at += size) {
        const auto graphic = static_cast<uint16_t>(data[at] << 8 | data[at + 1]);
        const int32_t z = zIncluded ? static_cast<int8_t>(data[at + 4]) : planeZ;
        Add(entry, capacity, graphic, static_cast<int8_t>(data[at + 2]),
            static_cast<int8_t>(data[at + 3]), z);
    }
}

void DecodePlaneGrid(std::span<const uint8_t> data, uint32_t planeNumber, int32_t minX,
                     int32_t minY, int32_t maxY, CHouseCacheEntry& entry, size_t capacity) {
    const int32_t z = GetPlaneZ(planeNumber);
    // Planes 1 to 4 start one cell inside the lower bounds on both axes; the others start on them.
    const int32_t shift = planeNumber >= 1 && planeNumber <= 4 ? 1 : 0;
    const int32_t startY = minY + shift;
    // The column length depends on the plane. With minY -3 and maxY 3, plane 0 runs from -3 to 4
    // (8 cells), plane 1 from -2 to 3 (6) and plane 5 from -3 to 3 (7). One cell more or less here
    // would shift each column after the first.
    const int32_t lastY = planeNumber == 0 ? maxY + 1 : maxY;
    int32_t x = minX + shift;
    int32_t y = startY;
    for (size_t at = 0; at + 2 <= data.size() && entry.components.size() < capacity; at += 2) {
        const auto graphic = static_cast<uint16_t>(data[at] << 8 | data[at + 1]);
        if (graphic != 0) {
            Add(entry, capacity, graphic, x, y, z);
        }
        // Runs for empty cells too, since a cell's place in the data is its only coordinate.
        if (++y > lastY) {
            y = startY;
            ++x;
        }
    }
}

bool GetMultiBounds(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY, uint32_t multiId,
                    bool exact) {
    // Starting from 0 keeps the origin inside the bounds: records with x from 2 to 5 give minX 0,
    // not 2.
    minX = minY = maxX = maxY = 0;
    std::vector<MultiRecord> records;
    if (!LoadMultiComponents(multiId, records)) {
        return false;
    }
    for (const MultiRecord& r : records) {
        minX = std::min<int32_t>(minX, r.x);
        minY = std::min<int32_t>(minY, r.y);
        maxX = std::max<int32_t>(maxX, r.x);
        maxY = std::max<int32_t>(maxY, r.y);
    }
    if (!exact) {
        ++maxY;
    }
    return true;
}

void DecodeHousePlanes(CHouseCacheEntry& entry, std::span<const uint8_t> data, size_t capacity) {
    const CItem* house = FindObjectBySerial(entry.serial);
    // A negative id would become a huge number in the unsigned cast below.
    if (!house || !house->multiList || house->multiList->multiId < 0) {
        return;
    }
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (!GetMultiBounds(minX, minY, maxX, maxY, static_cast<uint32_t>(house->multiList->multiId),
                        true)) {
        return;
    }
    ByteReader r(data);
    const uint8_t planeCount = r.U8();
    std::vector<uint8_t> plane;
    for (uint32_t i = 0; i < planeCount; ++i) {
        const uint8_t h0 = r.U8(), h1 = r.U8(), h2 = r.U8(), h3 = r.U8();
        // The sizes are 12 bits each, with h3 holding both upper halves. For h1 = 0x20, h2 = 0x80
        // and h3 = 0x31 the unpacked size is 0x320 (800) and the packed size 0x180 (384).
        const size_t unpackedSize = h1 | static_cast<size_t>(h3 & 0xF0) << 4;
        const size_t packedSize = h2 | static_cast<size_t>(h3 & 0x0F) << 8;
        const std::span<const uint8_t> packed = r.Bytes(packedSize);
        if (!r.Ok() || !Unpack(packed, unpackedSize, plane)) {
            return;
        }
        // h0 = 0x25 is mode 2, plane 5. A mode above 2 adds nothing, but its bytes have been read,
        // so the next plane still starts in the right place.
        const uint32_t mode = h0 >> 4;
        const uint32_t number = h0 & 0x0F;
        if (mode == 0 || mode == 1) {
            DecodePlaneRecords(plane, number, entry, capacity, mode == 0);
        } else if (mode == 2) {
            DecodePlaneGrid(plane, number, minX, minY, maxY, entry, capacity);
        }
    }
}
