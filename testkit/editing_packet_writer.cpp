/*
 * Serialises tile specs and raw field data into editing-mode packets. The two tile-data writers
 * lay out their records first and hand them to GroupPacket, which adds the head, the padding and
 * the length. The art, multi and skill writers append the caller's bytes unchanged and end with
 * FinishPacket, while ZeroPacket fills a plain vector without a ByteWriter.
 */
#include "testkit/editing_packet_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

namespace {

// Counts the leading u32 and the records, not the 7 bytes of id, length and group number.
constexpr size_t kGroupBytes = 1284;

// The records must fit in 1284 - 4 = 1280 bytes, because the padding size is an unsigned
// subtraction. That is room for 49 land records of 26 bytes or 34 item records of 37.
std::vector<uint8_t> GroupPacket(uint32_t group, ByteWriter& records) {
    ByteWriter w;
    w.U8(0x41).U16BE(0).U32BE(group).U32BE(0xA1B2C3D4).Bytes(records.Data());
    w.Zeros(7 + kGroupBytes - w.Size());
    // Patched last, when the size is final: 7 + 1284 = 1291, written as 05 0B.
    w.PatchU16BE(1, static_cast<uint16_t>(w.Size()));
    return w.Take();
}

}  // namespace

std::vector<uint8_t> TiledataLandGroupPacket(uint32_t group,
                                             const std::vector<LandTileSpec>& land) {
    ByteWriter records;
    for (const LandTileSpec& t : land) {
        records.U32BE(t.flags).U16BE(t.texture).FixedText(t.name, 20);
    }
    return GroupPacket(group, records);
}

std::vector<uint8_t> TiledataItemGroupPacket(uint32_t group,
                                             const std::vector<ItemTileSpec>& items) {
    ByteWriter records;
    for (const ItemTileSpec& t : items) {
        records.U32BE(t.flags).U8(t.weight).U8(t.light);
        // One u32 holds both values, groupRest in the upper half: 1 and 5 give 00 01 00 05.
        records.U32BE(static_cast<uint32_t>(t.groupRest) << 16 | t.amount);
        records.U16BE(t.animation).U16BE(t.hue).U16BE(t.value).U8(t.height).FixedText(t.name, 20);
    }
    return GroupPacket(group, records);
}

// The length is written as given and the data is appended whatever it says, so a caller who wants
// no data passes an empty vector.
std::vector<uint8_t> ArtUpdatePacket(uint32_t artId, uint32_t extra, uint32_t length,
                                     const std::vector<uint8_t>& data) {
    ByteWriter w;
    w.U8(0x42).U16BE(0).U32BE(artId).U32BE(extra).U32BE(length).Bytes(data);
    return FinishPacket(w);
}

std::vector<uint8_t> MultiUpdatePacket(uint32_t multiId, uint32_t extra,
                                       const std::vector<uint8_t>& records) {
    ByteWriter w;
    w.U8(0x92).U16BE(0).U32BE(multiId).U32BE(extra).Bytes(records);
    return FinishPacket(w);
}

std::vector<uint8_t> SkillUpdatePacket(uint8_t skillId, uint32_t extra,
                                       const std::vector<uint8_t>& data) {
    ByteWriter w;
    w.U8(0x94).U16BE(0).U8(skillId).U32BE(extra).Bytes(data);
    return FinishPacket(w);
}

// The length covers the whole packet with its id. It must be at least 1, or 3 for a variable
// packet, whose bytes 1 and 2 hold it high byte first.
std::vector<uint8_t> ZeroPacket(uint8_t id, uint16_t length, bool variable) {
    std::vector<uint8_t> packet(length, 0);
    packet[0] = id;
    if (variable) {
        packet[1] = static_cast<uint8_t>(length >> 8);
        packet[2] = static_cast<uint8_t>(length);
    }
    return packet;
}

}  // namespace testkit
