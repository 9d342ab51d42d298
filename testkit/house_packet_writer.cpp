/*
 * Builds the custom house packet from the inside out. Records or grids are first turned into raw
 * bytes, which are then packed whole or split into planes, and the result is handed to
 * CustomHousePacket as its data. That last step does not check that the encoding number matches
 * the data, so the caller has to pair them.
 */
#include "testkit/house_packet_writer.h"

#include <zlib.h>

#include <stdexcept>

#include "testkit/byte_writer.h"

namespace testkit {

namespace {

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& bytes) {
    // Starts as the worst-case size and becomes the real one after compress, so the buffer is
    // trimmed afterwards.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> out(size);
    if (compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())) != Z_OK) {
        throw std::runtime_error("compress failed");
    }
    out.resize(size);
    return out;
}

}  // namespace

std::vector<uint8_t> HouseRecordBytes(const std::vector<HouseRecordSpec>& records, bool withZ) {
    ByteWriter w;
    for (const HouseRecordSpec& r : records) {
        // Coordinates are signed and go out as two's complement, so -1 is written as 0xFF. A
        // record takes 5 bytes with z and 4 without.
        w.U16BE(r.graphic).U8(static_cast<uint8_t>(r.x)).U8(static_cast<uint8_t>(r.y));
        if (withZ) {
            w.U8(static_cast<uint8_t>(r.z));
        }
    }
    return w.Take();
}

std::vector<uint8_t> HouseGridBytes(const std::vector<uint16_t>& graphics) {
    ByteWriter w;
    for (uint16_t g : graphics) {
        w.U16BE(g);
    }
    return w.Take();
}

std::vector<uint8_t> PackedHouseData(const std::vector<uint8_t>& records) {
    const std::vector<uint8_t> packed = Deflate(records);
    ByteWriter w;
    // Both sizes are 16-bit fields, so the records may unpack to at most 65535 bytes.
    w.U16BE(static_cast<uint16_t>(records.size())).U16BE(static_cast<uint16_t>(packed.size()));
    w.Bytes(packed);
    return w.Take();
}

std::vector<uint8_t> HousePlaneData(const std::vector<HousePlaneSpec>& planes) {
    ByteWriter w;
    w.U8(static_cast<uint8_t>(planes.size()));
    for (const HousePlaneSpec& p : planes) {
        const std::vector<uint8_t> packed = Deflate(p.unpacked);
        const size_t unpacked = p.unpacked.size();
        // Each size has 12 bits in the plane header, and a larger one would lose its top bits.
        if (unpacked > 0xFFF || packed.size() > 0xFFF) {
            throw std::runtime_error("a plane holds at most 4095 bytes");
        }
        w.U8(static_cast<uint8_t>(p.mode << 4 | (p.number & 0x0F)));
        w.U8(static_cast<uint8_t>(unpacked & 0xFF));
        w.U8(static_cast<uint8_t>(packed.size() & 0xFF));
        // The last header byte holds the high four bits of both sizes. Unpacked 0x123 and packed
        // 0x045 give the bytes 23 45 10.
        w.U8(static_cast<uint8_t>((unpacked >> 8) << 4 | (packed.size() >> 8)));
        w.Bytes(packed);
    }
    return w.Take();
}

std::vector<uint8_t> CustomHousePacket(uint8_t encoding, bool acknowledge, uint32_t serial,
                                       uint32_t revision, uint16_t count,
                                       const std::vector<uint8_t>& data) {
    ByteWriter w;
    w.U8(0xD8).U16BE(0).U8(encoding).U8(acknowledge ? 1 : 0).U32BE(serial).U32BE(revision);
    w.U16BE(count).U16BE(static_cast<uint16_t>(data.size())).Bytes(data);
    // The length counts the whole packet, including the 17 bytes before the data: 100 data bytes
    // give 117.
    w.PatchU16BE(1, static_cast<uint16_t>(w.Size()));
    return w.Take();
}

}  // namespace testkit
