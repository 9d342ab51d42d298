// The server-described gump packets: 0xB0 (a layout text and UTF-16 lines) and 0xDD (the same in
// two zlib blocks) unpacked for the generic gump. Every length and count is checked against the
// bytes that carry it, and a block's stated size is capped and must be what zlib yields.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Largest unpacked block accepted: far above any real dialog, far below a harmful allocation.
inline constexpr uint32_t kMaxGumpBlockBytes = 4u << 20;

struct GenericGumpPacket {
    uint32_t serial = 0;
    uint32_t gumpId = 0;
    int32_t x = 0;
    int32_t y = 0;
    std::string layout;  // up to its first NUL
    // The lines the packet holds, each up to its first 0 unit; an index beyond them is empty.
    std::vector<std::u16string> lines;
};

// Unpacks one block of 0xDD: {u32 unpacked size D, zlib data}. A block of 4 bytes or fewer is
// empty (true, nothing out); false when D exceeds the cap or zlib fails or yields other than D.
bool DecompressGumpBlock(std::span<const uint8_t> block, std::vector<uint8_t>& out);
// Up to count lines of {u16 n, n big-endian units}; a line cut by the end keeps what is there,
// and the lines after it are not held.
std::vector<std::u16string> ParseGumpLines(uint32_t count, std::span<const uint8_t> text);

// False for a packet whose lengths reach past its end; 0xDD also for a block that does not
// unpack and for an empty layout block (no gump opens for it).
bool DecodeGenericGumpPacket(std::span<const uint8_t> packet, GenericGumpPacket& out);
bool DecodeCompressedGumpPacket(std::span<const uint8_t> packet, GenericGumpPacket& out);

// The handlers: every packet that decodes opens a generic gump (a second one for the same gump
// id opens a second window).
void HandleGenericGumpPacket(std::span<const uint8_t> packet);
void HandleCompressedGumpPacket(std::span<const uint8_t> packet);
