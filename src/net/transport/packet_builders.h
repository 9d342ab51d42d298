// The builders of the client's requests. Each fills one packet into a buffer its caller owns
// (fixed packets need their table length; variable ones as much as they hold) and returns the
// writer, which the caller checks and hands to SendPacket; nothing is sent here. The fixed
// fillers, the local address, the connection seed, the login account fields and the open target
// cursor's id and kind are filled in by the builders themselves.
//
// Account names and passwords travel as plain 30-byte fields, as the servers read them: callers
// never log these packets and wipe their buffers (WipePacket) once the packet is queued.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "net/transport/packet_codec.h"

// The fixed filler of the login and status requests.
inline constexpr uint32_t kFiller = 0xEDEDEDED;

// The 30-byte client block of the play and create requests.
using ClientBlock = std::span<const uint8_t, 30>;

struct SkillChoice {
    uint8_t number;
    uint8_t value;
};

// The creation choices of a new character.
struct NewCharacter {
    std::string_view name;
    uint8_t race = 0;
    uint8_t gender = 0;
    uint8_t stats[3] = {};
    SkillChoice skills[3] = {};
    uint16_t skinHue = 0;
    uint16_t hairId = 0;
    uint16_t hairHue = 0;
    uint16_t facialHairId = 0;
    uint16_t facialHairHue = 0;
    uint8_t serverIndex = 0;
    uint8_t startLocation = 0;
    uint32_t slot = 0;
    uint16_t shirtHue = 0;
    uint16_t trousersHue = 0;
};

struct BuyEntry {
    uint8_t layer;
    uint32_t serial;
    uint16_t amount;
};

struct SellEntry {
    uint32_t serial;
    uint16_t amount;
};

// Login and character requests.
// The hues are as they go out: the creation pages keep each picked hue + 1 (0 for none).
PacketWriter BuildCreateCharacterPacket(std::span<uint8_t> buffer, const NewCharacter& character,
                                        ClientBlock clientBlock);
PacketWriter BuildDisconnectPacket(std::span<uint8_t> buffer);
PacketWriter BuildPlayCharacterPacket(std::span<uint8_t> buffer, std::string_view name,
                                      ClientBlock clientBlock, uint32_t slot);
PacketWriter BuildAccountLoginPacket(std::span<uint8_t> buffer, uint8_t nextLoginKey);
PacketWriter BuildIGRAccountLoginPacket(std::span<uint8_t> buffer, uint8_t nextLoginKey,
                                        std::span<const uint8_t, 16> cafeId);
PacketWriter BuildDeleteCharacterPacket(std::span<uint8_t> buffer, uint32_t slot);
PacketWriter BuildGameLoginPacket(std::span<uint8_t> buffer);
PacketWriter BuildSelectServerPacket(std::span<uint8_t> buffer, uint16_t serverIndex);
PacketWriter WriteSystemInfoPacket(std::span<uint8_t> buffer);

// Moving, using and handling objects.
PacketWriter BuildMoveRequestPacket(std::span<uint8_t> buffer, uint8_t direction, uint8_t sequence,
                                    uint32_t fastWalkKey);
PacketWriter BuildMoveResyncPacket(std::span<uint8_t> buffer);
PacketWriter BuildAttackPacket(std::span<uint8_t> buffer, uint32_t serial);
PacketWriter BuildUsePacket(std::span<uint8_t> buffer, uint32_t serial);
PacketWriter BuildPickUpPacket(std::span<uint8_t> buffer, uint32_t serial, uint16_t amount);
PacketWriter BuildDropPacket(std::span<uint8_t> buffer, uint32_t serial, uint16_t x, uint16_t y,
                             uint8_t z, uint32_t containerSerial);
PacketWriter BuildLookPacket(std::span<uint8_t> buffer, uint32_t serial);
PacketWriter BuildWearItemPacket(std::span<uint8_t> buffer, uint32_t itemSerial, uint8_t layer,
                                 uint32_t mobileSerial);
PacketWriter BuildTargetResponsePacket(std::span<uint8_t> buffer, uint8_t targetType,
                                       uint32_t serial, uint16_t x, uint16_t y, uint16_t z,
                                       uint16_t graphic);

// The player and other mobiles.
PacketWriter BuildTextCommandPacket(std::span<uint8_t> buffer, uint8_t type, std::string_view text);
PacketWriter BuildDeathChoicePacket(std::span<uint8_t> buffer, uint8_t choice);
// Kind 4 asks for the status, 5 for the skills.
PacketWriter BuildMobileQueryPacket(std::span<uint8_t> buffer, uint8_t kind, uint32_t serial);
PacketWriter BuildSkillLockPacket(std::span<uint8_t> buffer, uint16_t skill, uint8_t lockState);
PacketWriter BuildWarModePacket(std::span<uint8_t> buffer, uint8_t warFlag, uint8_t style,
                                uint8_t value1, uint8_t value2);
PacketWriter BuildPingPacket(std::span<uint8_t> buffer, uint8_t value);
PacketWriter BuildRenamePacket(std::span<uint8_t> buffer, uint32_t serial, std::string_view name);
PacketWriter BuildNameRequestPacket(std::span<uint8_t> buffer, uint32_t serial);
PacketWriter BuildUpdateRangePacket(std::span<uint8_t> buffer, uint8_t range);

// Trade and shops.
PacketWriter BuildBuyItemsPacket(std::span<uint8_t> buffer, uint32_t vendorSerial, uint8_t flag,
                                 std::span<const BuyEntry> items);
PacketWriter BuildSellItemsPacket(std::span<uint8_t> buffer, uint32_t vendorSerial,
                                  std::span<const SellEntry> items);
PacketWriter BuildSecureTradePacket(std::span<uint8_t> buffer, uint8_t action, uint32_t id1,
                                    uint32_t id2, uint32_t id3);

// Books, boards and maps. Texts are UTF-8; lines are cut at a character boundary to what the
// packet can carry.
PacketWriter BuildBookPageRequestPacket(std::span<uint8_t> buffer, uint32_t bookSerial,
                                        uint16_t page);
// Each line: at most 239 bytes, then its NUL.
PacketWriter BuildBookPageTextPacket(std::span<uint8_t> buffer, uint32_t bookSerial, uint16_t page,
                                     std::span<const std::string_view> lines);
PacketWriter BuildBookHeaderPacket(std::span<uint8_t> buffer, uint32_t bookSerial,
                                   std::string_view title, std::string_view author);
PacketWriter BuildNewBookHeaderPacket(std::span<uint8_t> buffer, uint32_t bookSerial,
                                      std::string_view title, std::string_view author);
PacketWriter BuildBulletinBoardRequestPacket(std::span<uint8_t> buffer, uint8_t subCommand,
                                             uint32_t boardSerial, uint32_t messageSerial);
// The subject and each line: a count byte, then the text (at most 254 bytes) and its NUL; an
// empty subject is the single byte 0. At most 255 lines.
PacketWriter BuildBulletinBoardPostPacket(std::span<uint8_t> buffer, uint8_t subCommand,
                                          uint32_t boardSerial, uint32_t replyToSerial,
                                          std::string_view subject,
                                          std::span<const std::string_view> lines);
// x and y travel less 24 and 31; the receiver adds them back, so the 16-bit difference wraps.
PacketWriter BuildMapPlotPacket(std::span<uint8_t> buffer, uint32_t mapSerial, uint8_t action,
                                uint8_t pinIndex, uint16_t x, uint16_t y);

// Windows, prompts and help.
PacketWriter BuildPickerResponsePacket(std::span<uint8_t> buffer, uint32_t dialogSerial,
                                       uint16_t menuId, uint16_t index, uint16_t graphic,
                                       uint16_t hue);
PacketWriter BuildHuePickerResponsePacket(std::span<uint8_t> buffer, uint32_t serial,
                                          uint16_t graphic, uint16_t hue);
PacketWriter BuildAsciiPromptResponsePacket(std::span<uint8_t> buffer, uint32_t serial,
                                            uint32_t promptId, uint32_t type,
                                            std::string_view text);
PacketWriter BuildUnicodePromptResponsePacket(std::span<uint8_t> buffer, uint32_t serial,
                                              uint32_t promptId, uint32_t type,
                                              std::string_view languageCode,
                                              std::u16string_view text);
PacketWriter BuildHelpRequestPacket(std::span<uint8_t> buffer, uint8_t value,
                                    std::string_view text);
PacketWriter BuildTipRequestPacket(std::span<uint8_t> buffer, uint16_t tipNumber, uint8_t flag);
PacketWriter BuildTextEntryResponsePacket(std::span<uint8_t> buffer, uint32_t dialogSerial,
                                          uint16_t type, bool accepted, std::string_view text);
// The language code is the user's, three letters.
PacketWriter BuildObjectHelpRequestPacket(std::span<uint8_t> buffer, uint32_t serial,
                                          uint8_t languageFlag);
PacketWriter BuildMapBlockMismatchPacket(std::span<uint8_t> buffer, uint32_t blockNumber,
                                         std::span<const uint8_t, 196> block);

// Settings files kept on the server: the file number, then the file's compressed bytes; and the
// notice that the client is logging out and has sent its changed files. Both build nothing (the
// writer fails) unless the server keeps the settings files.
PacketWriter BuildConfigFilePacket(std::span<uint8_t> buffer, uint8_t fileNumber,
                                   std::span<const uint8_t> bytes);
PacketWriter BuildLogoutOkPacket(std::span<uint8_t> buffer);

// Zeroes a buffer that held a packet (one with a password, say) so that no copy stays behind.
void WipePacket(std::span<uint8_t> buffer);
