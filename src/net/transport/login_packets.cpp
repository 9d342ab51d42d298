// Builders of the login and character requests.
#include "app/settings/game_state.h"
#include "app/shell/system_survey.h"
#include "net/transport/connections.h"
#include "net/transport/packet_builders.h"

namespace {

constexpr size_t kAccountField = 30;

// Writes name, then password, each in its own 30-byte field. The three login builders share this
// block, so a change here alters all of their layouts.
void WriteAccountFields(PacketWriter& w) {
    PacketWriteFixedText(w, g_AccountName, kAccountField);
    PacketWriteFixedText(w, g_AccountPassword, kAccountField);
}

}  // namespace

PacketWriter BuildCreateCharacterPacket(std::span<uint8_t> buffer, const NewCharacter& c,
                                        ClientBlock clientBlock) {
    PacketWriter w = PacketBegin(buffer, 0x00);
    PacketWriteLong(w, kFiller);
    PacketWriteShort(w, 0xFFFF);
    PacketWriteShort(w, 0xFFFF);
    PacketWriteByte(w, 0);
    PacketWriteFixedText(w, c.name, 30);
    PacketWriteBytes(w, clientBlock);
    // Race and gender share one byte, with gender in the lowest bit: race 1 and gender 1 give 3. A
    // gender above 1 would spill into the race bits.
    PacketWriteByte(w, static_cast<uint8_t>(c.race << 1 | c.gender));
    for (uint8_t stat : c.stats)
        PacketWriteByte(w, stat);
    // Each skill is a number and value pair, written in the order of the choices. No count
    // precedes them, so the size of c.skills fixes where the later fields start.
    for (const SkillChoice& skill : c.skills) {
        PacketWriteByte(w, skill.number);
        PacketWriteByte(w, skill.value);
    }
    PacketWriteShort(w, c.skinHue);
    PacketWriteShort(w, c.hairId);
    PacketWriteShort(w, c.hairHue);
    PacketWriteShort(w, c.facialHairId);
    PacketWriteShort(w, c.facialHairHue);
    PacketWriteByte(w, c.serverIndex);
    PacketWriteByte(w, c.startLocation);
    PacketWriteLong(w, c.slot);
    PacketWriteLong(w, GetLocalIPv4());
    PacketWriteShort(w, c.shirtHue);
    PacketWriteShort(w, c.trousersHue);
    return w;
}

PacketWriter BuildDisconnectPacket(std::span<uint8_t> buffer) {
    PacketWriter w = PacketBegin(buffer, 0x01);
    PacketWriteLong(w, 0xFFFFFFFF);
    return w;
}

PacketWriter BuildPlayCharacterPacket(std::span<uint8_t> buffer, std::string_view name,
                                      ClientBlock clientBlock, uint32_t slot) {
    PacketWriter w = PacketBegin(buffer, 0x5D);
    PacketWriteLong(w, kFiller);
    PacketWriteFixedText(w, name, 30);
    PacketWriteBytes(w, clientBlock);
    // The slot follows the client block here, whereas character creation puts its appearance and
    // skill fields between the two.
    PacketWriteLong(w, slot);
    PacketWriteLong(w, GetLocalIPv4());
    return w;
}

PacketWriter BuildAccountLoginPacket(std::span<uint8_t> buffer, uint8_t nextLoginKey) {
    PacketWriter w = PacketBegin(buffer, 0x80);
    WriteAccountFields(w);
    PacketWriteByte(w, nextLoginKey);
    return w;
}

PacketWriter BuildIGRAccountLoginPacket(std::span<uint8_t> buffer, uint8_t nextLoginKey,
                                        std::span<const uint8_t, 16> cafeId) {
    // Same body as the ordinary account login, with the 16 id bytes appended. The span type fixes
    // their number, so no length is written.
    PacketWriter w = PacketBegin(buffer, 0xCF);
    WriteAccountFields(w);
    PacketWriteByte(w, nextLoginKey);
    PacketWriteBytes(w, cafeId);
    return w;
}

PacketWriter BuildDeleteCharacterPacket(std::span<uint8_t> buffer, uint32_t slot) {
    PacketWriter w = PacketBegin(buffer, 0x83);
    // Only the password is sent, without the account name; the slot picks the character.
    PacketWriteFixedText(w, g_AccountPassword, kAccountField);
    PacketWriteLong(w, slot);
    PacketWriteLong(w, GetLocalIPv4());
    return w;
}

PacketWriter BuildGameLoginPacket(std::span<uint8_t> buffer) {
    PacketWriter w = PacketBegin(buffer, 0x91);
    // The seed goes ahead of the account fields, so name and password start four bytes later than
    // in the account login.
    PacketWriteLong(w, GetConnectionSeed());
    WriteAccountFields(w);
    return w;
}

PacketWriter BuildSelectServerPacket(std::span<uint8_t> buffer, uint16_t serverIndex) {
    PacketWriter w = PacketBegin(buffer, 0xA0);
    PacketWriteShort(w, serverIndex);
    return w;
}

PacketWriter WriteSystemInfoPacket(std::span<uint8_t> buffer) {
    return BuildSystemInfoRecord(buffer);
}

void WipePacket(std::span<uint8_t> buffer) {
    // Writing through a volatile pointer keeps the compiler from dropping the stores when the
    // buffer is not read again. An empty buffer is left alone.
    volatile uint8_t* bytes = buffer.data();
    for (size_t i = 0; i < buffer.size(); ++i)
        bytes[i] = 0;
}
