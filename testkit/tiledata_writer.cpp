/*
 * Serialises land and item records to the fixed-size little-endian layout of the tile data file.
 * The writer keeps only the records it was given, in maps keyed by id, and Build walks the whole
 * id range in order, putting a blank record where a map has none. The group functions use the same
 * record serialisers, so a single group and the full file agree byte for byte.
 */
#include "testkit/tiledata_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> LandTileBytes(const LandTileSpec& s) {
    ByteWriter w;
    // The record is 4 + 2 + 20 = 26 bytes, which the size constants in the header count on.
    w.U32LE(s.flags).U16LE(s.texture).FixedText(s.name, 20);
    return w.Take();
}

std::vector<uint8_t> ItemTileBytes(const ItemTileSpec& s) {
    ByteWriter w;
    // The call order is the file layout: 4 + 1 + 1 + 2 + 2 + 2 + 2 + 2 + 1 + 20 = 37 bytes.
    w.U32LE(s.flags)
        .U8(s.weight)
        .U8(s.light)
        .U16LE(s.amount)
        .U16LE(s.groupRest)
        .U16LE(s.animation)
        .U16LE(s.hue)
        .U16LE(s.value)
        .U8(s.height)
        .FixedText(s.name, 20);
    return w.Take();
}

TiledataWriter& TiledataWriter::Land(uint16_t id, const LandTileSpec& s) {
    // The last write for an id wins, so special records belong after FillDistinct, which
    // overwrites earlier ones.
    land_[id] = s;
    return *this;
}

TiledataWriter& TiledataWriter::Item(uint16_t id, const ItemTileSpec& s) {
    items_[id] = s;
    return *this;
}

LandTileSpec DistinctLand(uint16_t id) {
    return {id * 3u + 1, static_cast<uint16_t>(id ^ 0x5A5A), "land " + std::to_string(id)};
}

ItemTileSpec DistinctItem(uint16_t id) {
    // Weight and light hold the low and high byte of the id. Id 300 gives flags 2102, weight 44,
    // light 1, amount 301 and height 220, which is 1500 cut to a byte.
    return {id * 7u + 2,
            static_cast<uint8_t>(id),
            static_cast<uint8_t>(id >> 8),
            static_cast<uint16_t>(id + 1),
            static_cast<uint16_t>(id ^ 0xFFFF),
            static_cast<uint16_t>(id + 2),
            static_cast<uint16_t>(id + 3),
            static_cast<uint16_t>(id + 4),
            static_cast<uint8_t>(id * 5),
            "item " + std::to_string(id)};
}

TiledataWriter& TiledataWriter::FillDistinct() {
    for (uint32_t id = 0; id < 0x4000; ++id) {
        land_[static_cast<uint16_t>(id)] = DistinctLand(static_cast<uint16_t>(id));
        items_[static_cast<uint16_t>(id)] = DistinctItem(static_cast<uint16_t>(id));
    }
    return *this;
}

std::vector<uint8_t> TiledataWriter::Build() const {
    // Most of the 32768 records are blank: their bytes are made once.
    const std::vector<uint8_t> blankLand = LandTileBytes(LandTileSpec{});
    const std::vector<uint8_t> blankItem = ItemTileBytes(ItemTileSpec{});
    ByteWriter w;
    for (uint32_t group = 0; group < 512; ++group) {
        // The header carries the group number under a different top digit for land and items:
        // group 5 is 0xA0000005 here and 0xB0000005 below.
        w.U32LE(0xA0000000 | group);
        for (uint32_t i = 0; i < 32; ++i) {
            // Group 3, index 4 is id 100. The last id visited is 511 * 32 + 31 = 16383.
            auto it = land_.find(static_cast<uint16_t>(group * 32 + i));
            if (it != land_.end()) {
                w.Bytes(LandTileBytes(it->second));
            } else {
                w.Bytes(blankLand);
            }
        }
    }
    for (uint32_t group = 0; group < 512; ++group) {
        w.U32LE(0xB0000000 | group);
        for (uint32_t i = 0; i < 32; ++i) {
            auto it = items_.find(static_cast<uint16_t>(group * 32 + i));
            if (it != items_.end()) {
                w.Bytes(ItemTileBytes(it->second));
            } else {
                w.Bytes(blankItem);
            }
        }
    }
    return w.Take();
}

std::vector<uint8_t> LandGroupBytes(uint32_t header, const std::vector<LandTileSpec>& records) {
    ByteWriter w;
    w.U32LE(header);
    // A group has 32 records whatever the input size: short input is filled with blanks and
    // records past the 32nd are left out.
    for (size_t i = 0; i < 32; ++i)
        w.Bytes(LandTileBytes(i < records.size() ? records[i] : LandTileSpec{}));
    return w.Take();
}

std::vector<uint8_t> ItemGroupBytes(uint32_t header, const std::vector<ItemTileSpec>& records) {
    ByteWriter w;
    w.U32LE(header);
    for (size_t i = 0; i < 32; ++i)
        w.Bytes(ItemTileBytes(i < records.size() ? records[i] : ItemTileSpec{}));
    return w.Take();
}

}  // namespace testkit
