/*
 * Lays out outgoing packets field by field and reads fields back out of received ones, with the
 * packet table deciding which ids are fixed, variable or unknown. Field writes end in
 * PacketWriter::Put, which checks the room, moves the offset and keeps a variable packet's length
 * current. Once it refuses, later writes do nothing and Packet() is empty, so a caller can check
 * once at the end. The readers share FieldAt and keep no state, so fields are read in wire order
 * with one cursor.
 */
#include "net/transport/packet_codec.h"

#include <algorithm>
#include <cstring>

#include "net/transport/packet_table.h"

namespace {

// The length field has 16 bits, so a larger buffer is used only this far.
constexpr size_t kMaxVariableLength = 0xFFFF;

// The readable bytes of a packet: its length, but never more than the bytes given.
size_t PacketLimit(std::span<const uint8_t> packet) {
    // A length field may claim more than is here: a stated 50 with 20 bytes given leaves 20
    // readable.
    return std::min<size_t>(PacketLength(packet), packet.size());
}

// Where a field of `size` bytes at `cursor` starts, or nothing when it does not fit.
bool FieldAt(std::span<const uint8_t> packet, uint32_t cursor, size_t size, size_t& offset) {
    if (packet.empty())
        return false;
    size_t limit = PacketLimit(packet);
    size_t start = PacketHeaderSize(packet[0]) + size_t{cursor};
    // Testing start first keeps limit - start from wrapping, and subtracting avoids an overflow of
    // start + size. With limit 10 and start 8, a field of 4 is refused because 2 bytes are left.
    if (start > limit || size > limit - start)
        return false;
    offset = start;
    return true;
}

template <typename T>
bool ReadBigEndian(std::span<const uint8_t> packet, uint32_t& cursor, T& out) {
    size_t offset;
    out = 0;
    if (!FieldAt(packet, cursor, sizeof(T), offset))
        return false;
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(value << 8 | packet[offset + i]);
    out = value;
    cursor += sizeof(T);
    return true;
}

}  // namespace

PacketWriter::PacketWriter(std::span<uint8_t> buffer, uint8_t id) : buffer_(buffer), id_(id) {
    uint16_t tableLength = PacketTableLength(id);
    variable_ = tableLength == kVariablePacketLength;
    if (tableLength == 0) {
        failed_ = true;
        return;
    }
    if (variable_) {
        limit_ = std::min(buffer.size(), kMaxVariableLength);
        failed_ = limit_ < 3;
    } else {
        limit_ = tableLength;
        failed_ = buffer.size() < limit_;
    }
    if (failed_)
        return;
    buffer_[0] = id;
    next_ = 1;
    if (variable_) {
        // Going through Put moves next_ from 1 to 3 and then writes that 3 over the two zeros, so
        // the header is valid before any field follows.
        PutZeros(2);
    } else {
        std::memset(buffer_.data() + 1, 0, limit_ - 1);
    }
}

std::span<const uint8_t> PacketWriter::Packet() const {
    if (failed_)
        return {};
    return buffer_.first(variable_ ? next_ : limit_);
}

void PacketWriter::Put(const void* bytes, size_t count) {
    // next_ stays at or below limit_, so the subtraction cannot wrap. A refused write copies
    // nothing, not even the part that would fit.
    if (failed_ || count > limit_ - next_) {
        failed_ = true;
        return;
    }
    // An empty view may carry a null pointer, which memcpy must not get even for zero bytes.
    if (count > 0)
        std::memcpy(buffer_.data() + next_, bytes, count);
    next_ += count;
    if (variable_) {
        buffer_[1] = static_cast<uint8_t>(next_ >> 8);
        buffer_[2] = static_cast<uint8_t>(next_);
    }
}

void PacketWriter::PutZeros(size_t count) {
    static constexpr uint8_t kZeros[64] = {};
    // 100 zeros go out as 64 and then 36; the failed_ test ends the loop at the first refusal.
    while (count > 0 && !failed_) {
        size_t n = std::min(count, sizeof kZeros);
        Put(kZeros, n);
        count -= n;
    }
}

PacketWriter PacketBegin(std::span<uint8_t> buffer, uint8_t id) {
    return PacketWriter(buffer, id);
}

void PacketWriteByte(PacketWriter& w, uint8_t value) {
    PacketWriteBytes(w, std::span<const uint8_t>(&value, 1));
}

void PacketWriteShort(PacketWriter& w, uint16_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    PacketWriteBytes(w, bytes);
}

void PacketWriteLong(PacketWriter& w, uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    PacketWriteBytes(w, bytes);
}

void PacketWriteBytes(PacketWriter& w, std::span<const uint8_t> bytes) {
    w.Put(bytes.data(), bytes.size());
}

void PacketWriteUnicode(PacketWriter& w, std::u16string_view text) {
    for (char16_t unit : text) {
        const uint8_t bytes[2] = {static_cast<uint8_t>(unit), static_cast<uint8_t>(unit >> 8)};
        PacketWriteBytes(w, bytes);
    }
}

void PacketWriteFixedText(PacketWriter& w, std::string_view text, size_t n) {
    // Without a NUL, find gives npos and min picks n. The text is then at most n bytes, so n -
    // text.size() cannot wrap: 3 letters in a field of 30 get 27 zeros.
    text = text.substr(0, std::min(text.find('\0'), n));
    w.Put(text.data(), text.size());
    w.PutZeros(n - text.size());
}

void PacketWriteString(PacketWriter& w, std::string_view text) {
    text = text.substr(0, text.find('\0'));
    PacketWriteBytes(w, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    // Refused as well when the text did not fit, even if one byte had room.
    PacketWriteByte(w, 0);
}

uint16_t PacketLength(std::span<const uint8_t> packet) {
    if (packet.empty())
        return 0;
    uint8_t id = packet[0];
    uint16_t tableLength = PacketTableLength(id);
    if (tableLength == 0)
        return 1;
    if (tableLength != kVariablePacketLength)
        return tableLength;
    if (packet.size() < 3)
        return 0;
    return static_cast<uint16_t>(packet[1] << 8 | packet[2]);
}

bool PacketReadByte(std::span<const uint8_t> packet, uint32_t& cursor, uint8_t& out) {
    return ReadBigEndian(packet, cursor, out);
}

bool PacketReadShort(std::span<const uint8_t> packet, uint32_t& cursor, uint16_t& out) {
    return ReadBigEndian(packet, cursor, out);
}

bool PacketReadLong(std::span<const uint8_t> packet, uint32_t& cursor, uint32_t& out) {
    return ReadBigEndian(packet, cursor, out);
}

bool PacketReadBytes(std::span<const uint8_t> packet, uint32_t& cursor,
                     std::span<const uint8_t>& out, size_t count) {
    size_t offset;
    out = {};
    if (!FieldAt(packet, cursor, count, offset))
        return false;
    // The view points into the packet, so it lasts only as long as those bytes do.
    out = packet.subspan(offset, count);
    cursor += static_cast<uint32_t>(count);
    return true;
}

namespace {

bool ReadText(std::span<const uint8_t> packet, uint32_t& cursor, std::string_view& out,
              bool needNul) {
    size_t offset;
    out = {};
    if (!FieldAt(packet, cursor, 1, offset))
        return false;
    auto rest = packet.subspan(offset, PacketLimit(packet) - offset);
    auto nul = std::find(rest.begin(), rest.end(), uint8_t{0});
    if (nul == rest.end() && needNul)
        return false;
    size_t length = static_cast<size_t>(nul - rest.begin());
    out = std::string_view(reinterpret_cast<const char*>(rest.data()), length);
    // Steps over the NUL if there is one. For 3 last bytes without a NUL, min(4, 3) stops at the
    // end, where the next read fails.
    cursor += static_cast<uint32_t>(std::min(length + 1, rest.size()));
    return true;
}

}  // namespace

bool PacketReadString(std::span<const uint8_t> packet, uint32_t& cursor, std::string_view& out) {
    return ReadText(packet, cursor, out, false);
}

bool PacketReadStringChecked(std::span<const uint8_t> packet, uint32_t& cursor,
                             std::string_view& out) {
    return ReadText(packet, cursor, out, true);
}
