// Writers of the server's general information packet 0xBF, from its wire layout: id, u16 total
// length, u16 sub-command, then the sub-command's fields, big-endian. One writer per incoming
// sub-command; the party writers build sub-command 6 with its command byte.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testkit {

// A 0xBF packet with any sub-command and field bytes.
std::vector<uint8_t> GeneralInfoPacket(uint16_t subCommand, std::span<const uint8_t> fields);

std::vector<uint8_t> FastWalkKeysPacket(const std::array<uint32_t, 5>& keys);
std::vector<uint8_t> AddFastWalkKeyPacket(uint32_t key);
// The four texts in zero-padded fields of 32, 32, 32 and 128 bytes.
std::vector<uint8_t> HelpMailPacket(std::string_view address, std::string_view name,
                                    std::string_view subject, std::string_view body);
std::vector<uint8_t> CloseGenericGumpPacket(uint32_t gumpId, uint32_t buttonId);
std::vector<uint8_t> FacetChangePacket(uint8_t facet);
// 0x10 in its property revision form.
std::vector<uint8_t> ItemRevisionPacket(uint32_t serial, uint32_t revision);
// 0x10 in its item information form: the properties (cliloc, value), an owner text when given,
// then the end marker 0xFFFFFFFF, or 0xFFFFFFFC with `noLayout`, or nothing with `unended`.
struct ItemInfoFields {
    uint32_t serial = 0;
    uint32_t title = 0;
    std::vector<std::pair<uint32_t, uint16_t>> properties;
    std::optional<std::string> ownerText;
    bool noLayout = false;
    bool unended = false;
};
std::vector<uint8_t> ItemInfoPacket(const ItemInfoFields& f);
// 0x11: map counts of facets 0 and 1, then statics counts of facets 0 and 1.
std::vector<uint8_t> TwoFacetDiffPacket(uint32_t map0, uint32_t map1, uint32_t statics0,
                                        uint32_t statics1);
// 0x18: the count, then {map count, statics count} per facet.
std::vector<uint8_t> FacetDiffPacket(std::span<const std::pair<uint32_t, uint32_t>> counts);
std::vector<uint8_t> CloseWindowPacket(uint32_t kind, uint32_t serial);
// 0x19: kind, serial, dead flag; the lock byte from kind 2; flag, action and value from kind 5.
struct ExtendedStatusFields {
    uint8_t kind = 0;
    uint32_t serial = 0;
    uint8_t dead = 0;
    uint8_t locks = 0;
    uint8_t flag = 0;
    uint16_t action = 0;
    uint16_t value = 0;
};
std::vector<uint8_t> ExtendedStatusPacket(const ExtendedStatusFields& f);
std::vector<uint8_t> HouseRevisionPacket(uint32_t serial, uint32_t revision);
std::vector<uint8_t> HouseDesignActionPacket(uint32_t serial, uint8_t action, uint16_t graphic,
                                             int16_t x, int16_t y, int8_t z);
std::vector<uint8_t> ClearAbilityPacket();
std::vector<uint8_t> DamageNumberPacket(uint32_t serial, uint8_t amount);
std::vector<uint8_t> SpeedModePacket(uint8_t mode);
std::vector<uint8_t> RaceChangePacket(uint8_t gender, uint8_t race);
std::vector<uint8_t> TypedAnimationPacket(uint16_t serial, uint8_t action, uint8_t value);

// Party commands: 1 the member list, 2 a member left, 3..5 a message (big-endian UTF-16, ended
// by a zero unit unless `unended`), 7 an invitation.
std::vector<uint8_t> PartyMemberListPacket(std::span<const uint32_t> serials);
std::vector<uint8_t> PartyMemberRemovedPacket(uint32_t removed, std::span<const uint32_t> serials);
std::vector<uint8_t> PartyMessagePacket(uint8_t command, uint32_t sender, std::u16string_view text,
                                        bool unended = false);
std::vector<uint8_t> PartyInvitationPacket(uint32_t inviter);

}  // namespace testkit
