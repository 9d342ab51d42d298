// The rules of a mobile's worn layers that the paperdoll and the world view share: which worn
// items an item on another layer covers, the back-to-front order in which the paperdoll draws
// the layers, the paperdoll picture of each body, and how an equipment gump id is adjusted for
// the body, the item underneath and a missing picture. All of them work on a snapshot of the
// layers (graphic and animation id of each worn item), so they are pure.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "world/objects/item.h"

class CDefRemapTable;

// One worn layer: whether an item is worn there, its graphic and its tile animation id (-1 for
// none).
struct WornLayer {
    bool worn = false;
    uint16_t graphic = 0;
    int32_t anim = -1;
};
using WornLayers = std::array<WornLayer, kLayerCount>;

// The snapshot of a layer table.
WornLayers ReadWornLayers(const std::array<CItem*, kLayerCount>& layers);

// True when the item worn on the layer must not be drawn (another layer's item covers it).
bool IsLayerHidden(int32_t layer, const WornLayers& table);

// The 25 layers of the paperdoll from back to front.
using LayerDrawOrder = std::array<uint8_t, 25>;
// The draw order for what is worn; `newerArt` (login flag 5, or editing) lets layer-13 items of
// animation 921-925 take the third table.
LayerDrawOrder BuildLayerDrawOrder(const WornLayers& table, bool newerArt);

// How the paperdoll pictures a body.
struct PaperdollBody {
    bool dead = false;
    int32_t equipmentBase = 400;  // the body ConvertEquipGump is asked for
    int32_t bodyGump = 12;
    bool female = false;
    bool partialHue = true;
};
PaperdollBody PaperdollBodyFor(uint32_t body, bool female, uint16_t race);

// The equipment gump G adjusted: the female variant G + 10000 when it exists, the layer-4
// pictures over layer-3 animation 476, then the gump.def replacement of a missing picture
// (whose hue becomes the item's when the item has none). `hasGump` tells whether a gump exists.
int32_t AdjustEquipmentGump(int32_t gump, int32_t layer, bool female, int32_t layer3Anim,
                            uint16_t& hue, const std::function<bool(int32_t)>& hasGump,
                            const CDefRemapTable& gumpDef, uint32_t seed);
