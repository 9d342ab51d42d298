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

// Writes a group's bytes at their place in the open file, then closes it.
void WriteGroupToFile(std::FILE* file, long offset, std::span<const uint8_t> group) {
    bool ok = FileManager::Seek(file, offset, SEEK_SET) == 0 &&
              FileManager::Write(group.data(), 1, group.size(), file) == group.size();
    FileManager::Close(file);
    if (!ok)
        ReportError("tiledata.mul: the group at %ld could not be written\n", offset);
}

}  // namespace

void LoadTiledata() {
    FreeTiledata();
    auto bytes = FileManager::ReadWholeFile("tiledata.mul");
    if (!bytes) {
        ReportError("tiledata.mul could not be read: no tile has any properties\n");
        return;
    }
    // Past the end the reader yields zeros, so whatever a short file lacks stays zero.
    ByteReader r(*bytes);
    for (uint32_t i = 0; i < kTileDataCount; ++i) {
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
        uint32_t graphic = (group - kTiledataGroups) * kTiledataGroupRecords + i;
        ItemTileData next = ReadItem(r);
        const ItemTileData& old = g_items[graphic];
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
    std::FILE* file = FileManager::Open("tiledata.mul", "r+b");
    if (!file)
        return false;
    TiledataGroupChanges changes = StoreTiledataLandGroup(group, data);
    WriteGroupToFile(file, static_cast<long>(group * kTiledataLandGroupSize),
                     data.first(kTiledataLandGroupSize));
    for (uint16_t graphic : changes.graphics)
        InvalidateLandTilesByGraphic(graphic);
    return true;
}

bool WriteTiledataItemGroup(uint32_t group, std::span<const uint8_t> data) {
    if (group < kTiledataGroups || group >= 2 * kTiledataGroups ||
        data.size() < kTiledataItemGroupSize)
        return false;
    std::FILE* file = FileManager::Open("tiledata.mul", "r+b");
    if (!file)
        return false;
    TiledataGroupChanges changes = StoreTiledataItemGroup(group, data);
    long offset = static_cast<long>(kTiledataItemPartOffset +
                                    (group - kTiledataGroups) * kTiledataItemGroupSize);
    WriteGroupToFile(file, offset, data.first(kTiledataItemGroupSize));
    // Objects are shown again only now, so that they take up the new records.
    for (uint16_t graphic : changes.graphics)
        ReinsertObjectsByGraphic(graphic);
    if (changes.listsChanged)
        RebuildLightAndAnimatedLists();
    return true;
}
