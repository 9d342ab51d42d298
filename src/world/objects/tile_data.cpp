/*
 * Holds two fixed tables of 16384 records, land and item, which the getters index directly by
 * graphic. The full load and the group updates decode records through the same two readers, so the
 * field order there must match the file. An edited group goes to the file first, the table second
 * and the world last: the outcome of the write decides which bytes the table takes, the store
 * compares old and new records, and the changes it finds drive the redraws and list rebuilds.
 * Until something is loaded or stored, look-ups give zero records.
 */
#include "world/objects/tile_data.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "app/data/byte_reader.h"
#include "app/data/file_manager.h"
#include "app/report/report.h"
#include "gfx/world/world_grid.h"
#include "world/objects/world_lists.h"

namespace {

std::array<LandTileData, kTileDataCount> g_land;
std::array<ItemTileData, kTileDataCount> g_items;
const LandTileData kNoLand{};
const ItemTileData kNoItem{};

// The target has one byte more than the 20 copied, and clearing it first keeps that byte zero, so
// a name filling all 20 bytes is still terminated.
void ReadName(ByteReader& r, char (&name)[21]) {
    std::memset(name, 0, sizeof name);
    std::span<const uint8_t> bytes = r.Bytes(20);
    std::copy(bytes.begin(), bytes.end(), name);
}

LandTileData ReadLand(ByteReader& r) {
    LandTileData t;
    t.flags = r.U32LE();
    t.textureId = r.U16LE();
    ReadName(r, t.name);
    return t;
}

// The reads run in record order and add up to 37 bytes (4+1+1+2+2+2+2+2+1+20), which is
// kItemTileRecordSize. One read more or less would shift every later record.
ItemTileData ReadItem(ByteReader& r) {
    ItemTileData t;
    t.flags = r.U32LE();
    t.weight = r.U8();
    t.lightId = r.U8();
    t.amount = r.U16LE();
    t.groupRest = r.U16LE();
    t.animationId = r.U16LE();
    t.defaultHue = r.U16LE();
    t.value16 = r.U16LE();
    t.height = r.U8();
    ReadName(r, t.name);
    return t;
}

// Writes a group's bytes at their place in "tiledata.mul". True when all of them reached the
// file. After a failed write `holds` is what the file holds there now (read back, so that the
// tables can follow it), or empty when even that cannot be read.
bool WriteGroupToFile(long offset, std::span<const uint8_t> group, std::vector<uint8_t>& holds) {
    // The result stays empty on success too, so callers look at the return value before they read
    // anything into an empty vector.
    holds.clear();
    // Mode "r+b" updates the file in place: it keeps the other groups' bytes and fails when the
    // file does not exist.
    std::FILE* file = FileManager::Open("tiledata.mul", "r+b");
    if (!file) {
        ReportError("tiledata.mul cannot be opened for writing: the group at %ld is not stored\n",
                    offset);
        return false;
    }
    // The flush makes a write that stdio only buffered show its failure here.
    bool ok = FileManager::Seek(file, offset, SEEK_SET) == 0 &&
              FileManager::Write(group.data(), 1, group.size(), file) == group.size() &&
              std::fflush(file) == 0;
    if (!ok) {
        ReportError("tiledata.mul: the group at %ld could not be written\n", offset);
        // The error mark would otherwise outlast the failed write, and the seek below is needed
        // anyway when a stream changes from writing to reading.
        std::clearerr(file);
        holds.resize(group.size());
        if (FileManager::Seek(file, offset, SEEK_SET) != 0 ||
            FileManager::Read(holds.data(), 1, holds.size(), file) != holds.size())
            holds.clear();
    }
    FileManager::Close(file);
    return ok;
}

}  // namespace

void LoadTiledata() {
    // Emptying first means a failed read leaves zero records rather than those of an earlier load.
    FreeTiledata();
    auto bytes = FileManager::ReadWholeFile("tiledata.mul");
    if (!bytes) {
        ReportError("tiledata.mul could not be read: no tile has any properties\n");
        return;
    }
    // Past the end the reader yields zeros, so whatever a short file lacks stays zero.
    ByteReader r(*bytes);
    for (uint32_t i = 0; i < kTileDataCount; ++i) {
        // A 4-byte header precedes each group, so it is skipped at records 0, 32, 64 and so on.
        // Land takes 512 groups of 836 bytes, which leaves the reader exactly at the first item
        // group.
        if (i % kTiledataGroupRecords == 0)
            r.Skip(4);
        g_land[i] = ReadLand(r);
    }
    for (uint32_t i = 0; i < kTileDataCount; ++i) {
        if (i % kTiledataGroupRecords == 0)
            r.Skip(4);
        g_items[i] = ReadItem(r);
    }
    if (!r.Ok())
        ReportError("tiledata.mul ends early (%zu bytes): the missing records are empty\n",
                    bytes->size());
}

void FreeTiledata() {
    g_land.fill(LandTileData{});
    g_items.fill(ItemTileData{});
}

const LandTileData& GetLandTileData(uint32_t graphic) {
    return graphic < kTileDataCount ? g_land[graphic] : kNoLand;
}

const ItemTileData& GetItemTileData(uint32_t graphic) {
    return graphic < kTileDataCount ? g_items[graphic] : kNoItem;
}

// Callers may write through the result for any graphic. Past the table they all share one scratch
// record, wiped on each such call, so what was written there does not last.
ItemTileData& GetMutableItemTileData(uint32_t graphic) {
    static ItemTileData scratch;
    if (graphic < kTileDataCount)
        return g_items[graphic];
    scratch = ItemTileData{};
    return scratch;
}

uint32_t GetItemTileFlags(uint32_t graphic) {
    return GetItemTileData(graphic).flags;
}

uint16_t GetItemAnimId(uint32_t graphic) {
    return GetItemTileData(graphic).animationId;
}

TiledataGroupChanges StoreTiledataLandGroup(uint32_t group, std::span<const uint8_t> data) {
    TiledataGroupChanges changes;
    if (group >= kTiledataGroups || data.size() < kTiledataLandGroupSize)
        return changes;
    ByteReader r(data.first(kTiledataLandGroupSize));
    r.Skip(4);
    for (uint32_t i = 0; i < kTiledataGroupRecords; ++i) {
        uint32_t graphic = group * kTiledataGroupRecords + i;
        LandTileData next = ReadLand(r);
        // The comparison has to come before the new record overwrites the old one. Only the
        // texture counts here; changed flags or names are stored without being listed.
        if (next.textureId != g_land[graphic].textureId)
            changes.graphics.push_back(static_cast<uint16_t>(graphic));
        g_land[graphic] = next;
    }
    return changes;
}

TiledataGroupChanges StoreTiledataItemGroup(uint32_t group, std::span<const uint8_t> data) {
    TiledataGroupChanges changes;
    if (group < kTiledataGroups || group >= 2 * kTiledataGroups ||
        data.size() < kTiledataItemGroupSize)
        return changes;
    ByteReader r(data.first(kTiledataItemGroupSize));
    r.Skip(4);
    for (uint32_t i = 0; i < kTiledataGroupRecords; ++i) {
        // Item groups are numbered after the land groups: group 513 covers graphics 32 to 63.
        uint32_t graphic = (group - kTiledataGroups) * kTiledataGroupRecords + i;
        ItemTileData next = ReadItem(r);
        const ItemTileData& old = g_items[graphic];
        // XOR leaves the bits that differ: old flags 0x800000 against new 0x1800000 give
        // 0x1000000, the animated bit, so the lists count as changed. The old record is a
        // reference into the table and is valid for comparing only until the assignment below.
        if ((old.flags ^ next.flags) & (kTileFlagLightSource | kTileFlagAnimated))
            changes.listsChanged = true;
        if (old.flags != next.flags || old.defaultHue != next.defaultHue)
            changes.graphics.push_back(static_cast<uint16_t>(graphic));
        g_items[graphic] = next;
    }
    return changes;
}

bool WriteTiledataLandGroup(uint32_t group, std::span<const uint8_t> data) {
    if (group >= kTiledataGroups || data.size() < kTiledataLandGroupSize)
        return false;
    // Surplus bytes are cut off before the write, since they would run over the start of the next
    // group.
    data = data.first(kTiledataLandGroupSize);
    std::vector<uint8_t> holds;
    const bool written =
        WriteGroupToFile(static_cast<long>(group * kTiledataLandGroupSize), data, holds);
    // The tables take what the file now holds: the new group, or after a failed write whatever
    // of it the file kept.
    if (!written && holds.empty())
        return false;
    TiledataGroupChanges changes = StoreTiledataLandGroup(group, written ? data : holds);
    for (uint16_t graphic : changes.graphics)
        InvalidateLandTilesByGraphic(graphic);
    return written;
}

bool WriteTiledataItemGroup(uint32_t group, std::span<const uint8_t> data) {
    if (group < kTiledataGroups || group >= 2 * kTiledataGroups ||
        data.size() < kTiledataItemGroupSize)
        return false;
    data = data.first(kTiledataItemGroupSize);
    // Group 513 lies at 428032 + 1 * 1188 = 429220.
    const long offset = static_cast<long>(kTiledataItemPartOffset +
                                          (group - kTiledataGroups) * kTiledataItemGroupSize);
    std::vector<uint8_t> holds;
    const bool written = WriteGroupToFile(offset, data, holds);
    if (!written && holds.empty())
        return false;
    TiledataGroupChanges changes = StoreTiledataItemGroup(group, written ? data : holds);
    // Objects are shown again only now, so that they take up the new records.
    for (uint16_t graphic : changes.graphics)
        ReinsertObjectsByGraphic(graphic);
    // One rebuild after the loop serves the whole group, however many of its records changed those
    // bits.
    if (changes.listsChanged)
        RebuildLightAndAnimatedLists();
    return written;
}
