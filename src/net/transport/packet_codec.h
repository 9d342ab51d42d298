// Building and reading packets. A builder writes the fields of one packet into a buffer its
// caller owns through a PacketWriter; handlers read the fields of a received packet with the
// bounded readers; SendPacket queues a built packet on the current connection.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// The packet being built: its buffer, its id and the offset of the next byte. The buffer always
// holds the packet in its wire form, so it can be sent (or sent again) as it stands. A write that
// would run past the packet's table length, the buffer or 65,535 bytes is refused and makes the
// writer fail; a failed packet is never sent.
class PacketWriter {
public:
    bool Ok() const { return !failed_; }
    uint8_t Id() const { return id_; }
    // Offset of the next byte to write, which is the length so far.
    size_t Offset() const { return next_; }
    // The whole packet (a fixed packet is always its table length), or empty after a failure.
    std::span<const uint8_t> Packet() const;

private:
    PacketWriter(std::span<uint8_t> buffer, uint8_t id);
    void Put(const void* bytes, size_t count);
    void PutZeros(size_t count);

    std::span<uint8_t> buffer_;
    size_t limit_ = 0;
    size_t next_ = 0;
    uint8_t id_ = 0;
    bool variable_ = false;
    bool failed_ = false;

    friend PacketWriter PacketBegin(std::span<uint8_t> buffer, uint8_t id);
    friend void PacketWriteBytes(PacketWriter& w, std::span<const uint8_t> bytes);
    friend void PacketWriteFixedText(PacketWriter& w, std::string_view text, size_t n);
};

// Starts packet `id` in `buffer`: the id in byte 0; a variable packet's length field says 3; the
// rest of a fixed packet is zeroed. Fails for an id without a table row and for a buffer too
// small for a fixed packet or for the header of a variable one.
PacketWriter PacketBegin(std::span<uint8_t> buffer, uint8_t id);

// Multi-byte values go out most significant byte first.
void PacketWriteByte(PacketWriter& w, uint8_t value);
void PacketWriteShort(PacketWriter& w, uint16_t value);
void PacketWriteLong(PacketWriter& w, uint32_t value);
void PacketWriteBytes(PacketWriter& w, std::span<const uint8_t> bytes);
// UTF-16 code units, each least significant byte first, no terminator.
void PacketWriteUnicode(PacketWriter& w, std::u16string_view text);
// An 8-bit text field of exactly n bytes: the text (up to its first NUL) cut to n bytes and
// padded with zeros, so a text of n bytes or more has no NUL.
void PacketWriteFixedText(PacketWriter& w, std::string_view text, size_t n);
// An 8-bit text (up to its first NUL) followed by its NUL.
void PacketWriteString(PacketWriter& w, std::string_view text);

// The length of a packet: a variable packet's length field (0 when the packet is too short to
// hold one), a fixed packet's table length, and 1 for an id without a row.
uint16_t PacketLength(std::span<const uint8_t> packet);

// Readers of a received packet. The cursor counts from the first field (after the id and, for a
// variable packet, its length field) and starts at 0. A read succeeds only when the field lies
// wholly inside both the packet's length and the bytes given; then it stores the value (from
// network order), advances the cursor and returns true. Otherwise it stores 0 (or an empty
// view), leaves the cursor and returns false.
bool PacketReadByte(std::span<const uint8_t> packet, uint32_t& cursor, uint8_t& out);
bool PacketReadShort(std::span<const uint8_t> packet, uint32_t& cursor, uint16_t& out);
bool PacketReadLong(std::span<const uint8_t> packet, uint32_t& cursor, uint32_t& out);
bool PacketReadBytes(std::span<const uint8_t> packet, uint32_t& cursor,
                     std::span<const uint8_t>& out, size_t count);
// The 8-bit text at the cursor up to its NUL, or up to the packet's end when it has none; the
// cursor moves past the NUL (or to the end). Fails only when the cursor is at or past the end.
bool PacketReadString(std::span<const uint8_t> packet, uint32_t& cursor, std::string_view& out);
// Like PacketReadString, but a text without a NUL inside the packet fails.
bool PacketReadStringChecked(std::span<const uint8_t> packet, uint32_t& cursor,
                             std::string_view& out);

// Queues a built packet on the current connection; does nothing (and returns false) when there
// is none, when the packet does not hold its own length, or when it does not fit the queue.
bool SendPacket(std::span<const uint8_t> packet);
inline bool SendPacket(const PacketWriter& w) {
    return w.Ok() && SendPacket(w.Packet());
}
