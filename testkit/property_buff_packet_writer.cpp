/*
 * Builds property list, buff and mahjong packets field by field. Numbers go out big-endian, while
 * UnitsLE writes property and buff texts little-endian. The mahjong record functions return bare
 * bytes without a packet header, in a form MahjongPacketBytes takes as its `fields`.
 */
#include "testkit/property_buff_packet_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

namespace {

void UnitsLE(ByteWriter& w, std::u16string_view text) {
    for (char16_t c : text) {
        w.U16LE(c);
    }
}

}  // namespace

std::vector<uint8_t> PropertyListPacketBytes(uint16_t form, uint32_t serial, uint32_t revision,
                                             const std::vector<PropertyLineSpec>& lines,
                                             bool terminated) {
    ByteWriter w;
    w.U8(0xD6).U16BE(0).U16BE(form).U32BE(serial).U8(0).U8(0).U32BE(revision);
    for (const PropertyLineSpec& line : lines) {
        w.U32BE(line.cliloc);
        // Counts bytes, not units: two characters give 4. A set byteCount replaces only the
        // number, and the text is still written whole.
        w.U16BE(line.byteCount.value_or(static_cast<uint16_t>(2 * line.arguments.size())));
        UnitsLE(w, line.arguments);
    }
    // A cliloc of 0 marks the end of the list; without it the lines just stop.
    if (terminated) {
        w.U32BE(0);
    }
    return FinishPacket(w);
}

std::vector<uint8_t> BuffPacketBytes(uint32_t serial, uint16_t type, uint16_t count,
                                     const std::vector<BuffEntrySpec>& entries) {
    ByteWriter w;
    w.U8(0xDF).U16BE(0).U32BE(serial).U16BE(type).U16BE(count);
    for (const BuffEntrySpec& e : entries) {
        // The fixed part takes 29 bytes; with three empty texts an entry is 35.
        w.U16BE(e.subType).U16BE(e.component).U16BE(e.number).U16BE(e.fourth).U8(e.byteValue);
        w.U8(e.flags[0]).U8(e.flags[1]).U8(e.flags[2]).U16BE(e.duration).Zeros(3);
        w.U32BE(e.clilocs[0]).U32BE(e.clilocs[1]).U32BE(e.clilocs[2]);
        for (const std::u16string& text : e.texts) {
            // Here the count is in units, so two characters give 2, unlike the property list.
            w.U16BE(static_cast<uint16_t>(text.size()));
            UnitsLE(w, text);
        }
    }
    return FinishPacket(w);
}

std::vector<uint8_t> MahjongPlayerBytes(const MahjongPlayerSpec& p) {
    ByteWriter w;
    // A record takes 45 bytes whatever the name's length, so several can be laid end to end.
    w.U32BE(p.serial).U8(p.role).U8(p.seat).U32BE(p.score).U32BE(p.flags);
    w.FixedText(p.name, 30).U8(p.nameFlag);
    return w.Take();
}

std::vector<uint8_t> MahjongTileBytes(const MahjongTileSpec& t) {
    ByteWriter w;
    w.U8(t.id).U8(t.value).U16BE(t.x).U16BE(t.y).U8(t.z).U8(t.orientation).U8(t.flags);
    return w.Take();
}

std::vector<uint8_t> MahjongPacketBytes(uint32_t table, uint16_t subCommand,
                                        const std::vector<uint8_t>& fields) {
    ByteWriter w;
    w.U8(0xDA).U16BE(0).U32BE(table).U16BE(subCommand).Bytes(fields);
    return FinishPacket(w);
}

std::vector<uint8_t> MahjongStateBytes(const MahjongStateSpec& s) {
    ByteWriter w;
    w.U32BE(s.options).U8(s.die1).U8(s.die2).U8(s.dealerMark).U16BE(s.dealerX).U16BE(s.dealerY);
    w.U8(s.dealerDirection).U16BE(s.wallX).U16BE(s.wallY);
    return w.Take();
}

}  // namespace testkit
