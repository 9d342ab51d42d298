// The lighting passes: per block of at most 64 x 48 pixels a plane of darkness values per channel
// is filled with the level of the hour, every visible light source's sprite is subtracted from it
// (by its colour in the coloured pass), and the block's pixels are attenuated channel by channel.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/rect.h"
#include "gfx/world/lighting.h"
#include "gfx/world/transparency.h"
#include "gfx/world/walk_offset.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_lists.h"

namespace {

// The block size also fixes LightBlock's stack buffer: 64 * 48 * 3 = 9216 bytes in the coloured
// pass.
constexpr int32_t kBlockWidth = 64;
constexpr int32_t kBlockHeight = 48;
constexpr int32_t kLightIds = 100;
// Has no case of its own in SubtractColouredLight, so it takes the default, which lowers all
// channels equally.
constexpr int32_t kWhite = 666;
constexpr uint32_t kQualityLightFlag = 0x10;
constexpr uint32_t kNotOccludingFlag = 0x4;

int32_t Clamp31(int32_t v) {
    return v < 0 ? 0 : v > 31 ? 31 : v;
}

// These graphics use light id 2 in the coloured pass, and LightColourCode gives the same two
// ranges code 1.
bool IsSpecialLightGraphic(uint32_t g) {
    return (g >= 15874 && g <= 15883) || (g >= 14612 && g <= 14633);
}

bool PlayerDead() {
    return g_Player && g_Player->IsDead();
}

// The object that carries the light: the wearer of a worn item, else the item itself.
CDrawObject* LightOwner(CStaticItem* light) {
    // This test must precede the cast to CItem. An item that a mobile holds without having it
    // equipped counts as its own owner.
    if (light->ReleaseWithCell()) {
        auto* item = static_cast<CItem*>(light);
        if (item->container && item->container->IsMobile() && item->IsEquipped())
            return item->container;
    }
    return light;
}

// Whether the cell in front of the owner holds something standing between light and viewer.
bool IsOccluded(const CDrawObject* owner) {
    const int32_t fx = owner->x + 1, fy = owner->y + 1;
    // Only objects more than 4 above the owner count: for an owner at z 10, one at 14 is passed
    // over and one at 15 can block. Land at that height blocks whatever its flags, other objects
    // only without flag 0x4.
    for (CDrawObject* o = GridCellHead(GridCellIndex(fx, fy)); o; o = o->next) {
        if (o->x != fx || o->y != fy || o->z <= owner->z + 4)
            continue;
        if (o->IsMobile() || o->IsSlice() || o->IsHidden())
            continue;
        if (o->IsLand() || !(o->GetTileFlags() & kNotOccludingFlag))
            return true;
    }
    return false;
}

// A placed light with what its sprite value v (0..31) takes from each channel's darkness:
// amounts[channel][v].
struct PlacedLight {
    // The placement is per light, the amounts per colour, so blocks can share both without calling
    // PlaceLight again.
    LightPlacement p;
    std::array<std::array<uint8_t, 32>, 3> amounts;
};

// c * m / 32 for a 5-bit field c and m up to 32. The product fits 16 bits, so rows of fields
// scale as 16-bit vector lanes.
uint16_t ScaleField(uint32_t c, uint32_t m) {
    return static_cast<uint16_t>(static_cast<uint16_t>(c * m) >> 5);
}

// Each field of a pixel scaled by its channel's m / 32. Green in 5-6-5 keeps its five high
// bits.
template <bool Use565>
uint16_t AttenuateByChannel(uint32_t c, uint32_t mr, uint32_t mg, uint32_t mb) {
    // Bit 5 in 5-6-5 and bit 15 in 5-5-5 belong to none of the three fields and come out as 0,
    // even with a multiplier of 32.
    constexpr int kRed = Use565 ? 11 : 10;
    constexpr int kGreen = Use565 ? 6 : 5;
    return static_cast<uint16_t>(ScaleField((c >> kRed) & 31u, mr) << kRed |
                                 ScaleField((c >> kGreen) & 31u, mg) << kGreen |
                                 ScaleField(c & 31u, mb));
}

// The block's pixels under its darkness planes (one per channel: red, green, blue).
template <int Channels, bool Use565>
void AttenuateBlock(const Rect& b, int32_t base, const uint8_t* dark) {
    uint16_t* pixels = GetBackBufferStart();
    const int32_t pitch = GetBackBufferWidth();
    // The planes are packed by the block's real size, not by 64 x 48, so this layout must match
    // the one LightBlock fills.
    const int32_t w = b.Width(), h = b.Height(), plane = w * h;
    for (int32_t y = 0; y < h; ++y) {
        uint16_t* __restrict px = pixels + (base + (b.top + y) * pitch + b.left);
        const uint8_t* __restrict dr = dark + y * w;
        // The plain pass has a single plane, whose value dims all three channels alike.
        if constexpr (Channels == 1) {
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t m = 32u - dr[x];
                px[x] = AttenuateByChannel<Use565>(px[x], m, m, m);
            }
        } else {
            const uint8_t* __restrict dg = dr + plane;
            const uint8_t* __restrict db = dg + plane;
            for (int32_t x = 0; x < w; ++x)
                px[x] = AttenuateByChannel<Use565>(px[x], 32u - dr[x], 32u - dg[x], 32u - db[x]);
        }
    }
}

// The block's darkness fill by a pass's level, the sprites subtracted, then the pixels. The
// darkness never leaves 0..31: a subtraction stops at 0.
template <int Channels>
void LightBlock(const Rect& b, int32_t base, int32_t level, std::span<const PlacedLight> placed) {
    // Only the part in use is filled, so a block must never be larger than 64 x 48.
    uint8_t dark[kBlockWidth * kBlockHeight * Channels];
    const int32_t w = b.Width(), h = b.Height(), plane = w * h;
    std::fill_n(dark, plane * Channels, static_cast<uint8_t>(level));
    bool lit = false;
    for (const PlacedLight& placedLight : placed) {
        const LightPlacement& p = placedLight.p;
        // Cuts the sprite to the block. A light that crosses a block border is handled in each
        // block with its own part.
        const int32_t x0 = std::max(p.left, b.left), x1 = std::min(p.left + p.width, b.right);
        const int32_t y0 = std::max(p.top, b.top), y1 = std::min(p.top + p.height, b.bottom);
        if (x0 >= x1 || y0 >= y1)
            continue;
        lit = true;
        for (int32_t k = 0; k < Channels; ++k) {
            const std::array<uint8_t, 32>& amount = placedLight.amounts[static_cast<size_t>(k)];
            // A light that takes nothing from a channel skips that plane; code 1, for example,
            // lowers green alone.
            if (amount == std::array<uint8_t, 32>{})
                continue;
            for (int32_t sy = y0; sy < y1; ++sy) {
                // The sprite is stored row by row at its own width, so the parts cut off at the
                // top and left are skipped here.
                const int8_t* row =
                    p.sprite.data() + static_cast<size_t>(sy - p.top) * p.width + (x0 - p.left);
                uint8_t* d = dark + k * plane + (sy - b.top) * w + (x0 - b.left);
                for (int32_t i = 0; i < x1 - x0; ++i) {
                    // Sprite values are signed; the clamp turns a negative one into 0 and keeps
                    // the index inside the 32 entries.
                    const uint8_t by = amount[static_cast<size_t>(Clamp31(row[i]))];
                    // Overlapping lights add up but stop at full brightness: darkness 20 less 12
                    // leaves 8, and a second 12 leaves 0.
                    d[i] = static_cast<uint8_t>(d[i] > by ? d[i] - by : 0);
                }
            }
        }
    }
    if (level == 0 && !lit)
        return;  // darkness 0 everywhere leaves every channel as it is
    // The pixel format is chosen once per block, which keeps the test out of the pixel loops.
    if (g_Use565)
        AttenuateBlock<Channels, true>(b, base, dark);
    else
        AttenuateBlock<Channels, false>(b, base, dark);
}

template <int Channels>
void LightRect(const Rect& rect, int32_t base, int32_t level, LightPass pass) {
    // Every light is placed once per rectangle, not once per block.
    static std::vector<PlacedLight> placed;
    // The static vector keeps its storage from one call to the next, so it must be emptied first,
    // and two calls must not overlap.
    placed.clear();
    for (CStaticItem* light = GetWorldLists().light.head; light; light = light->lightNext) {
        PlacedLight l;
        // The position and size are known only after placing, so the test against the rectangle
        // has to follow.
        if (!PlaceLight(light, pass, l.p))
            continue;
        if (l.p.left + l.p.width <= rect.left || l.p.left >= rect.right ||
            l.p.top + l.p.height <= rect.top || l.p.top >= rect.bottom)
            continue;
        // The plain pass treats every light as white and reads only the first channel's amounts.
        const int32_t code = Channels == 3 ? LightColourCode(light->graphic) : kWhite;
        // What each sprite value takes from darkness 31 is what it takes from any darkness,
        // short of 0: no light takes more than 31.
        for (int32_t v = 0; v < 32; ++v) {
            // Starting from 31, whatever is missing afterwards is the amount taken. Code 2 with v
            // = 13 leaves {25, 25, 18}, so the amounts are 6, 6 and 13.
            uint8_t d[3] = {31, 31, 31};
            SubtractColouredLight(code, v, d);
            for (size_t k = 0; k < 3; ++k)
                l.amounts[k][static_cast<size_t>(v)] = static_cast<uint8_t>(31 - d[k]);
        }
        placed.push_back(l);
    }
    for (int32_t top = rect.top; top < rect.bottom; top += kBlockHeight) {
        for (int32_t left = rect.left; left < rect.right; left += kBlockWidth) {
            // The last block of a row or column shrinks to fit: a rectangle 100 wide is split into
            // 64 and 36.
            const Rect block{left, top, std::min(left + kBlockWidth, rect.right),
                             std::min(top + kBlockHeight, rect.bottom)};
            LightBlock<Channels>(block, base, level, placed);
        }
    }
}

}  // namespace

// The darkness the coloured pass starts from. With ambient 20 and world light 5 the difference is
// 15, which dark nights raise to 30.
int32_t ColouredLightLevel() {
    const int32_t ambient = GetOverallLight();
    const int32_t d = ambient - GetWorldLightLevel();
    int32_t level = g_DarkNights && ambient >= 12 && d >= 12 ? 30 : Clamp31(d);
    return PlayerDead() ? 0 : level;
}

int32_t PlainLightLevel() {
    const int32_t ambient = GetOverallLight();
    const int32_t d = ambient - GetWorldLightLevel();
    // With dark nights and ambient 20, a difference of 6 gives 6 * 3 = 18 and so level 24, while 5
    // gives 5 * 2 = 10 and stays 5.
    int32_t level = g_DarkNights && ambient > 12 && d * (d >> 1) > 16 ? 24 : Clamp31(d);
    // A dead player sees no darkness, whatever the hour or the settings.
    return PlayerDead() ? 0 : level;
}

// Maps a graphic to the colour code that SubtractColouredLight switches on; anything unlisted
// stays white. The listed graphics do not overlap, but a later step overwrites an earlier one, so
// the place of a new entry matters if it overlaps an old one.
int32_t LightColourCode(uint32_t g) {
    struct Range {
        uint16_t first, last;
        int16_t code;
    };
    // Both ends of a range are included. Without a match the code keeps the value it had.
    auto firstOf = [g](std::initializer_list<Range> ranges, int32_t& code) {
        for (const Range& r : ranges) {
            if (g >= r.first && g <= r.last) {
                code = r.code;
                return;
            }
        }
    };
    int32_t code = kWhite;
    if (g == 4012)
        code = 30;
    else if (g == 4017)
        code = 60;
    else if (g == 5703)
        code = 61;
    else if (g == 6587 || g == 7979)
        code = 40;
    firstOf({{2555, 2580, 30},
             {2581, 2601, kWhite},
             {2842, 2856, kWhite},
             {3553, 3562, 31},
             {6217, 6224, 61},
             {6227, 6234, 61},
             {6522, 6569, 60},
             {6571, 6582, 60},
             {7885, 7890, 1}},
            code);
    if (g == 8148 || g == 3948)
        code = 2;
    firstOf({{3629, 3632, 62},
             {3633, 3635, 40},
             {3676, 3690, 6},
             {4846, 4941, 31},
             {12394, 12955, 31},
             {13371, 13420, 31},
             {13639, 13644, 31},
             {14612, 14633, 1},
             {14662, 14692, 6},
             {14695, 14714, 6},
             {14732, 14751, 31},
             {15874, 15883, 1},
             {15911, 15930, 31}},
            code);
    return code;
}

// Lowers the darkness d, ordered red, green, blue, by what sprite value v takes for a colour code.
// A channel that loses more darkness ends up brighter, which gives the light its tint.
void SubtractColouredLight(int32_t code, int32_t v, uint8_t* d) {
    auto sub = [](uint8_t& x, int32_t by) { x = static_cast<uint8_t>(Clamp31(x - by)); };
    const int32_t strong = LightCurveValue(LightCurve::Strong, v);
    const int32_t soft = LightCurveValue(LightCurve::Soft, v);
    const int32_t half = LightCurveValue(LightCurve::Half, v);
    const int32_t faint = LightCurveValue(LightCurve::Faint, v);
    switch (code) {
        case 62:
            sub(d[0], soft), sub(d[1], soft), sub(d[2], soft);
            break;
        case 2:
            // Blue loses about twice as much as the others, so the light looks blue.
            sub(d[0], v >> 1), sub(d[1], v >> 1), sub(d[2], v);
            break;
        case 1:
            sub(d[1], half);
            break;
        case 6:
            sub(d[0], faint), sub(d[2], half);
            break;
        case 30:
            sub(d[0], strong), sub(d[1], strong >> 1);
            break;
        case 31:
            sub(d[0], half), sub(d[1], half >> 1);
            break;
        case 40:
            sub(d[0], v);
            break;
        case 60:
            sub(d[0], half), sub(d[1], half);
            break;
        case 61:
            sub(d[0], soft), sub(d[1], soft);
            break;
        default:
            sub(d[0], v), sub(d[1], v), sub(d[2], v);
            break;
    }
}

// Finds a light's sprite and its screen position. On false, out may be partly filled and must not
// be used. The Invalidate pass skips the grid, hidden and occlusion tests, so it still yields an
// area when the light itself would not be drawn.
bool PlaceLight(CStaticItem* light, LightPass pass, LightPlacement& out) {
    CDrawObject* owner = LightOwner(light);
    if (pass != LightPass::Invalidate && (!owner->inGrid || owner->IsHidden()))
        return false;
    const ItemTileData& tile = GetItemTileData(light->TileGraphic());
    // A placed item keeps its light id in direction, while a worn one takes it from its tile data.
    // The steps below may replace the id, so their order decides which one wins.
    int32_t id = owner == light ? light->direction : tile.value16;
    if (pass != LightPass::Plain && (tile.flags & kQualityLightFlag))
        id = tile.lightId;
    if (pass == LightPass::Coloured && IsSpecialLightGraphic(light->graphic))
        id = 2;
    if (id >= kLightIds)
        return false;
    out.id = id;
    // This call also sets the width and height, which the centring below needs.
    out.sprite = LightSprite(id, out.width, out.height);
    if (out.sprite.empty())
        return false;
    int32_t cx = 0, cy = 0;
    const int32_t c = GetColumnBias();
    if (owner->IsMobile()) {
        const auto* m = static_cast<const CMobile*>(owner);
        // A mobile's light follows its walking offset and drawn height, so it glides along with
        // the body instead of jumping from cell to cell.
        const WalkOffset walk = GetWalkDrawOffset(*m);
        cx = 22 * (m->x - m->y + c) + walk.x - GetScrollX() + 1;
        cy = 22 * (m->x + m->y) + 4 * (5 - m->drawnZ) + walk.y - GetScrollY();
    } else {
        cx = 22 * owner->diagonalKey - GetScrollX();
        cy = 22 * owner->rowKey - 4 * owner->z - GetScrollY() + 43;
    }
    // cx and cy are turned into the top left corner. With the 22 taken off here, an item's light
    // is centred 21 pixels below its cell's row at z 0.
    out.left = cx - out.width / 2;
    out.top = cy - out.height / 2 - 22;
    // Comes last because it walks through the objects of a cell, which is wasted on lights already
    // rejected.
    if (pass != LightPass::Invalidate && IsOccluded(owner))
        return false;
    return true;
}

void RenderLighting(const Rect& rect, int32_t base) {
    LightRect<3>(rect, base, ColouredLightLevel(), LightPass::Coloured);
}

void RenderLightingPlain(const Rect& rect, int32_t base) {
    LightRect<1>(rect, base, PlainLightLevel(), LightPass::Plain);
}

void InvalidateObjectLight(CDrawObject* object) {
    if (!object || !object->IsGameObject())
        return;
    LightPlacement p;
    // The whole sprite rectangle is marked, including parts whose values take no darkness.
    if (PlaceLight(static_cast<CStaticItem*>(object), LightPass::Invalidate, p))
        InvalidateScreenRect(Rect{p.left, p.top, p.left + p.width, p.top + p.height});
}

void InvalidateWornLights(CMobile* mobile) {
    if (!mobile || !mobile->inGrid)
        return;
    // The mount layer is included. Only worn items on the light list are passed on.
    for (int32_t layer = 0; layer <= kLayerMount; ++layer) {
        CItem* worn = mobile->layers[static_cast<size_t>(layer)];
        if (worn && worn->onLightList)
            InvalidateObjectLight(worn);
    }
    // The transparency circle's area is marked as well when the mobile is the player.
    if (g_UseCircleTrans && mobile->IsPlayer())
        InvalidateScreenRect(GetTransparencyCircle().bounds);
}
