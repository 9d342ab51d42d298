/*
 * Writes data records sent by the server into the client's data files while editing mode is on.
 * Each handler reads its fields, checks the reader, the mode and the id, and only then calls a
 * writer, so a refused packet changes nothing. Tile data is converted here from network order to
 * file order; multi records go through DecodeMultiRecords, while art and skill bytes are passed on
 * as received.
 */
#include "net/handlers/editing_packets.h"

#include <algorithm>
#include <vector>

#include "app/data/byte_reader.h"
#include "app/data/data_files.h"
#include "gfx/draw/art.h"
#include "net/handlers/packet_body.h"
#include "net/transport/connections.h"
#include "world/houses/multi_components.h"
#include "world/objects/tile_data.h"

namespace {

// Groups 0 to 511 are land and 512 to 1023 are items; higher numbers are refused.
constexpr uint32_t kLandGroups = 512;
constexpr uint32_t kItemGroupsEnd = 1024;
constexpr size_t kGroupHeader = 4;
constexpr size_t kGroupRecords = 32;
constexpr size_t kLandRecord = 26;
constexpr size_t kItemRecord = 37;
constexpr size_t kIndexEntry = 12;

// Turns the field of `width` bytes at `at` from network order into file order.
void Swap(std::vector<uint8_t>& bytes, size_t at, size_t width) {
    // The caller must keep at + width within the vector, as there is no check here.
    std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes.begin() + static_cast<std::ptrdiff_t>(at + width));
}

// Whether the id names an entry of the index file.
bool IsIndexed(int indexRow, uint32_t id) {
    // The division rounds down, so an incomplete last entry does not count: 1210 bytes hold 100
    // entries, ids 0 to 99. With an empty index no id passes.
    return id < GetDataFileBytes(indexRow).size() / kIndexEntry;
}

}  // namespace

void HandleTiledataUpdatePacket(std::span<const uint8_t> packet) {
    ByteReader r(VariablePacketBody(packet));
    const uint32_t group = r.U32BE();
    if (!IsEditingMode()) {
        return;
    }
    // The same 1284 bytes are required for either kind, though a land group uses 4 + 32 * 26 = 836
    // of them and an item group 4 + 32 * 37 = 1188. The rest is ignored.
    const std::span<const uint8_t> data = r.Bytes(kTiledataPacketGroupBytes);
    if (!r.Ok() || group >= kItemGroupsEnd) {
        return;
    }
    const bool land = group < kLandGroups;
    const size_t record = land ? kLandRecord : kItemRecord;
    std::vector<uint8_t> bytes(
        data.begin(),
        data.begin() + static_cast<std::ptrdiff_t>(kGroupHeader + kGroupRecords * record));
    Swap(bytes, 0, 4);
    // Only multi-byte numbers are swapped; the other bytes of a record stay as they came. Item
    // record 2 starts at 4 + 2 * 37 = 78, so its animation is at 88.
    for (size_t i = 0; i < kGroupRecords; ++i) {
        const size_t at = kGroupHeader + i * record;
        Swap(bytes, at, 4);  // flags
        if (land) {
            Swap(bytes, at + 4, 2);  // texture
        } else {
            Swap(bytes, at + 6, 4);   // the 32-bit value
            Swap(bytes, at + 10, 2);  // animation
            Swap(bytes, at + 12, 2);  // default hue
            Swap(bytes, at + 14, 2);  // the 16-bit value
        }
    }
    if (land) {
        WriteTiledataLandGroup(group, bytes);
    } else {
        WriteTiledataItemGroup(group, bytes);
    }
}

void HandleArtUpdatePacket(std::span<const uint8_t> packet) {
    ByteReader r(VariablePacketBody(packet));
    const uint32_t artId = r.U32BE();
    const auto extra = static_cast<int32_t>(r.U32BE());
    const uint32_t length = r.U32BE();
    // Taking exactly what remains cannot run past the end, so the Ok test below is about the three
    // fields before it.
    const std::span<const uint8_t> rest = r.Bytes(r.Remaining());
    if (!r.Ok() || !IsEditingMode() || !IsIndexed(DataFile::ArtIdx, artId)) {
        return;
    }
    // This marker has to be tested before the length is compared, since as a number it would
    // exceed the bytes present. It is passed on as an empty record of length -1. Any other length
    // may be smaller than the rest, whose tail is then ignored, but not larger.
    if (length == kArtLengthNone) {
        ApplyServerArtRecord({}, artId, -1, extra);
    } else if (length <= rest.size()) {
        ApplyServerArtRecord(rest.first(length), artId, static_cast<int32_t>(length), extra);
    }
}

void HandleMultiDataUpdatePacket(std::span<const uint8_t> packet) {
    ByteReader r(VariablePacketBody(packet));
    const uint32_t multiId = r.U32BE();
    const auto extra = static_cast<int32_t>(r.U32BE());
    const std::span<const uint8_t> records = r.Bytes(r.Remaining());
    if (!r.Ok() || !IsEditingMode() || !IsIndexed(DataFile::MultiIdx, multiId)) {
        return;
    }
    // Records that cannot be decoded give no result, and the multi file is left untouched.
    if (const auto decoded = DecodeMultiRecords(records)) {
        WriteDataRecord(DataFile::MultiIdx, DataFile::Multi, multiId, extra, *decoded);
    }
}

void HandleSkillDataUpdatePacket(std::span<const uint8_t> packet) {
    ByteReader r(VariablePacketBody(packet));
    // The id is a single byte, so this packet can only reach the first 256 entries of the index.
    const uint8_t skillId = r.U8();
    const auto extra = static_cast<int32_t>(r.U32BE());
    const std::span<const uint8_t> data = r.Bytes(r.Remaining());
    if (!r.Ok() || !IsEditingMode() || !IsIndexed(DataFile::SkillsIdx, skillId)) {
        return;
    }
    WriteDataRecord(DataFile::SkillsIdx, DataFile::Skills, skillId, extra, data);
}

void HandleIgnoredPacket(std::span<const uint8_t>) {}
