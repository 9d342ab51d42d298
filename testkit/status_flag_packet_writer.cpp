/*
 * Builds status, map, revision and transfer packets as byte vectors. The fixed layouts are written
 * straight through, while those with a length field reserve it as zero and end in FinishPacket.
 * The transfer record is built from the inside out, entries then items then record, because each
 * level states the length of what it holds ahead of it.
 */
#include "testkit/status_flag_packet_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

namespace {

std::vector<uint8_t> EntryBytes(const TransferEntry& e) {
    ByteWriter w;
    w.U32BE(e.cliloc);
    // An entry with cliloc 0 is always six zero bytes; its arguments are ignored.
    if (e.cliloc == 0) {
        w.U16BE(0);
        return w.Take();
    }
    // The length is in bytes, not units: three units are announced as 6.
    w.U16BE(static_cast<uint16_t>(2 * e.arguments.size()));
    for (char16_t unit : e.arguments) {
        w.U16LE(unit);
    }
    return w.Take();
}

}  // namespace

std::vector<uint8_t> StatusFlagsPacket(uint8_t id, uint32_t serial,
                                       std::span<const std::pair<uint16_t, uint8_t>> entries) {
    ByteWriter w;
    w.U8(id).U16BE(0).U32BE(serial).U16BE(static_cast<uint16_t>(entries.size()));
    for (const auto& [type, value] : entries) {
        w.U16BE(type).U8(value);
    }
    return FinishPacket(w);
}

std::vector<uint8_t> MarkedObjectPacket(uint32_t serial, uint8_t on) {
    ByteWriter w;
    w.U8(0xC4).U32BE(serial).U8(on);
    return w.Take();
}

std::vector<uint8_t> CourseMapPacket(uint32_t serial, uint16_t art,
                                     const std::array<uint16_t, 4>& bounds, uint16_t width,
                                     uint16_t height) {
    ByteWriter w;
    w.U8(0x90).U32BE(serial).U16BE(art);
    for (uint16_t bound : bounds) {
        w.U16BE(bound);
    }
    w.U16BE(width).U16BE(height);
    return w.Take();
}

std::vector<uint8_t> ObjectRevisionPacket(uint32_t serial, uint32_t revision) {
    ByteWriter w;
    w.U8(0xDC).U32BE(serial).U32BE(revision);
    return w.Take();
}

std::vector<uint8_t> TransferRecordPacket(const TransferRecordFields& f) {
    ByteWriter items;
    for (const TransferItem& item : f.items) {
        ByteWriter entries;
        for (const TransferEntry& e : item.entries) {
            entries.Bytes(EntryBytes(e));
        }
        items.U32LE(item.itemId)
            .U32LE(item.saidEntriesLength.value_or(static_cast<uint32_t>(entries.Size())))
            .Bytes(entries.Data());
    }
    ByteWriter w;
    w.U8(0xDB).U16BE(0).U32BE(f.kind);
    // One item with a single cliloc 0 entry takes 4 + 4 + 6 = 14 bytes, which gives a record
    // length of 30.
    w.U32BE(f.saidRecordLength.value_or(static_cast<uint32_t>(16 + items.Size())));
    w.U32LE(f.transferId).U32LE(0).U32LE(0).Bytes(items.Data());
    return FinishPacket(w);
}

}  // namespace testkit
