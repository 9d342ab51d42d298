/*
 * Draws, hit-tests and measures mobiles on chairs by decoding a standing frame and its equipment
 * into one small canvas and resampling that into a seated shape. Describe lists the layers and
 * hues; SeatedFigure compares the list with the cached one and decodes and warps again only when
 * they differ. DrawSeated and HitTestSeated read the same cached picture and place it through
 * FigureOrigin, so picking meets the pixels that were drawn. ComputeSeatedBounds works from the
 * unwarped frames and adds a margin.
 */
#include "gfx/world/sit_pose.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "app/data/anim_data.h"
#include "app/data/body_tables.h"
#include "app/data/data_files.h"
#include "app/data/def_remap.h"
#include "gfx/draw/art.h"
#include "gfx/draw/hues.h"
#include "gfx/world/anim_frames.h"
#include "gfx/world/item_drawing.h"
#include "gfx/world/walk_offset.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "net/login/login_flow.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/seats.h"
#include "world/objects/tile_data.h"

namespace {

constexpr int kW = kSeatCanvasWidth, kH = kSeatCanvasHeight;
// The canvas column and row of a frame's foot point. DecodeInto adds them and FigureOrigin
// subtracts them, so both must use the same pair or the figure leaves its place.
constexpr int kFootX = 32, kFootY = 80;
constexpr uint16_t kGreyHue = 995;
// The frame column for each facing, added to the group in SelectStandingFrame. Facings that mirror
// each other share a column: 2 and 4 both use 1, 0 and 6 both use 3.
constexpr int32_t kColumn[8] = {3, 2, 1, 0, 1, 2, 3, 4};

using Order = std::array<uint8_t, 24>;
// The orders run from back to front, because a later layer overwrites an earlier one in the
// canvas. Each order holds the numbers 1 to 24 once.
constexpr Order kA067 = {5,  4,  3,  24, 19, 13, 8,  9, 14, 15, 7,  23,
                         17, 22, 12, 10, 11, 16, 18, 1, 2,  21, 20, 6};
constexpr Order kA12 = {5,  4,  3,  24, 19, 13, 8,  9, 14, 15, 7, 23,
                        17, 22, 12, 10, 11, 16, 18, 1, 21, 20, 2, 6};
// For facing 3 layer 20 comes first, behind everything else; the other A orders put it near the
// end, over most layers.
constexpr Order kA3 = {20, 5,  4,  3,  24, 19, 13, 8,  9, 14, 15, 7,
                       23, 17, 22, 12, 10, 11, 16, 18, 6, 1,  2,  21};
constexpr Order kA45 = {5,  4,  3,  24, 19, 13, 8,  9, 14, 15, 7, 23,
                        17, 22, 12, 10, 11, 16, 18, 1, 21, 20, 6, 2};
// The B orders move layer 19 from before 13 to after 15, so that it covers layer 13 instead of
// lying under it.
constexpr Order kB067 = {5,  4,  3,  24, 13, 8,  9,  14, 15, 19, 7,  23,
                         17, 22, 12, 10, 11, 16, 18, 6,  1,  2,  21, 20};
constexpr Order kB1245 = {5,  4,  3,  24, 13, 8,  9,  14, 15, 19, 7,  23,
                          17, 22, 12, 10, 11, 16, 18, 6,  1,  21, 20, 2};
constexpr Order kB3 = {20, 5,  4,  3,  24, 13, 8,  9,  14, 15, 19, 7,
                       23, 17, 22, 12, 10, 11, 16, 18, 6,  1,  2,  21};
// The C orders put layer 13 before 5, 4 and 3, which then cover it; only layer 20 for facing 3
// goes lower.
constexpr Order kC067 = {13, 5,  4,  3,  24, 8,  9,  14, 15, 19, 7,  23,
                         17, 22, 12, 10, 11, 16, 18, 6,  1,  2,  21, 20};
constexpr Order kC1245 = {13, 5,  4,  3,  24, 8,  9,  14, 15, 19, 7,  23,
                          17, 22, 12, 10, 11, 16, 18, 6,  1,  21, 20, 2};
constexpr Order kC3 = {20, 13, 5,  4,  3,  24, 8,  9,  14, 15, 19, 7,
                       23, 17, 22, 12, 10, 11, 16, 18, 6,  1,  2,  21};

// Picks an order by table letter and facing; a letter other than A or B gives the C table. Only
// the low three bits of the facing count, so a direction with higher bits set still finds its row.
const Order& Row(char table, uint8_t facing) {
    const int f = facing & 7;
    if (table == 'A')
        return f == 3 ? kA3 : (f == 1 || f == 2) ? kA12 : (f == 4 || f == 5) ? kA45 : kA067;
    if (table == 'B')
        return f == 3 ? kB3 : (f == 0 || f == 6 || f == 7) ? kB067 : kB1245;
    return f == 3 ? kC3 : (f == 0 || f == 6 || f == 7) ? kC067 : kC1245;
}

// An empty layer answers -1, which matches none of the animation numbers EquipmentOrder compares
// with.
int32_t AnimOf(const CItem* item) {
    return item ? GetItemAnimId(item) : -1;
}

// Login flag 5 of the character list, or an edit server.
bool Gated() {
    return TestLoginFlag(5);
}

// The table is a pull map: every destination pixel names the one canvas pixel it copies, so the
// bent figure has no holes, though some source rows appear twice and others are lost.
CSitPoseWarper::WarpTable BuildTable(int facing) {
    CSitPoseWarper::WarpTable t{};
    // The clamp keeps each entry a valid canvas index, which lets SeatedFigure look pixels up
    // without a range check.
    auto at = [](int x, int y) {
        return static_cast<uint16_t>(std::clamp(x, 0, kW - 1) + kW * std::clamp(y, 0, kH - 1));
    };
    for (int i = 0; i < kH; ++i) {
        for (int c = 0; c < kW; ++c) {
            uint16_t v = 0;
            // North moves the whole figure 26 rows down and 3 columns right: destination row 30,
            // column 10 copies row 4, column 7. Rows above 26 all copy the canvas corner.
            if (facing == 0) {
                const int j = c - 3;
                v = at(j < 0 || i < 26 ? 0 : j, std::max(0, i - 26));
            } else if (facing == 6) {
                // West has the same drop but moves 3 columns left, so destination column 10 copies
                // column 13.
                v = at(i < 26 ? 0 : std::min(63, c + 3), std::max(0, i - 26));
            } else if (i < 56) {
                // For east and south the upper 56 rows stay as they are.
                v = at(c, i);
            } else if (i < 72) {
                // The next 16 rows form the bend. They start again at source row 44 and reach row
                // 62 (at r = 15: 60 / 16 + 15 + 44), while the sideways shift grows from 0 to 7
                // columns.
                const int r = i - 56;
                const int x = c + (facing == 2 ? -8 * r : 8 * r) / 16;
                const int y = 4 * r / 16 + r + 44;
                v = y < 0 ? 0 : at(x, y >= kH ? kH - 1 : y);
            } else {
                // Below the bend the legs keep the full shift of 8 columns, right for east and
                // left for south, and sit 8 rows lower.
                v = at(facing == 2 ? std::max(0, c - 8) : std::min(63, c + 8), i - 8);
            }
            t[static_cast<size_t>(i * kW + c)] = v;
        }
    }
    return t;
}

// Recolours one 15-bit pixel. A hue whose low 14 bits are 0 leaves it alone, even when bit 0x8000
// is set.
uint16_t HueColour(uint16_t hue, uint16_t c) {
    if ((hue & 0x3FFF) == 0)
        return c;
    // With bit 0x8000 only grey pixels take the hue: 0x4210 has 16 in all three fields and is
    // recoloured, while pure red 0x7C00 is returned unchanged.
    if (hue & 0x8000) {
        const uint16_t r = (c >> 10) & 31, g = (c >> 5) & 31, b = c & 31;
        if (r != g || g != b)
            return c;
    }
    // Hue numbers count from 1 and the table from 0. A number above 3000 falls back to hue 1,
    // which keeps the index within range.
    int32_t number = hue & 0x3FFF;
    if (number > 3000)
        number = 1;
    // The red field serves as the brightness that picks one of the hue's 32 colours.
    return GetHueEntry(number - 1).colours[(c >> 10) & 31];
}

// Decodes a frame over the canvas with its foot point at (32, 80).
void DecodeInto(std::vector<uint16_t>& canvas, const AnimationEntry& e, bool mirrored,
                uint16_t hue) {
    ForEachFrameRun(e.runs, [&](const FrameRun& run) {
        // Run positions are relative to the foot point, so rows from -80 to 47 fit the canvas and
        // the others are passed over.
        if (run.y < -kFootY || run.y >= kH - kFootY)
            return true;
        const int row = kFootY + run.y;
        // A mirrored run is reflected about column 32 and read backwards: x 2 with 4 pixels covers
        // columns 34 to 37 plainly and 26 to 29 mirrored.
        const int start = mirrored ? kFootX - run.x - run.count : kFootX + run.x;
        for (int i = 0; i < run.count; ++i) {
            const int col = start + i;
            if (col < 0 || col >= kW)
                continue;
            const uint8_t index = mirrored ? run.indexes[run.count - 1 - i] : run.indexes[i];
            const uint16_t c = HueColour(hue, e.palette[index]);
            // 0 means transparent in the canvas, so a colour that comes out as 0 is stored as 1
            // and stays visible.
            canvas[static_cast<size_t>(row * kW + col)] = c ? c : 1;
        }
        return true;
    });
}

// A layer's frame group lies in the animation set its body selects: the set is kept with it and
// selected again when the frame is fetched, since every body's selection replaces the last.
struct Layer {
    int32_t group;
    uint16_t hue;
    uint8_t animSet = 0;
};

Layer StandingLayer(uint32_t body, uint8_t facing, uint16_t hue) {
    // The group must be chosen before the selector is read, since choosing it is what sets the
    // selector.
    const int32_t group = CSitPoseWarper::SelectStandingFrame(body, facing);
    return {group, hue, GetAnimFileSelector()};
}

// Restores the layer's own selector before fetching; it stays set afterwards. The result is null
// when the group has no frame.
const AnimationEntry* LayerFrame(const Layer& l) {
    SetAnimFileSelector(l.animSet);
    return GetAnimationGroupFrame(l.group, 0);
}

// What a seated figure is built from: the facing, the body's and every item's group and hue.
struct Figure {
    uint8_t facing = 0;
    bool mirrored = false;
    std::vector<Layer> layers;  // the body first
    // The mirrored flag is not compared because Describe derives it from the facing.
    bool operator==(const Figure& o) const {
        if (facing != o.facing || layers.size() != o.layers.size())
            return false;
        for (size_t i = 0; i < layers.size(); ++i)
            if (layers[i].group != o.layers[i].group || layers[i].hue != o.layers[i].hue ||
                layers[i].animSet != o.layers[i].animSet)
                return false;
        return true;
    }
};

// One mobile's finished picture. The serial tells apart two mobiles that have had the same
// address, and empty means that no layer had a frame.
struct Cached {
    uint32_t serial = 0;
    Figure figure;
    std::vector<uint16_t> warped;  // 64 x 128, 0 transparent
    bool empty = true;
};

std::unordered_map<const CMobile*, Cached>& Cache() {
    static std::unordered_map<const CMobile*, Cached> cache;
    return cache;
}

uint64_t g_warps = 0;

// False for the player's own figure and while there is no player.
bool DeadStatesDiffer(const CMobile* m) {
    return g_Player && m != g_Player && g_Player->IsDead() != m->IsDead();
}

// The figure's facing, frames and hues; false when it is not drawn (a hidden mobile).
bool Describe(CMobile* m, Figure& f) {
    const bool player = m->IsPlayer();
    const bool hidden = (m->statusFlags & kStatusFlagHidden) != 0;
    // The hue forced on body and items alike, or -1 for none. Later tests replace earlier ones,
    // and the player's own figure never gets one.
    int32_t forced = -1;
    if (!player) {
        if (hidden) {
            if (!g_Player || g_Player->graphic != 987)
                return false;
            forced = kGreyHue;
        }
        if (IsHighlightedMobile(m))
            forced = GetNotorietyHue(m);
        if (const int32_t marked = StaffMarkHue(m, forced); marked >= 0)
            forced = marked;
    }
    const CBodyDefRemapTable& remap = GetDefRemapSet().body;
    uint32_t body = m->graphic;
    uint16_t bodyHue = m->hue;
    if (remap.Contains(body)) {
        // A remapped body takes the entry's hue only if the mobile has none of its own. This needs
        // the original number, so it comes before the body is replaced.
        if (bodyHue == 0)
            if (const CDefRemapEntry* e = remap.FindEntry(body))
                bodyHue = static_cast<uint16_t>(e->hue);
        body = remap.Lookup(body, 0);
    }
    const bool differ = DeadStatesDiffer(m);
    if (forced >= 0)
        bodyHue = static_cast<uint16_t>(forced);
    // Grey is set last and so wins over a forced hue. The player needs the hidden test here
    // because the branch above skips the player.
    if (differ || (player && hidden))
        bodyHue = kGreyHue;
    f.facing =
        m->seatedChair ? ChooseSeatedFacing(m->direction, m->seatedChair->mask) : m->direction;
    f.mirrored = IsMirroredFacing(f.facing);
    f.layers.clear();
    f.layers.push_back(StandingLayer(body, f.facing, bodyHue));
    // Only human bodies wear equipment here; any other is complete with its single layer.
    if (!GetBodyInfoTable().IsHuman(body))
        return true;
    const bool bald = m->layers[22] && m->layers[22]->displayGraphic == 8270;
    for (uint8_t layer : CSitPoseWarper::EquipmentOrder(m, f.facing)) {
        const CItem* item = m->layers[layer];
        if (layer == 21 || !item || (bald && IsHairLayerItem(item)))
            continue;
        // Numbers outside 400..999 are not worn animations, and an item without one is left out.
        const int32_t a = GetItemAnimId(item);
        if (a < 400 || a > 999)
            continue;
        uint16_t h = item->hue;
        if (h == 0 && remap.Contains(static_cast<uint32_t>(a)))
            if (const CDefRemapEntry* e = remap.FindEntry(static_cast<uint32_t>(a)))
                h = static_cast<uint16_t>(e->hue);
        if (forced >= 0)
            h = static_cast<uint16_t>(forced);
        // The same precedence as for the body. The 0x8000 bit, which limits HueColour to grey
        // pixels, is added only when no hue is forced, so a forced hue covers the whole item.
        if (differ || (player && hidden))
            h = kGreyHue;
        else if (forced < 0 && (GetItemTileFlags(item->displayGraphic) & 0x40000))
            h = static_cast<uint16_t>(h | 0x8000);
        const int32_t conv = ConvertEquipAnim(static_cast<int32_t>(body), a);
        f.layers.push_back(StandingLayer(static_cast<uint32_t>(conv), f.facing, h));
    }
    return true;
}

// The warped figure of the mobile, built again only when its frames or hues changed.
const Cached* SeatedFigure(CMobile* m) {
    Figure f;
    if (!Describe(m, f))
        return nullptr;
    auto& cache = Cache();
    // Entries are not removed when a mobile goes, so the map is emptied once it passes 512. This
    // must come before the reference below is taken, and a returned pointer lasts only until a
    // later call clears the map.
    if (cache.size() > 512)
        cache.clear();
    Cached& c = cache[m];
    if (c.serial == m->serial && c.figure == f && !c.warped.empty())
        return &c;
    ++g_warps;
    c.serial = m->serial;
    c.figure = f;
    std::vector<uint16_t> canvas(static_cast<size_t>(kW * kH), 0);
    c.empty = true;
    // The layers go in list order, body first, so the items cover it.
    for (const Layer& l : f.layers) {
        const AnimationEntry* e = LayerFrame(l);
        if (!e)
            continue;
        c.empty = false;
        DecodeInto(canvas, *e, f.mirrored, l.hue);
    }
    const CSitPoseWarper::WarpTable& t = CSitPoseWarper::GetWarpTable(f.facing);
    c.warped.assign(canvas.size(), 0);
    for (size_t i = 0; i < canvas.size(); ++i)
        c.warped[i] = canvas[t[i]];
    return &c;
}

// The figure rectangle's top-left in world pixels.
void FigureOrigin(CMobile* m, uint8_t facing, int32_t& left, int32_t& top) {
    const WalkOffset walk = GetWalkDrawOffset(*m);
    // Both coordinates are for the foot point, in world pixels. A mobile at x 10, y 5 and drawn
    // height 5 stands at (10 + 5) * 22 - 20 + 20 = 330 before its walking offset.
    const int32_t ax = (m->x - m->y + GetColumnBias()) * 22 + walk.x + 1;
    const int32_t ay = (m->x + m->y) * 22 - 4 * m->drawnZ + 20 + walk.y;
    const bool northWest = facing == 0 || facing == 6;
    // A chair has one vertical offset for north and west and another for the remaining facings;
    // without a chair it is 0.
    const int32_t offset =
        m->seatedChair ? (northWest ? m->seatedChair->offsetNorthWest : m->seatedChair->offset) : 0;
    left = ax - kFootX;
    top = ay - kFootY + offset;
}

}  // namespace

const CSitPoseWarper::WarpTable& CSitPoseWarper::GetWarpTable(uint8_t facing) {
    static const std::array<WarpTable, 4> tables = {BuildTable(0), BuildTable(2), BuildTable(4),
                                                    BuildTable(6)};
    const int f = facing & 7;
    // Facings between the four tables are folded in: 1 uses the east table, and 3, 5 and 7 the
    // south one.
    return tables[static_cast<size_t>(f == 0 ? 0 : f == 6 ? 3 : f <= 2 ? 1 : 2)];
}

int32_t CSitPoseWarper::SelectStandingFrame(uint32_t body, uint8_t facing) {
    const CBodyDefRemapTable& remap = GetDefRemapSet().body;
    if (remap.Contains(body))
        body = remap.Lookup(body, 0);
    // These four bodies borrow the frames of the body two below, for example 402 those of 400.
    if (body == 402 || body == 403)
        body -= 2;
    else if (body == 607 || body == 608)
        body -= 2;
    const int64_t b = ChooseAnimationSet(body);
    const int f = facing & 7;
    const int64_t base = (f == 0 || f == 6) ? 35125 : 35020;
    // Each body number has 175 groups, counted from 400. A set number of 401 facing 2 gives 175 +
    // 35020 + 1 = 35196. The 64-bit sum cannot overflow before the range test, which answers -1.
    const int64_t group = (b - 400) * 175 + base + kColumn[f];
    return group >= 0 && group <= INT32_MAX ? static_cast<int32_t>(group) : -1;
}

const std::array<uint8_t, 24>& CSitPoseWarper::EquipmentOrder(const CMobile* m, uint8_t facing) {
    const CItem* l13 = m->layers[13];
    if (m->IsPlayer()) {
        const int32_t a = AnimOf(l13);
        return Row(a >= 921 && a <= 925 && Gated() ? 'C' : 'B', facing);
    }
    // Layer 19 makes the first choice, and layer 13 may replace it below.
    char table = AnimOf(m->layers[19]) == 528 ? 'B' : 'A';
    if (l13) {
        const int32_t a = AnimOf(l13);
        if (a == 538)
            table = 'B';
        else if (a >= 921 && a <= 925 && Gated())
            table = 'C';
    }
    return Row(table, m->direction);
}

void DrawSeated(CMobile* m, const Rect& clip) {
    const Cached* c = SeatedFigure(m);
    if (!c || c->empty || !GetBlitTargetPixels())
        return;
    int32_t left = 0, top = 0;
    FigureOrigin(m, c->figure.facing, left, top);
    const int32_t sx = left - GetScrollX(), sy = top - GetScrollY();
    for (int i = std::max(0, clip.top - sy); i < kH && sy + i < clip.bottom; ++i) {
        uint16_t* dst =
            GetBlitTargetPixels() +
            (GetBlitBase() + static_cast<ptrdiff_t>(sy + i) * GetBlitTargetPitch() + sx);
        // Starting at the clip edge keeps columns left of the target unwritten even when sx is
        // negative.
        for (int col = std::max(0, clip.left - sx); col < kW && sx + col < clip.right; ++col) {
            const uint16_t p = c->warped[static_cast<size_t>(i * kW + col)];
            if (p)
                dst[col] = p;
        }
    }
    // The chair's front over the figure for north and west.
    const uint8_t f = c->figure.facing;
    if ((f == 0 || f == 6) && m->seatedChair && m->seatedChair->inset && m->seatedChairObject) {
        CDrawObject* chair = m->seatedChairObject;
        const int32_t centre = (chair->left + chair->right) / 2 - GetScrollX();
        Rect front{std::max(clip.left, sx), std::max(clip.top, sy), std::min(clip.right, sx + kW),
                   std::min(clip.bottom, sy + kH)};
        // North repaints the chair left of centre + inset, west from centre - inset on. With
        // centre 300 and inset 10 those are columns up to 309 and from 290. An inset of 0 repaints
        // nothing.
        if (f == 0)
            front.right = std::min(front.right, centre + m->seatedChair->inset);
        else
            front.left = std::max(front.left, centre - m->seatedChair->inset);
        if (front.left < front.right && front.top < front.bottom)
            chair->Draw(front);
    }
}

bool HitTestSeated(CMobile* m, int32_t x, int32_t y) {
    const Cached* c = SeatedFigure(m);
    if (!c || c->empty)
        return false;
    int32_t left = 0, top = 0;
    FigureOrigin(m, c->figure.facing, left, top);
    // The point is in world pixels, as the origin is, so no scroll is subtracted.
    const int32_t col = x - left, row = y - top;
    if (col < 0 || col >= kW || row < 0 || row >= kH)
        return false;
    return c->warped[static_cast<size_t>(row * kW + col)] != 0;
}

void ComputeSeatedBounds(CMobile* m) {
    Figure f;
    const WalkOffset walk = GetWalkDrawOffset(*m);
    int32_t ax = (m->x - m->y + GetColumnBias()) * 22 + walk.x + 1;
    // The anchor leaves out the walking offset, which only the box below includes.
    m->anchorY = (m->x + m->y) * 22 - 4 * m->drawnZ + 20;
    const int32_t ay = m->anchorY + walk.y;
    // Starts as an empty box at the foot point, which is what remains when the figure is not drawn
    // or has no frames.
    m->left = m->right = ax;
    m->top = m->bottom = ay;
    if (!Describe(m, f))
        return;
    bool any = false;
    for (const Layer& l : f.layers) {
        const AnimationEntry* e = LayerFrame(l);
        if (!e)
            continue;
        // Mirroring swaps the distances to the two sides: with width 40 and centre 15 the left
        // edge lies 25 pixels from the foot point instead of 15.
        const int32_t left = ax - (f.mirrored ? e->width - e->centreX : e->centreX);
        const int32_t bottom = ay - e->centreY;
        if (!any) {
            m->left = left, m->right = left + e->width, m->top = bottom - e->height,
            m->bottom = bottom;
            any = true;
        } else {
            m->left = std::min(m->left, left);
            m->right = std::max(m->right, left + e->width);
            m->top = std::min(m->top, bottom - e->height);
            m->bottom = std::max(m->bottom, bottom);
        }
    }
    if (!any)
        return;
    // The margin makes room for the warp, which moves pixels up to 26 rows down and 8 columns
    // sideways from where the standing frames have them.
    m->left -= 16;
    m->right += 16;
    m->top -= 16;
    m->bottom += 32;
}

uint64_t GetSeatedWarpCount() {
    return g_warps;
}
