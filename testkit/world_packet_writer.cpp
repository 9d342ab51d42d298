/*
 * Turns field structs into the bytes of server packets, without checking ranges. Fixed-size
 * packets write their id into a plain ByteWriter and are taken as they stand, while variable-size
 * ones start from VariablePacket and leave through Finish, which fills in the length once the body
 * is complete. Mobile headers and contained-item records have one shared layout each, so a change
 * there alters several packets.
 */
#include "testkit/world_packet_writer.h"

#include <algorithm>

#include "testkit/byte_writer.h"

namespace testkit {

namespace {

PacketBytes Finish(ByteWriter& w) {
    PacketBytes packet = w.Take();
    SetVariableLength(packet);
    return packet;
}

// Sixteen bytes, which with the id make the 17 of the short moving packet. A negative z goes out
// in two's complement: -5 becomes 0xFB.
void WriteMobileHeader(ByteWriter& w, const MobileFields& f) {
    w.U32BE(f.serial).U16BE(f.body).U16BE(f.x).U16BE(f.y).U8(static_cast<uint8_t>(f.z));
    w.U8(f.direction).U16BE(f.hue).U8(f.flags).U8(f.notoriety);
}

void WriteContained(ByteWriter& w, const ContainedItemFields& f) {
    w.U32BE(f.serial).U16BE(f.graphic).U8(f.increment).U16BE(f.amount).U16BE(f.x).U16BE(f.y);
    w.U32BE(f.container).U16BE(f.hue);
}

}  // namespace

// The length counts the whole packet, id included, high byte first: 300 bytes give 0x01, 0x2C.
// Packets under three bytes have no room for it and stay unchanged.
void SetVariableLength(PacketBytes& packet) {
    if (packet.size() >= 3) {
        packet[1] = static_cast<uint8_t>(packet.size() >> 8);
        packet[2] = static_cast<uint8_t>(packet.size());
    }
}

PacketBytes Truncated(PacketBytes packet, size_t size) {
    // Worked out before the resize, since a variable packet is recognised by its length field
    // matching its present size.
    const bool variable =
        packet.size() >= 3 && static_cast<size_t>((packet[1] << 8) | packet[2]) == packet.size();
    packet.resize(std::min(size, packet.size()));
    if (variable) {
        SetVariableLength(packet);
    }
    return packet;
}

// A high bit in an earlier field announces each optional one, so x has to stay below 0x8000 and y
// below 0x4000. Presence is what counts: an amount set to 0 is still written.
PacketBytes WorldItemPacket(const WorldItemFields& f) {
    ByteWriter w = VariablePacket(0x1A);
    w.U32BE(f.serial | (f.amount ? 0x80000000u : 0));
    w.U16BE(static_cast<uint16_t>(f.graphic | (f.increment ? 0x8000 : 0)));
    if (f.increment) {
        w.U8(*f.increment);
    }
    if (f.amount) {
        w.U16BE(*f.amount);
    }
    w.U16BE(static_cast<uint16_t>(f.x | (f.direction ? 0x8000 : 0)));
    // With y 1000, a hue and flags, this is 0x03E8 | 0xC000 = 0xC3E8.
    w.U16BE(static_cast<uint16_t>(f.y | (f.hue ? 0x8000 : 0) | (f.flags ? 0x4000 : 0)));
    if (f.direction) {
        w.U8(*f.direction);
    }
    w.U8(static_cast<uint8_t>(f.z));
    if (f.hue) {
        w.U16BE(*f.hue);
    }
    if (f.flags) {
        w.U8(*f.flags);
    }
    return Finish(w);
}

PacketBytes MobileIncomingPacket(const MobileFields& f, const std::vector<EquipmentEntry>& worn,
                                 bool longForm) {
    ByteWriter w = VariablePacket(longForm ? 0xD3 : 0x78);
    WriteMobileHeader(w, f);
    if (longForm) {
        w.U16BE(0x0102).U16BE(0x0304).U16BE(0x0506);
    }
    for (const EquipmentEntry& e : worn) {
        w.U32BE(e.serial).U16BE(static_cast<uint16_t>(e.graphic | (e.hue ? 0x8000 : 0)));
        w.U8(e.layer);
        if (e.hue) {
            w.U16BE(*e.hue);
        }
    }
    // Zero ends the list, so a worn entry must not have serial 0.
    w.U32BE(0);
    return Finish(w);
}

PacketBytes MobileMovingPacket(const MobileFields& f, bool longForm) {
    ByteWriter w;
    w.U8(longForm ? 0xD2 : 0x77);
    WriteMobileHeader(w, f);
    if (longForm) {
        w.U16BE(0x0102).U16BE(0x0304).U16BE(0x0506).U16BE(0);
    }
    return w.Take();
}

PacketBytes DeleteObjectPacket(uint32_t serial) {
    ByteWriter w;
    w.U8(0x1D).U32BE(serial);
    return w.Take();
}

PacketBytes WornItemPacket(uint32_t item, uint16_t graphic, uint8_t increment, uint8_t layer,
                           uint32_t wearer, uint16_t hue) {
    ByteWriter w;
    w.U8(0x2E).U32BE(item).U16BE(graphic).U8(increment).U8(layer).U32BE(wearer).U16BE(hue);
    return w.Take();
}

PacketBytes CorpseEquipmentPacket(uint32_t corpse,
                                  const std::vector<std::pair<uint8_t, uint32_t>>& entries,
                                  bool terminate) {
    ByteWriter w = VariablePacket(0x89);
    w.U32BE(corpse);
    for (const auto& [layer, serial] : entries) {
        w.U8(layer).U32BE(serial);
    }
    if (terminate) {
        w.U8(0);
    }
    return Finish(w);
}

PacketBytes ContainerItemPacket(const ContainedItemFields& f) {
    ByteWriter w;
    w.U8(0x25);
    WriteContained(w, f);
    return w.Take();
}

PacketBytes ContainerContentsPacket(const std::vector<ContainedItemFields>& items) {
    ByteWriter w = VariablePacket(0x3C);
    // Records take 19 bytes, so an empty list gives a packet of 5 bytes and one item gives 24.
    w.U16BE(static_cast<uint16_t>(items.size()));
    for (const ContainedItemFields& f : items) {
        WriteContained(w, f);
    }
    return Finish(w);
}

PacketBytes OpenContainerPacket(uint32_t serial, uint16_t gumpId) {
    ByteWriter w;
    w.U8(0x24).U32BE(serial).U16BE(gumpId);
    return w.Take();
}

}  // namespace testkit
