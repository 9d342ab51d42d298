// Decoding the custom house design of 0xD8 into a cache entry: plain 5-byte records, the same
// zlib-packed, and compressed planes (records with or without z, or a dense grid laid over the
// multi's bounds). Decoding never grows an entry past its capacity and never reads outside the
// data or a plane's unpacked bytes; a plane that does not unpack ends the decoding with what was
// decoded before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

struct CHouseCacheEntry;

// The height of a plane number: 1 and 5 give 7, 2 and 6 give 27, 3 and 7 give 47, 4 and 8 give
// 67, any other 0.
int32_t GetPlaneZ(uint32_t planeNumber);

// Encoding 0: records {u16 graphic, i8 x, y, z} until the entry holds `capacity` components; a
// record past the data's end reads as zeros.
void DecodeHouseRecords(CHouseCacheEntry& entry, std::span<const uint8_t> data, size_t capacity);
// Encoding 1: u16 unpacked size, u16 packed size, the zlib stream of such records.
void DecodeHouseRecordsPacked(CHouseCacheEntry& entry, std::span<const uint8_t> data,
                              size_t capacity);
// Encoding 3: the plane count and the planes. Needs the house item and its multi's bounds.
void DecodeHousePlanes(CHouseCacheEntry& entry, std::span<const uint8_t> data, size_t capacity);
// Plane modes 0 (records carry z) and 1 (z from the plane number).
void DecodePlaneRecords(std::span<const uint8_t> data, uint32_t planeNumber,
                        CHouseCacheEntry& entry, size_t capacity, bool zIncluded);
// Plane mode 2: a column-by-column grid of graphics over the bounds (0: no component).
// The grid's length alone ends it: x is not bounded by the multi.
void DecodePlaneGrid(std::span<const uint8_t> data, uint32_t planeNumber, int32_t minX,
                     int32_t minY, int32_t maxY, CHouseCacheEntry& entry, size_t capacity);
// The bounds of a multi's record offsets; with exact false max y is one more. False when the
// multi has no entry.
bool GetMultiBounds(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY, uint32_t multiId,
                    bool exact);
