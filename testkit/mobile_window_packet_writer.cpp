/*
 * Builds server packets byte by byte for a client to parse. Packets of variable size start with
 * VariablePacket and must end with FinishPacket; those of fixed size are one chain of writes
 * without a length. Several writers take an optional count or length that replaces the true one,
 * so a test can announce more or less than the packet holds.
 */
#include "testkit/mobile_window_packet_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

namespace {

// An entry takes 7 bytes, or 9 with the cap, so the reader must know from the list type which size
// to step by.
void Entry(ByteWriter& w, const SkillEntryFields& e, bool withCap) {
    w.U16BE(e.number).U16BE(e.value).U16BE(e.base).U8(e.lock);
    if (withCap) {
        w.U16BE(e.cap);
    }
}

}  // namespace

std::vector<uint8_t> WriteMobileStatusPacket(const MobileStatus& s) {
    ByteWriter w = VariablePacket(0x11);
    w.U32BE(s.serial).FixedText(s.name, 30).U16BE(s.hits).U16BE(s.maxHits);
    w.U8(s.nameChange).U8(s.version);
    if (s.version >= 1) {
        w.U8(s.sexAndRace).U16BE(s.strength).U16BE(s.dexterity).U16BE(s.intelligence);
        w.U16BE(s.stamina).U16BE(s.maxStamina).U16BE(s.mana).U16BE(s.maxMana);
        w.U32BE(s.money).U16BE(s.armour).U16BE(s.weight);
    }
    // The blocks follow wire order, not version order: the version 5 fields sit between those of
    // versions 1 and 2. A version 5 packet therefore carries the blocks 1, 5, 2, 3, 4, and moving
    // this one would shift each field after it.
    if (s.version >= 5) {
        w.U16BE(s.maxWeight).U8(s.race);
    }
    if (s.version >= 2) {
        w.U16BE(s.statCap);
    }
    if (s.version >= 3) {
        w.U8(s.followers).U8(s.maxFollowers);
    }
    // Adds 18 bytes: seven u16 values and one u32.
    if (s.version >= 4) {
        for (uint16_t v : s.extended) {
            w.U16BE(v);
        }
        w.U32BE(s.extendedLong);
    }
    return FinishPacket(w);
}

std::vector<uint8_t> WriteSkillUpdatePacket(bool withCap, const SkillEntryFields& e) {
    ByteWriter w = VariablePacket(0x3A);
    w.U8(withCap ? 0xDF : 0xFF);
    Entry(w, e, withCap);
    return FinishPacket(w);
}

std::vector<uint8_t> WriteSkillListPacket(uint8_t type, const std::vector<SkillEntryFields>& e,
                                          bool terminated) {
    ByteWriter w = VariablePacket(0x3A);
    w.U8(type);
    for (const SkillEntryFields& entry : e) {
        // Only types 1 to 3 add the cap here. Passing 0xDF writes entries without it, unlike
        // WriteSkillUpdatePacket.
        Entry(w, entry, type >= 1 && type <= 3);
    }
    if (terminated) {
        w.U16BE(0);
    }
    return FinishPacket(w);
}

std::vector<uint8_t> WriteSkillNamesPacket(const std::vector<SkillName>& names,
                                           std::optional<uint16_t> count) {
    ByteWriter w = VariablePacket(0x3A);
    w.U8(0xFE).U16BE(count.value_or(static_cast<uint16_t>(names.size())));
    for (const SkillName& n : names) {
        // Each name has a one-byte length and no terminator, so names must stay within 255 bytes
        // for length and text to agree.
        w.U8(n.buttonFlag).U8(static_cast<uint8_t>(n.name.size())).FixedText(n.name, n.name.size());
    }
    return FinishPacket(w);
}

std::vector<uint8_t> WriteFollowPacket(uint32_t follower, uint32_t followed) {
    return ByteWriter().U8(0x15).U32BE(follower).U32BE(followed).Take();
}

std::vector<uint8_t> WriteAttackTargetPacket(uint32_t serial) {
    return ByteWriter().U8(0x30).U32BE(serial).Take();
}

std::vector<uint8_t> WriteFollowersPacket(const std::vector<uint32_t>& serials,
                                          std::optional<uint8_t> count) {
    ByteWriter w = VariablePacket(0x31);
    // The default count keeps the low 8 bits of the list size: 256 serials would be announced as
    // 0.
    w.U32BE(0).U8(count.value_or(static_cast<uint8_t>(serials.size())));
    for (uint32_t serial : serials) {
        w.U32BE(serial).U8(0);
    }
    return FinishPacket(w);
}

std::vector<uint8_t> WritePathHintPacket(uint16_t x, uint16_t y, uint16_t z) {
    return ByteWriter().U8(0x38).U16BE(x).U16BE(y).U16BE(z).Take();
}

std::vector<uint8_t> WriteWarModePacket(uint8_t war, uint8_t first, uint8_t second, uint8_t third) {
    return ByteWriter().U8(0x72).U8(war).U8(first).U8(second).U8(third).Take();
}

std::vector<uint8_t> WritePingReplyPacket(uint8_t id, uint8_t first) {
    // For 0xB5 the 62 zeros bring the id and first byte to 64; other ids stay at 2 bytes.
    return ByteWriter().U8(id).U8(first).Zeros(id == 0xB5 ? 62 : 0).Take();
}

std::vector<uint8_t> WritePaperdollPacket(uint32_t serial, std::string_view title, uint8_t flags) {
    return ByteWriter().U8(0x88).U32BE(serial).FixedText(title, 60).U8(flags).Take();
}

std::vector<uint8_t> WriteSignPacket(uint32_t serial, uint16_t art, std::string_view first,
                                     std::string_view second,
                                     std::optional<uint16_t> secondLength) {
    ByteWriter w = VariablePacket(0x8B);
    w.U32BE(serial).U16BE(art);
    w.U16BE(static_cast<uint16_t>(first.size())).FixedText(first, first.size());
    // Only the announced length changes with secondLength; the whole second text is still written.
    w.U16BE(secondLength.value_or(static_cast<uint16_t>(second.size())));
    w.FixedText(second, second.size());
    return FinishPacket(w);
}

std::vector<uint8_t> WriteMapPinPacket(uint32_t serial, uint8_t action, uint8_t pin, uint16_t x,
                                       uint16_t y) {
    return ByteWriter().U8(0x56).U32BE(serial).U8(action).U8(pin).U16BE(x).U16BE(y).Take();
}

}  // namespace testkit
