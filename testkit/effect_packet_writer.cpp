/*
 * Turns field values into complete effect and ambience packets, each writer on its own and without
 * shared state. The packets carry no length field; the id alone, or for effects the id passed in,
 * settles the size. Packets made only of bytes are returned as lists, the others go through a
 * ByteWriter for their big-endian fields.
 */
#include "testkit/effect_packet_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> EffectPacket(uint8_t id, const EffectFields& f) {
    ByteWriter w;
    w.U8(id).U8(f.type).U32BE(f.source).U32BE(f.target).U16BE(f.graphic);
    // The cast keeps the two's complement bits, so a z of -5 goes out as FB.
    w.U16BE(f.sourceX).U16BE(f.sourceY).U8(static_cast<uint8_t>(f.sourceZ));
    w.U16BE(f.targetX).U16BE(f.targetY).U8(static_cast<uint8_t>(f.targetZ));
    w.Bytes(f.parameters);
    // The common part ends at 28 bytes. An id other than 0x70 gets the two words, which makes 36.
    if (id != 0x70) {
        w.U32BE(f.words[0]).U32BE(f.words[1]);
    }
    // The 13 trailing bytes bring the packet to 49. Their values are fixed and all different, so a
    // field read at the wrong offset shows.
    if (id == 0xC7) {
        w.U16BE(0x1111).U16BE(0x2222).U16BE(0x3333).U32BE(0x44444444).U8(5).U8(6).U8(7);
    }
    return w.Take();
}

std::vector<uint8_t> SequencePacket(uint8_t value) {
    return {0x7B, value};
}

std::vector<uint8_t> AnimationPacket(uint32_t serial, uint16_t action, uint16_t frameCount,
                                     uint16_t repeatCount, uint8_t backward, uint8_t repeat,
                                     uint8_t delay) {
    ByteWriter w;
    w.U8(0x6E).U32BE(serial).U16BE(action).U16BE(frameCount).U16BE(repeatCount);
    w.U8(backward).U8(repeat).U8(delay);
    return w.Take();
}

// A zero u16 stands between the sound id and x; without it the place would shift by two bytes.
std::vector<uint8_t> SoundPacket(uint8_t mode, uint16_t id, uint16_t x, uint16_t y, uint16_t z) {
    ByteWriter w;
    w.U8(0x54).U8(mode).U16BE(id).U16BE(0).U16BE(x).U16BE(y).U16BE(z);
    return w.Take();
}

std::vector<uint8_t> MusicPacket(uint16_t word) {
    ByteWriter w;
    w.U8(0x6D).U16BE(word);
    return w.Take();
}

std::vector<uint8_t> WeatherPacket(uint8_t type, uint8_t count, uint8_t temperature) {
    return {0x65, type, count, temperature};
}

// A negative level keeps its bits: -1 becomes FF.
std::vector<uint8_t> PersonalLightPacket(uint32_t serial, int8_t level) {
    ByteWriter w;
    w.U8(0x4E).U32BE(serial).U8(static_cast<uint8_t>(level));
    return w.Take();
}

std::vector<uint8_t> GameTimePacket(uint8_t hour, uint8_t minute, uint8_t second) {
    return {0x5B, hour, minute, second};
}

}  // namespace testkit
