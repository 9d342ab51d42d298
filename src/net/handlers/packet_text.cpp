/*
 * Cuts texts out of received packets by moving a shared ByteReader forward, so the fields must be
 * read in packet order. The body is taken first, then each text read starts where the last one
 * stopped. Both wide readers share one loop and differ in byte order alone.
 */
#include "net/handlers/packet_text.h"

#include <algorithm>

#include "app/data/byte_reader.h"
#include "net/transport/packet_codec.h"

std::span<const uint8_t> VariablePacketBody(std::span<const uint8_t> packet, size_t fixedBytes) {
    const size_t length = PacketLength(packet);
    // A body is given whole or not at all; a length beyond the bytes is not clipped. The 3 covers
    // the id and the length field.
    if (length > packet.size() || length < 3 + fixedBytes) {
        return {};
    }
    return packet.subspan(3, length - 3);
}

std::string ReadNulText(ByteReader& reader) {
    std::string out;
    while (reader.Remaining() > 0) {
        const char c = static_cast<char>(reader.U8());
        if (c == '\0') {
            break;
        }
        out.push_back(c);
    }
    return out;
}

std::string ReadNameField(ByteReader& reader, size_t n, size_t keep) {
    // Takes all n bytes even when the NUL comes early, so the next field starts in the right
    // place.
    const std::span<const uint8_t> field = reader.Bytes(n);
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    std::string out(field.begin(), end);
    if (out.size() > keep) {
        out.resize(keep);
    }
    return out;
}

namespace {

template <class ReadUnit>
std::u16string ReadWide(ByteReader& reader, size_t limit, ReadUnit read) {
    std::u16string out;
    // At the limit the loop ends before the next unit is read, so a terminator there stays in the
    // reader.
    while (out.size() < limit && reader.Remaining() >= 2) {
        const char16_t unit = read(reader);
        if (unit == 0) {
            break;
        }
        out.push_back(unit);
    }
    return out;
}

}  // namespace

std::u16string ReadWideTextBE(ByteReader& reader, size_t limit) {
    return ReadWide(reader, limit, [](ByteReader& r) { return static_cast<char16_t>(r.U16BE()); });
}

std::u16string ReadWideTextLE(ByteReader& reader, size_t limit) {
    return ReadWide(reader, limit, [](ByteReader& r) { return static_cast<char16_t>(r.U16LE()); });
}
