#include "windows/world/house/house_design_item.h"

#include "world/objects/tile_data.h"

namespace {

constexpr uint32_t kTileFlagTranslucent = 0x8;

// Gives a tile record its flags back however the drawing ends.
class RestoreTileFlags {
public:
    explicit RestoreTileFlags(ItemTileData& tile) : tile_(tile), flags_(tile.flags) {}
    ~RestoreTileFlags() { tile_.flags = flags_; }
    RestoreTileFlags(const RestoreTileFlags&) = delete;
    RestoreTileFlags& operator=(const RestoreTileFlags&) = delete;

private:
    ItemTileData& tile_;
    uint32_t flags_;
};

}  // namespace

CHouseDesignItem::CHouseDesignItem(int32_t x, int32_t y, int32_t z, uint16_t hue) {
    SetGraphic(kGraphic);
    SetHue(hue);
    PlaceInWorld(static_cast<uint16_t>(x) | static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16,
                 z);
}

void CHouseDesignItem::Draw(const Rect& clip) {
    // The record the item drawing reads its flags from.
    ItemTileData& tile = GetMutableItemTileData(TileGraphic());
    const RestoreTileFlags restore(tile);
    tile.flags |= kTileFlagTranslucent;
    CStaticItem::Draw(clip);
}
