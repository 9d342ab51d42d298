/*
 * Asks for a profile, sends back an edited one and turns the server's answer into a window, all
 * under packet id 0xB8. HandleProfilePacket parses the answer, looks for an open window with that
 * serial and creates one only if there is none. The window's destructor later calls
 * SendProfileUpdate.
 */
#include "windows/character/paperdoll/profile_packets.h"

#include <algorithm>
#include <array>
#include <vector>

#include "gump/core/gump_tree.h"
#include "net/handlers/packet_fields.h"
#include "net/transport/packet_codec.h"
#include "windows/character/paperdoll/profile_gump.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"

namespace {

// Appends a unit while the text is below its limit, so an overlong text is read to its end.
void Keep(std::u16string& text, char16_t unit) {
    if (text.size() < kProfileTextMax) {
        text.push_back(unit);
    }
}

std::u16string ReadNarrowText(ByteReader& r) {
    std::u16string text;
    while (r.Remaining() > 0) {
        const uint8_t c = r.U8();
        if (c == 0) {
            break;
        }
        // Each byte is widened to one unit unchanged.
        Keep(text, static_cast<char16_t>(c));
    }
    return text;
}

std::u16string ReadWideText(ByteReader& r) {
    std::u16string text;
    while (r.Remaining() >= 2) {
        const char16_t unit = r.U16BE();
        if (unit == 0) {
            break;
        }
        Keep(text, unit);
    }
    // A lone byte at the packet's end is no unit.
    if (r.Remaining() == 1) {
        r.Skip(1);
    }
    return text;
}

}  // namespace

void SendProfileRequest(uint32_t serial) {
    // Five bytes are written below; the other three are for what PacketBegin puts in front.
    std::array<uint8_t, 8> buffer{};
    PacketWriter w = PacketBegin(buffer, 0xB8);
    PacketWriteByte(w, 0);
    PacketWriteLong(w, serial);
    SendWorldPacket(w);
}

void SendProfileUpdate(uint32_t serial, std::u16string_view text) {
    const size_t n = std::min(text.size(), kProfileTextMax);
    // Twelve bytes precede the text and each unit takes two, so 10 units need 32 bytes.
    std::vector<uint8_t> buffer(12 + 2 * n);
    PacketWriter w = PacketBegin(buffer, 0xB8);
    PacketWriteByte(w, 1);
    PacketWriteLong(w, serial);
    PacketWriteShort(w, 1);
    PacketWriteShort(w, static_cast<uint16_t>(n));
    for (size_t i = 0; i < n; ++i) {
        PacketWriteShort(w, text[i]);
    }
    SendWorldPacket(w);
}

bool ParseProfileAnswer(std::span<const uint8_t> packet, ProfileAnswer& answer) {
    ByteReader r = PacketFields(packet);
    answer.serial = r.U32BE();
    // Only a missing serial fails the parse; texts cut short or absent come out short or empty.
    if (!r.Ok()) {
        return false;
    }
    answer.title = ReadNarrowText(r);
    answer.fixedText = ReadWideText(r);
    answer.editText = ReadWideText(r);
    return true;
}

void HandleProfilePacket(std::span<const uint8_t> packet) {
    ProfileAnswer answer;
    if (!ParseProfileAnswer(packet, answer)) {
        return;
    }
    if (CProfileGump* open = FindProfileGump(answer.serial)) {
        // The new answer is dropped here, so text being edited in the open window is not
        // overwritten.
        open->ClampToScreen();
        return;
    }
    // Without a player the profile counts as another's and cannot be edited.
    const bool own = g_Player && g_Player->serial == answer.serial;
    // The constructor links the window at the top level, so the pointer is not kept here.
    new CProfileGump(answer.title, answer.fixedText, answer.editText, own, answer.serial);
}
