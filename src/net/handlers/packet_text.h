// Texts inside received packets: each stops at its terminator, at the packet's end or at a
// limit, whichever comes first, so no text reads past the bytes that carry it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class ByteReader;

// The packet's bytes after the id and length field, or empty when the length field is shorter
// than the fixed part or reaches past the bytes given (a cut-off packet).
std::span<const uint8_t> VariablePacketBody(std::span<const uint8_t> packet, size_t fixedBytes);

// An 8-bit text of the reader's next bytes up to a NUL (which is consumed) or the end.
std::string ReadNulText(ByteReader& reader);
// A fixed field of n bytes as text, up to its first NUL; at most keep characters.
std::string ReadNameField(ByteReader& reader, size_t n, size_t keep);
// UTF-16 units up to a zero unit (consumed), the end, or `limit` units.
std::u16string ReadWideTextBE(ByteReader& reader, size_t limit);
std::u16string ReadWideTextLE(ByteReader& reader, size_t limit);
