// Builders of the requests made in the world: moving, objects, mobiles, trade, books, boards,
// maps, windows and prompts.
#include "net/transport/packet_builders.h"

#include <algorithm>
#include <string>

#include "app/language/language.h"
#include "app/settings/config_values.h"
#include "app/settings/server_config_files.h"
#include "net/handlers/target_cursor.h"
#include "world/speech/system_message.h"

namespace {

// The longest start of a UTF-8 text that fits `limit` bytes without cutting a character.
std::string_view CutUtf8(std::string_view text, size_t limit) {
    // Text ends at its first NUL; without one, find returns npos and the whole view is kept.
    text = text.substr(0, text.find('\0'));
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    // text[end] is the first byte to be dropped. While it is a continuation byte (10xxxxxx) the
    // cut lies inside a character, so it moves back to that character's lead byte. With bytes 61
    // C3 A9 and limit 2, A9 moves the cut to 1 and only 61 is kept.
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// Starts a packet whose body opens with a 32-bit value, usually an object's serial. The caller
// appends the remaining fields to the returned writer, or returns it as it is when the serial is
// the whole body.
PacketWriter Serial(std::span<uint8_t> buffer, uint8_t id, uint32_t serial) {
    PacketWriter w = PacketBegin(buffer, id);
    PacketWriteLong(w, serial);
    return w;
}

// A byte count, then the text and its NUL (at most 255 bytes in all).
void WriteCountedLine(PacketWriter& w, std::string_view text) {
    // 254 bytes of text and the NUL make 255, the most the count byte can hold. The cut comes
    // first so that the count describes what is really written.
    text = CutUtf8(text, 254);
    PacketWriteByte(w, static_cast<uint8_t>(text.size() + 1));
    PacketWriteString(w, text);
}

void WriteLengthAndString(PacketWriter& w, std::string_view text) {
    text = text.substr(0, text.find('\0'));
    // The count includes the NUL, so "abc" is announced as 4 and an empty text as 1. The text was
    // cut at its first NUL above, so the count does not take in bytes behind it.
    PacketWriteShort(w, static_cast<uint16_t>(std::min<size_t>(text.size() + 1, 0xFFFF)));
    PacketWriteString(w, text);
}

}  // namespace

PacketWriter BuildMoveRequestPacket(std::span<uint8_t> buffer, uint8_t direction, uint8_t sequence,
                                    uint32_t fastWalkKey) {
    PacketWriter w = PacketBegin(buffer, 0x02);
    PacketWriteByte(w, direction);
    PacketWriteByte(w, sequence);
    PacketWriteLong(w, fastWalkKey);
    return w;
}

PacketWriter BuildMoveResyncPacket(std::span<uint8_t> buffer) {
    // Both body bytes are zero; nothing about the player's position or step sequence is sent.
    PacketWriter w = PacketBegin(buffer, 0x22);
    PacketWriteByte(w, 0);
    PacketWriteByte(w, 0);
    return w;
}

PacketWriter BuildAttackPacket(std::span<uint8_t> buffer, uint32_t serial) {
    return Serial(buffer, 0x05, serial);
}

PacketWriter BuildUsePacket(std::span<uint8_t> buffer, uint32_t serial) {
    return Serial(buffer, 0x06, serial);
}

PacketWriter BuildPickUpPacket(std::span<uint8_t> buffer, uint32_t serial, uint16_t amount) {
    PacketWriter w = Serial(buffer, 0x07, serial);
    PacketWriteShort(w, amount);
    return w;
}

PacketWriter BuildDropPacket(std::span<uint8_t> buffer, uint32_t serial, uint16_t x, uint16_t y,
                             uint8_t z, uint32_t containerSerial) {
    // The serial names the object being dropped and the last field the container. Coordinates take
    // two bytes each but z only one.
    PacketWriter w = Serial(buffer, 0x08, serial);
    PacketWriteShort(w, x);
    PacketWriteShort(w, y);
    PacketWriteByte(w, z);
    PacketWriteLong(w, containerSerial);
    return w;
}

PacketWriter BuildLookPacket(std::span<uint8_t> buffer, uint32_t serial) {
    return Serial(buffer, 0x09, serial);
}

PacketWriter BuildWearItemPacket(std::span<uint8_t> buffer, uint32_t itemSerial, uint8_t layer,
                                 uint32_t mobileSerial) {
    // The item comes first and the mobile that is to wear it last, with the layer between;
    // swapping the two serials would still give a packet of the right length.
    PacketWriter w = Serial(buffer, 0x13, itemSerial);
    PacketWriteByte(w, layer);
    PacketWriteLong(w, mobileSerial);
    return w;
}

PacketWriter BuildTargetResponsePacket(std::span<uint8_t> buffer, uint8_t targetType,
                                       uint32_t serial, uint16_t x, uint16_t y, uint16_t z,
                                       uint16_t graphic) {
    PacketWriter w = PacketBegin(buffer, 0x6C);
    PacketWriteByte(w, targetType);
    // Id and kind are not parameters: they are read from the target cursor's state as the packet
    // is built. Build the response before that state is changed or cleared, or it will answer for
    // another cursor.
    PacketWriteLong(w, GetTargetCursorId());
    PacketWriteByte(w, GetTargetCursorKind());
    PacketWriteLong(w, serial);
    PacketWriteShort(w, x);
    PacketWriteShort(w, y);
    PacketWriteShort(w, z);
    PacketWriteShort(w, graphic);
    return w;
}

PacketWriter BuildTextCommandPacket(std::span<uint8_t> buffer, uint8_t type,
                                    std::string_view text) {
    PacketWriter w = PacketBegin(buffer, 0x12);
    PacketWriteByte(w, type);
    PacketWriteString(w, text);
    return w;
}

PacketWriter BuildDeathChoicePacket(std::span<uint8_t> buffer, uint8_t choice) {
    PacketWriter w = PacketBegin(buffer, 0x2C);
    PacketWriteByte(w, choice);
    return w;
}

PacketWriter BuildMobileQueryPacket(std::span<uint8_t> buffer, uint8_t kind, uint32_t serial) {
    // The filler takes the place where other packets carry their serial; the serial asked about
    // follows the kind byte.
    PacketWriter w = Serial(buffer, 0x34, kFiller);
    PacketWriteByte(w, kind);
    PacketWriteLong(w, serial);
    return w;
}

PacketWriter BuildSkillLockPacket(std::span<uint8_t> buffer, uint16_t skill, uint8_t lockState) {
    PacketWriter w = PacketBegin(buffer, 0x3A);
    PacketWriteShort(w, skill);
    PacketWriteByte(w, lockState);
    return w;
}

PacketWriter BuildWarModePacket(std::span<uint8_t> buffer, uint8_t warFlag, uint8_t style,
                                uint8_t value1, uint8_t value2) {
    PacketWriter w = PacketBegin(buffer, 0x72);
    // The braced list fixes the order on the wire: flag, style, then the two values.
    for (uint8_t value : {warFlag, style, value1, value2})
        PacketWriteByte(w, value);
    return w;
}

PacketWriter BuildPingPacket(std::span<uint8_t> buffer, uint8_t value) {
    PacketWriter w = PacketBegin(buffer, 0x73);
    PacketWriteByte(w, value);
    return w;
}

PacketWriter BuildRenamePacket(std::span<uint8_t> buffer, uint32_t serial, std::string_view name) {
    PacketWriter w = Serial(buffer, 0x75, serial);
    PacketWriteFixedText(w, name, 30);
    return w;
}

PacketWriter BuildNameRequestPacket(std::span<uint8_t> buffer, uint32_t serial) {
    return Serial(buffer, 0x98, serial);
}

PacketWriter BuildUpdateRangePacket(std::span<uint8_t> buffer, uint8_t range) {
    PacketWriter w = PacketBegin(buffer, 0xC8);
    PacketWriteByte(w, range);
    return w;
}

PacketWriter BuildBuyItemsPacket(std::span<uint8_t> buffer, uint32_t vendorSerial, uint8_t flag,
                                 std::span<const BuyEntry> items) {
    PacketWriter w = Serial(buffer, 0x3B, vendorSerial);
    PacketWriteByte(w, flag);
    // Each entry takes seven bytes: layer, serial and amount. No count is written, so three items
    // show only as 21 bytes after the flag. An empty list leaves just the vendor and the flag.
    for (const BuyEntry& item : items) {
        PacketWriteByte(w, item.layer);
        PacketWriteLong(w, item.serial);
        PacketWriteShort(w, item.amount);
    }
    return w;
}

PacketWriter BuildSellItemsPacket(std::span<uint8_t> buffer, uint32_t vendorSerial,
                                  std::span<const SellEntry> items) {
    PacketWriter w = Serial(buffer, 0x9F, vendorSerial);
    // The sell list, unlike the buy list, states its number of entries ahead of them, and its
    // entries have no layer byte, so they are six bytes long.
    PacketWriteShort(w, static_cast<uint16_t>(std::min<size_t>(items.size(), 0xFFFF)));
    for (const SellEntry& item : items) {
        PacketWriteLong(w, item.serial);
        PacketWriteShort(w, item.amount);
    }
    return w;
}

PacketWriter BuildSecureTradePacket(std::span<uint8_t> buffer, uint8_t action, uint32_t id1,
                                    uint32_t id2, uint32_t id3) {
    PacketWriter w = PacketBegin(buffer, 0x6F);
    PacketWriteByte(w, action);
    PacketWriteLong(w, id1);
    PacketWriteLong(w, id2);
    PacketWriteLong(w, id3);
    // A closing zero byte follows the three ids whatever the action is.
    PacketWriteByte(w, 0);
    return w;
}

PacketWriter BuildBookPageRequestPacket(std::span<uint8_t> buffer, uint32_t bookSerial,
                                        uint16_t page) {
    PacketWriter w = Serial(buffer, 0x66, bookSerial);
    PacketWriteShort(w, 1);
    PacketWriteShort(w, page);
    // A request has the same id and layout as BuildBookPageTextPacket, but 0xFFFF stands where
    // that one writes its line count, and no lines follow.
    PacketWriteShort(w, 0xFFFF);
    return w;
}

PacketWriter BuildBookPageTextPacket(std::span<uint8_t> buffer, uint32_t bookSerial, uint16_t page,
                                     std::span<const std::string_view> lines) {
    PacketWriter w = Serial(buffer, 0x66, bookSerial);
    PacketWriteShort(w, 1);
    PacketWriteShort(w, page);
    // The count and the loop below use the same limit, so the number announced matches the lines
    // written. Change both together.
    PacketWriteShort(w, static_cast<uint16_t>(std::min<size_t>(lines.size(), 0xFFFF)));
    // Each line is cut to at most 239 bytes at a character boundary and written as a string of its
    // own. An empty line still counts and is still written, which keeps the later lines in place.
    for (std::string_view line : lines.first(std::min<size_t>(lines.size(), 0xFFFF)))
        PacketWriteString(w, CutUtf8(line, 239));
    return w;
}

PacketWriter BuildBookHeaderPacket(std::span<uint8_t> buffer, uint32_t bookSerial,
                                   std::string_view title, std::string_view author) {
    PacketWriter w = Serial(buffer, 0x93, bookSerial);
    PacketWriteByte(w, 0);
    PacketWriteByte(w, 0);
    PacketWriteShort(w, 0);
    // Cutting to the field's width first keeps a multi-byte character from being split at the end
    // of the field. The author below is treated the same way with 30 bytes.
    PacketWriteFixedText(w, CutUtf8(title, 60), 60);
    PacketWriteFixedText(w, CutUtf8(author, 30), 30);
    return w;
}

PacketWriter BuildNewBookHeaderPacket(std::span<uint8_t> buffer, uint32_t bookSerial,
                                      std::string_view title, std::string_view author) {
    PacketWriter w = Serial(buffer, 0xD4, bookSerial);
    PacketWriteByte(w, 0);
    PacketWriteByte(w, 0);
    PacketWriteShort(w, 0);
    // Here title and author carry their own lengths in place of the fixed 60 and 30 byte fields of
    // BuildBookHeaderPacket, so neither is shortened to a field width.
    WriteLengthAndString(w, title);
    WriteLengthAndString(w, author);
    return w;
}

PacketWriter BuildBulletinBoardRequestPacket(std::span<uint8_t> buffer, uint8_t subCommand,
                                             uint32_t boardSerial, uint32_t messageSerial) {
    PacketWriter w = PacketBegin(buffer, 0x71);
    PacketWriteByte(w, subCommand);
    PacketWriteLong(w, boardSerial);
    PacketWriteLong(w, messageSerial);
    return w;
}

PacketWriter BuildBulletinBoardPostPacket(std::span<uint8_t> buffer, uint8_t subCommand,
                                          uint32_t boardSerial, uint32_t replyToSerial,
                                          std::string_view subject,
                                          std::span<const std::string_view> lines) {
    // A post starts as a board request, with the serial of the message replied to in the message
    // field; subject and lines are then appended to the same writer.
    PacketWriter w =
        BuildBulletinBoardRequestPacket(buffer, subCommand, boardSerial, replyToSerial);
    // An empty subject, or one that starts with a NUL, is a lone zero byte. WriteCountedLine would
    // write a count of 1 and a NUL instead, as it does for empty body lines.
    if (subject.substr(0, subject.find('\0')).empty())
        PacketWriteByte(w, 0);
    else
        WriteCountedLine(w, subject);
    // The line count is one byte, so lines past the 255th are dropped. Trimming the span first
    // keeps count and loop equal: 300 lines are sent as 255.
    lines = lines.first(std::min<size_t>(lines.size(), 255));
    PacketWriteByte(w, static_cast<uint8_t>(lines.size()));
    for (std::string_view line : lines)
        WriteCountedLine(w, line);
    return w;
}

PacketWriter BuildMapPlotPacket(std::span<uint8_t> buffer, uint32_t mapSerial, uint8_t action,
                                uint8_t pinIndex, uint16_t x, uint16_t y) {
    PacketWriter w = Serial(buffer, 0x56, mapSerial);
    PacketWriteByte(w, action);
    PacketWriteByte(w, pinIndex);
    // The caller's point is shifted by 24 and 31 before sending, so (124, 131) goes out as (100,
    // 100). A smaller x wraps in 16 bits: 20 becomes 0xFFFC, the two's complement form of -4.
    PacketWriteShort(w, static_cast<uint16_t>(x - 24));
    PacketWriteShort(w, static_cast<uint16_t>(y - 31));
    return w;
}

PacketWriter BuildPickerResponsePacket(std::span<uint8_t> buffer, uint32_t dialogSerial,
                                       uint16_t menuId, uint16_t index, uint16_t graphic,
                                       uint16_t hue) {
    PacketWriter w = Serial(buffer, 0x7D, dialogSerial);
    // Four 16-bit values in wire order: menu, index, graphic, hue.
    for (uint16_t value : {menuId, index, graphic, hue})
        PacketWriteShort(w, value);
    return w;
}

PacketWriter BuildHuePickerResponsePacket(std::span<uint8_t> buffer, uint32_t serial,
                                          uint16_t graphic, uint16_t hue) {
    PacketWriter w = Serial(buffer, 0x95, serial);
    PacketWriteShort(w, graphic);
    PacketWriteShort(w, hue);
    return w;
}

PacketWriter BuildAsciiPromptResponsePacket(std::span<uint8_t> buffer, uint32_t serial,
                                            uint32_t promptId, uint32_t type,
                                            std::string_view text) {
    PacketWriter w = Serial(buffer, 0x9A, serial);
    PacketWriteLong(w, promptId);
    // Prompt id and type follow the serial in both prompt responses; the Unicode one adds a
    // language field before its text.
    PacketWriteLong(w, type);
    PacketWriteString(w, text);
    return w;
}

PacketWriter BuildUnicodePromptResponsePacket(std::span<uint8_t> buffer, uint32_t serial,
                                              uint32_t promptId, uint32_t type,
                                              std::string_view languageCode,
                                              std::u16string_view text) {
    PacketWriter w = Serial(buffer, 0xC2, serial);
    PacketWriteLong(w, promptId);
    PacketWriteLong(w, type);
    // At most three characters go into the four-byte field, so a longer code cannot fill its last
    // byte. A shorter code is taken whole.
    PacketWriteFixedText(w, languageCode.substr(0, 3), 4);
    PacketWriteUnicode(w, text);
    return w;
}

PacketWriter BuildHelpRequestPacket(std::span<uint8_t> buffer, uint8_t value,
                                    std::string_view text) {
    PacketWriter w = PacketBegin(buffer, 0x9B);
    PacketWriteByte(w, value);
    // The text has a fixed field of 256 bytes, so the packet's size does not depend on what was
    // typed.
    PacketWriteFixedText(w, text, 256);
    return w;
}

PacketWriter BuildTipRequestPacket(std::span<uint8_t> buffer, uint16_t tipNumber, uint8_t flag) {
    PacketWriter w = PacketBegin(buffer, 0xA7);
    PacketWriteShort(w, tipNumber);
    PacketWriteByte(w, flag);
    return w;
}

PacketWriter BuildTextEntryResponsePacket(std::span<uint8_t> buffer, uint32_t dialogSerial,
                                          uint16_t type, bool accepted, std::string_view text) {
    PacketWriter w = Serial(buffer, 0xAC, dialogSerial);
    PacketWriteShort(w, type);
    // The text is written after this flag even when the entry was not accepted, so the layout is
    // the same for both answers.
    PacketWriteByte(w, accepted ? 1 : 0);
    WriteLengthAndString(w, text);
    return w;
}

PacketWriter BuildObjectHelpRequestPacket(std::span<uint8_t> buffer, uint32_t serial,
                                          uint8_t languageFlag) {
    PacketWriter w = Serial(buffer, 0xB6, serial);
    PacketWriteByte(w, languageFlag);
    // The language field is three bytes here, one less than in the Unicode prompt response.
    PacketWriteFixedText(w, GetLanguageCode(), 3);
    return w;
}

PacketWriter BuildMapBlockMismatchPacket(std::span<uint8_t> buffer, uint32_t blockNumber,
                                         std::span<const uint8_t, 196> block) {
    // The helper's 32-bit field carries a block number here, not a serial. The block's length is
    // fixed at 196 bytes by its type, so none is written.
    PacketWriter w = Serial(buffer, 0xC5, blockNumber);
    PacketWriteShort(w, 0);
    PacketWriteBytes(w, block);
    return w;
}

namespace {

// An empty buffer makes the writer fail, so a settings packet outside the feature is never sent.
std::span<uint8_t> WhenServerKeepsFiles(std::span<uint8_t> buffer) {
    // The choice is made at each call, so a change of the setting applies from the next packet
    // built.
    return CServerConfigFiles::UsesServerFiles() ? buffer : buffer.first(0);
}

}  // namespace

PacketWriter BuildConfigFilePacket(std::span<uint8_t> buffer, uint8_t fileNumber,
                                   std::span<const uint8_t> bytes) {
    // The message appears only if the packet can really be built and debug messages are on.
    // to_string widens the byte to an integer, so file 7 is shown as the digit 7, not as a
    // character.
    if (CServerConfigFiles::UsesServerFiles() && g_RuntimeDebugMsg)
        ShowSystemMessage(
            33, 3,
            "Sending config file packet to server!  File " + std::to_string(fileNumber) + ".");
    // Outside the feature the writes below go to a writer that has already failed, so this
    // function needs no branch of its own. A caller has to check the writer, not assume a packet
    // was made.
    PacketWriter w = PacketBegin(WhenServerKeepsFiles(buffer), 0xD0);
    PacketWriteByte(w, fileNumber);
    PacketWriteBytes(w, bytes);
    return w;
}

PacketWriter BuildLogoutOkPacket(std::span<uint8_t> buffer) {
    if (CServerConfigFiles::UsesServerFiles() && g_RuntimeDebugMsg)
        ShowSystemMessage(33, 3, "Sending Logout OK packet!");
    // Uses the same guard as the config file packet: without server-kept files, the logout
    // confirmation fails in the writer too.
    PacketWriter w = PacketBegin(WhenServerKeepsFiles(buffer), 0xD1);
    PacketWriteByte(w, 1);
    return w;
}
