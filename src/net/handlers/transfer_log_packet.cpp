/*
 * Turns a character transfer packet into a block of text and appends it to a log in the user's
 * configuration directory. The text is complete before the file is opened, so a packet refused by
 * its header leaves the file untouched, while one cut off inside its item blocks is still logged
 * with what was read. Two byte counters, one for the record and one for the entries of an item,
 * follow the lengths the packet states, and the reader's remaining bytes bound both loops.
 */
#include "net/handlers/transfer_log_packet.h"

#include <algorithm>

#include "app/data/byte_reader.h"
#include "app/language/cliloc.h"
#include "app/settings/game_state.h"
#include "app/text/wide_text.h"
#include "net/handlers/packet_fields.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/user_dirs.h"

namespace {

constexpr uint32_t kTransferRecordKind = 187;
constexpr uint32_t kRecordHeaderBytes = 16;
constexpr size_t kMaxArgumentUnits = 512;

const std::string kRule(80, '-');

// The arguments of a text entry: n bytes of little-endian UTF-16, at most 512 units used.
std::u16string ReadArguments(std::span<const uint8_t> bytes) {
    std::u16string units;
    // Division drops an odd last byte: 5 bytes give 2 units.
    const size_t count = std::min(bytes.size() / 2, kMaxArgumentUnits);
    for (size_t i = 0; i < count; ++i) {
        units.push_back(static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8));
    }
    return units;
}

std::string LocalizedText(uint32_t id, std::u16string_view arguments) {
    return WideToUtf8(FormatClilocArgs(ClilocText(id), arguments, id));
}

// The entries of one item block. False when the packet ended inside the block.
bool AppendEntries(ByteReader& r, uint32_t entriesLength, std::string& text) {
    uint64_t consumed = 0;
    while (consumed < entriesLength && r.Remaining() > 0) {
        const uint32_t id = r.U32BE();
        if (id == 0 && entriesLength - consumed < 4) {
            break;
        }
        if (id == 0) {
            r.U16BE();
            if (!r.Ok()) {
                return false;
            }
            text += "Transfer Crate\n";
            consumed += 6;
            continue;
        }
        const uint16_t length = r.U16BE();
        const std::span<const uint8_t> arguments = r.Bytes(length);
        if (!r.Ok()) {
            return false;
        }
        text += LocalizedText(id, ReadArguments(arguments)) + "\n";
        // Four bytes of id, two of length, then the arguments: a length of 10 counts 16. The
        // 64-bit sum cannot wrap below a large entriesLength.
        consumed += 6 + static_cast<uint64_t>(length);
    }
    return r.Ok();
}

}  // namespace

bool FormatTransferRecord(std::span<const uint8_t> packet, std::string& text) {
    ByteReader r = PacketFields(packet);
    const uint32_t kind = r.U32BE();
    const uint32_t recordLength = r.U32BE();
    const uint32_t transferId = r.U32LE();
    r.U32LE();
    r.U32LE();
    // Checked before text is assigned, so a refused packet leaves the caller's string as it was.
    if (!r.Ok() || kind != kTransferRecordKind) {
        return false;
    }
    text = kRule + "\n";
    text += "Date: " + platform::FormatAscTime(platform::GetWallSeconds());
    text += "Account: " + g_AccountName + "\n";
    text += "Server: " + g_ShardName + "\n";
    text += "Character: " + g_CharacterName + "\n";
    text += "Transfer ID: " + std::to_string(transferId) + "\n";
    text += kRule + "\n\n";
    uint64_t consumed = kRecordHeaderBytes;
    while (consumed < recordLength && r.Remaining() > 0) {
        const uint32_t itemId = r.U32LE();
        const uint32_t entriesLength = r.U32LE();
        if (!r.Ok()) {
            break;
        }
        text += "Item " + std::to_string(itemId) + " - ";
        const bool whole = AppendEntries(r, entriesLength, text);
        text += "\n";
        // The lines already added for a cut block stay in the text; only the blocks after it are
        // given up.
        if (!whole) {
            break;
        }
        // The 8 covers the item id and the length word: a first block with 20 bytes of entries
        // moves the counter from 16 to 44.
        consumed += 8 + static_cast<uint64_t>(entriesLength);
    }
    text += "\n\n";
    return true;
}

void HandleTransferLogPacket(std::span<const uint8_t> packet) {
    std::string text;
    if (!FormatTransferRecord(packet, text)) {
        return;
    }
    platform::File file;
    if (!file.Open(platform::UserConfigDir() / kTransferLogFileName, platform::OpenMode::Append)) {
        return;
    }
    file.Write(text.data(), text.size());
}
