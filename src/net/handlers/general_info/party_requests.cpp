/*
 * Builds and sends the client's party requests, each an 0xBF packet with sub-command 6 followed by
 * a command byte. Every request starts in BeginPartyRequest on a local buffer, and message text is
 * cut by MessageUnits before WriteMessage adds it. Accepting and declining name the inviter held
 * in the party table, so the invitation must have been stored there first.
 */
#include "net/handlers/general_info/party_requests.h"

#include <array>

#include "net/handlers/general_info/general_info_packet.h"
#include "net/handlers/general_info/party_table.h"

namespace {

constexpr uint16_t kParty = 0x06;
constexpr size_t kMaxPacketBytes = 241;

enum PartyRequest : uint8_t {
    kAddMember = 1,
    kRemoveMember = 2,
    kPrivateMessage = 3,
    kPublicMessage = 4,
    kLootPermission = 6,
    kAccept = 8,
    kDecline = 9,
};

using PartyBuffer = std::array<uint8_t, 256>;

PacketWriter BeginPartyRequest(PartyBuffer& buffer, uint8_t command) {
    PacketWriter w = BeginGeneralInfoPacket(buffer, kParty);
    PacketWriteByte(w, command);
    return w;
}

void SendSerialRequest(uint8_t command, uint32_t serial) {
    PartyBuffer buffer{};
    PacketWriter w = BeginPartyRequest(buffer, command);
    PacketWriteLong(w, serial);
    SendPacket(w);
}

// The text to its first zero unit; when 2 x length + `overhead` passes the packet's 241 bytes
// it is cut to `limit` units.
std::u16string_view MessageUnits(std::u16string_view text, size_t overhead, size_t limit) {
    // Without a zero unit, find returns npos and the whole text is kept.
    text = text.substr(0, text.find(u'\0'));
    // With overhead 4, 118 units give 240 and pass, while 119 give 242 and are cut to 118. With
    // overhead 8, the longest text is 116 units.
    if (2 * text.size() + overhead > kMaxPacketBytes) {
        text = text.substr(0, limit);
    }
    return text;
}

// Each unit big-endian, then the zero unit.
void WriteMessage(PacketWriter& w, std::u16string_view units) {
    for (char16_t unit : units) {
        PacketWriteShort(w, unit);
    }
    // Written even for an empty text, because MessageUnits leaves the terminator out.
    PacketWriteShort(w, 0);
}

}  // namespace

void SendPartyAddMember(uint32_t serial) {
    SendSerialRequest(kAddMember, serial);
}

void SendPartyRemoveMember(uint32_t serial) {
    SendSerialRequest(kRemoveMember, serial);
}

void SendPartyMessage(std::u16string_view text) {
    PartyBuffer buffer{};
    PacketWriter w = BeginPartyRequest(buffer, kPublicMessage);
    WriteMessage(w, MessageUnits(text, 4, 118));
    SendPacket(w);
}

void SendPartyPrivateMessage(std::u16string_view text, uint32_t serial) {
    PartyBuffer buffer{};
    PacketWriter w = BeginPartyRequest(buffer, kPrivateMessage);
    PacketWriteLong(w, serial);
    // At 116 units the packet takes 6 + 4 + 232 + 2 = 244 bytes, within the 256-byte buffer.
    // Raising a limit needs this sum checked again.
    WriteMessage(w, MessageUnits(text, 8, 116));
    SendPacket(w);
}

void SendPartyLootPermission() {
    PartyBuffer buffer{};
    PacketWriter w = BeginPartyRequest(buffer, kLootPermission);
    PacketWriteByte(w, CPartyTable::GetCanLoot());
    SendPacket(w);
}

void SendPartyAccept() {
    SendSerialRequest(kAccept, CPartyTable::GetInviter());
    // Accepting sends two packets: the answer, then the current loot permission.
    SendPartyLootPermission();
}

void SendPartyDecline() {
    SendSerialRequest(kDecline, CPartyTable::GetInviter());
}
