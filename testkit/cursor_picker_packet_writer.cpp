/*
 * Builds target cursor, menu, hue picker, name and prompt packets for tests. Fixed-size packets
 * are one chain on a temporary ByteWriter, while variable ones go from VariablePacket through
 * their fields to FinishPacket, which fills in the length. Counts and text lengths come from the
 * arguments, except where a caller states the object count itself.
 */
#include "testkit/cursor_picker_packet_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> WriteTargetCursorRequest(uint8_t targetKind, uint32_t id, uint8_t cursorKind) {
    return ByteWriter().U8(0x6C).U8(targetKind).U32BE(id).U8(cursorKind).Zeros(12).Take();
}

std::vector<uint8_t> WriteMultiPlacementRequest(uint8_t targetKind, uint32_t id, uint16_t multi,
                                                uint16_t x, uint16_t y, uint16_t z) {
    // The 12 zero bytes sit between the id and the multi here, so the multi starts at offset 18.
    return ByteWriter()
        .U8(0x99)
        .U8(targetKind)
        .U32BE(id)
        .Zeros(12)
        .U16BE(multi)
        .U16BE(x)
        .U16BE(y)
        .U16BE(z)
        .Take();
}

std::vector<uint8_t> WriteObjectListTargetRequest(uint8_t targetKind, uint32_t id, uint16_t x,
                                                  uint16_t y, uint16_t z,
                                                  const std::vector<ObjListEntry>& entries,
                                                  std::optional<uint16_t> count) {
    ByteWriter w = VariablePacket(0xB4);
    w.U8(targetKind).U32BE(id).U16BE(x).U16BE(y).U16BE(z);
    // A given count replaces only this field; the loop still writes every entry, so the two can be
    // made to disagree.
    w.U16BE(count.value_or(static_cast<uint16_t>(entries.size())));
    for (const ObjListEntry& e : entries) {
        w.U16BE(e.graphic).U16BE(e.hue).U16BE(e.x).U16BE(e.y).U16BE(e.z);
    }
    return FinishPacket(w);
}

std::vector<uint8_t> WriteMenuPacket(uint32_t serial, uint16_t menuId, std::string_view title,
                                     const std::vector<MenuEntry>& entries) {
    ByteWriter w = VariablePacket(0x7C);
    w.U32BE(serial).U16BE(menuId);
    // FixedText with the text's own size adds no padding, so no NUL follows; the length byte alone
    // marks the end. Titles and entry texts must stay within 255 bytes for that byte to match.
    w.U8(static_cast<uint8_t>(title.size())).FixedText(title, title.size());
    w.U8(static_cast<uint8_t>(entries.size()));
    for (const MenuEntry& e : entries) {
        w.U16BE(e.graphic).U16BE(e.hue);
        w.U8(static_cast<uint8_t>(e.text.size())).FixedText(e.text, e.text.size());
    }
    return FinishPacket(w);
}

std::vector<uint8_t> WriteHuePickerPacket(uint32_t serial, uint16_t first, uint16_t graphic) {
    return ByteWriter().U8(0x95).U32BE(serial).U16BE(first).U16BE(graphic).Take();
}

std::vector<uint8_t> WriteNamePacket(uint32_t serial, std::string_view name) {
    ByteWriter w = VariablePacket(0x98);
    // The field is full width for any name, so the packet is 37 bytes: 3 of header, 4 of serial
    // and 30 of name.
    w.U32BE(serial).FixedText(name, 30);
    return FinishPacket(w);
}

std::vector<uint8_t> WriteAsciiPromptPacket(uint32_t serial, uint32_t promptId, uint32_t type,
                                            std::string_view text) {
    ByteWriter w = VariablePacket(0x9A);
    // One byte more than the text makes FixedText pad with a single zero, the terminator.
    w.U32BE(serial).U32BE(promptId).U32BE(type).FixedText(text, text.size() + 1);
    return FinishPacket(w);
}

std::vector<uint8_t> WriteUnicodePromptPacket(uint32_t serial, uint32_t promptId, uint32_t type,
                                              std::u16string_view text) {
    ByteWriter w = VariablePacket(0xC2);
    // Three letters in a field of four leave the last byte zero.
    w.U32BE(serial).U32BE(promptId).U32BE(type).FixedText("ENU", 4);
    for (char16_t unit : text) {
        w.U16LE(unit);
    }
    w.U16LE(0);
    return FinishPacket(w);
}

}  // namespace testkit
