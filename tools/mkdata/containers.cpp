/*
 * Builds the container windows, their world items, the tile records and a few property texts, all
 * from values written here. The window pictures come from one table: AddContainerGumps makes a
 * canvas of each row's size, Paint fills it by its look and item area, and the result is stored
 * under the row's id. The items go another way, through ItemPicture and AddStatic. Art and tile
 * data share the graphic constants, so an item's picture and its record stay under the same
 * number.
 */
#include "tools/mkdata/containers.h"

#include <cmath>

#include "testkit/art_writer.h"
#include "testkit/gump_art_writer.h"
#include "tools/mkdata/paint.h"

namespace mkdata {
namespace {

// Each look chooses a base colour in BaseOf; only Icon and Candle also get marks of their own in
// Paint.
enum class Look { Cloth, Wood, Metal, Bones, Board, Icon, Band, Candle };

// The right and bottom edges are exclusive: the bag's area from 29 to 137 is 108 pixels wide. The
// area has to lie within width and height.
struct Picture {
    uint16_t id;
    uint16_t width;
    uint16_t height;
    Look look;
    // The item area the window keeps its contents in (window coordinates; 0s for none).
    int left, top, right, bottom;
};

// The item areas match the client's table for these arts.
constexpr Picture kPictures[] = {
    {9, 144, 212, Look::Bones, 20, 85, 124, 196},
    {61, 160, 150, Look::Cloth, 29, 34, 137, 128},
    {62, 172, 162, Look::Wood, 33, 36, 142, 148},
    {66, 180, 190, Look::Metal, 18, 105, 162, 178},
    {2330, 282, 230, Look::Board, 0, 0, 282, 230},
    {2350, 282, 210, Look::Board, 0, 0, 282, 210},
    {80, 60, 46, Look::Cloth, 0, 0, 0, 0},
    {69, 12, 22, Look::Candle, 0, 0, 0, 0},
    {70, 12, 22, Look::Candle, 0, 0, 0, 0},
    // The property window: the title band and sides, the collapsed picture and the icons of
    // modes 2 and 3, and the collapse button's pressed picture (its own picture is the pair
    // button's).
    {9204, 16, 20, Look::Band, 0, 0, 0, 0},
    {9203, 4, 16, Look::Band, 0, 0, 0, 0},
    {227, 36, 28, Look::Icon, 0, 0, 0, 0},
    {225, 36, 28, Look::Icon, 0, 0, 0, 0},
    {236, 36, 28, Look::Icon, 0, 0, 0, 0},
    {2711, 14, 14, Look::Wood, 0, 0, 0, 0},
};

// The switch has no default; a new look needs its own case, or it falls through to the empty
// colour at the end.
Rgb BaseOf(Look look) {
    switch (look) {
        case Look::Cloth:
            return {150, 110, 70};
        case Look::Wood:
            return {120, 80, 40};
        case Look::Metal:
            return {110, 115, 125};
        case Look::Bones:
            return {80, 70, 60};
        case Look::Board:
            return {60, 100, 60};
        case Look::Icon:
            return {90, 60, 130};
        case Look::Band:
            return {70, 50, 30};
        case Look::Candle:
            return {230, 220, 180};
    }
    return {};
}

// Works from back to front, each step painting over the last: grain, outer bevel, item area, then
// the marks of the look. Moving the grain later would wipe out the rest.
void Paint(Canvas& c, const Picture& p) {
    const Rgb base = BaseOf(p.look);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const float n = Fractal(static_cast<float>(x), static_cast<float>(y), 9, p.id);
            c.Set(x, y, Pack(Mix(Scale(base, 0.75f), base, n)));
        }
    // The bevel is 3 pixels unless a quarter of the shorter side is less: the 4 x 16 band gets 1,
    // so that its two edges don't meet.
    c.Bevel(0, 0, c.Width(), c.Height(), std::min(3, std::min(c.Width(), c.Height()) / 4),
            Pack(Mix(base, {255, 255, 255}, 0.35f)), Pack(Scale(base, 0.45f)));
    // An area of zeros is skipped here. The boards' area is their whole picture, so for them this
    // fill covers the grain and the outer bevel.
    if (p.right > p.left) {
        // The inside where the items lie, darker and sunk.
        const Rgb inside = Scale(base, 0.55f);
        c.FillRect(p.left, p.top, p.right - p.left, p.bottom - p.top, Pack(inside));
        // Dark comes before light, the reverse of the outer bevel, which makes the area look sunk
        // instead of raised.
        c.Bevel(p.left, p.top, p.right - p.left, p.bottom - p.top, 2, Pack(Scale(base, 0.3f)),
                Pack(Mix(base, {255, 255, 255}, 0.2f)));
    }
    if (p.look == Look::Candle) {
        c.FillRect(3, 8, 6, 14, Pack({235, 225, 190}));
        // The flame is drawn after the body. In picture 69 it starts at row 1 and ends above the
        // body; in the other it starts at row 3 and its last row overlaps the body's top.
        c.FillRect(4, p.id == 69 ? 1 : 3, 4, 6, Pack({250, 200, 60}));
    }
    if (p.look == Look::Icon) {
        // A small scroll mark, a different stripe for each mode.
        c.FillRect(8, 6, c.Width() - 16, c.Height() - 12, Pack({226, 206, 160}));
        // Picture 227 gets one stripe, 225 two and the remaining icon, 236, three. The third
        // stripe lies on rows 17 and 18, still within the scroll, which ends at row 21.
        const int stripes = p.id == 227 ? 1 : p.id == 225 ? 2 : 3;
        for (int i = 0; i < stripes; ++i)
            c.FillRect(11, 9 + 4 * i, c.Width() - 22, 2, Pack({90, 60, 30}));
    }
}

Canvas ItemPicture(int w, int h, Rgb colour, bool round) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Scales the offset from the centre to -1..1 on both axes, so the round test cuts an
            // ellipse that fits the canvas. The corner (0, 0) gives 1 + 1 = 2 and is left
            // unpainted.
            const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
            if (round && dx * dx + dy * dy > 1)
                continue;
            const float n = Fractal(static_cast<float>(x), static_cast<float>(y), 4, 77);
            c.Set(x, y, Pack(Mix(Scale(colour, 0.7f), colour, n)));
        }
    return c;
}

// Static pictures follow the 0x4000 land tiles in the art file, so the bag 0x0E76 is stored at
// 0x4E76. Tile data takes the plain graphic.
void AddStatic(testkit::IndexedFileWriter& art, uint16_t graphic, const Canvas& c) {
    art.Add(0x4000u + graphic, testkit::WriteStaticArt(testkit::StaticArtFromPixels(
                                   c.Width(), c.Height(), c.Pixels())));
}

constexpr uint16_t kBag = 0x0E76;
constexpr uint16_t kBankBox = 0x0E7B;
constexpr uint16_t kCorpse = 0x2006;

}  // namespace

void AddContainerGumps(testkit::IndexedFileWriter& gumps) {
    for (const Picture& p : kPictures) {
        Canvas c(p.width, p.height);
        Paint(c, p);
        auto art = testkit::GumpArtFromPixels(p.width, p.height,
                                              [&c](int x, int y) { return c.At(x, y); });
        gumps.Add(p.id, testkit::WriteGumpArt(art),
                  static_cast<int32_t>(testkit::GumpArtExtra(p.width, p.height)));
    }
}

void AddContainerArt(testkit::IndexedFileWriter& art) {
    AddStatic(art, kBag, ItemPicture(22, 20, {170, 130, 80}, true));
    AddStatic(art, kBankBox, ItemPicture(26, 20, {120, 80, 40}, false));
    AddStatic(art, kCorpse, ItemPicture(40, 18, {110, 60, 50}, true));
}

void AddContainerTileData(testkit::TiledataWriter& tiles) {
    constexpr uint32_t kContainer = 0x200000;
    // These values are matched to the members of the tile record by position, so a change in the
    // member order there has to be followed here.
    tiles.Item(kBag, {kContainer, 2, 0, 0, 0, 0, 0, 0, 2, "bag"});
    tiles.Item(kBankBox, {kContainer, 255, 0, 0, 0, 0, 0, 0, 4, "bank box"});
    tiles.Item(kCorpse, {kContainer, 255, 0, 0, 0, 0, 0, 0, 2, "corpse"});
    // A vendor's stock and resale containers and the secure trade's containers.
    tiles.Item(0x2AF8, {kContainer, 255, 0, 0, 0, 0, 0, 0, 1, "vendor goods"});
    tiles.Item(0x1E5E, {kContainer, 255, 0, 0, 0, 0, 0, 0, 1, "trade container"});
}

// The marks between tildes are filled by argument number; the word after the number is only a
// label. Arguments 40 and 50 turn the second text into "durability 40 / 50".
void AddPropertyTexts(testkit::ClilocWriter& cliloc) {
    cliloc.Add(1042971, "~1_NOTHING~");
    cliloc.Add(1060639, "durability ~1_val~ / ~2_val~");
    cliloc.Add(1072788, "Weight: ~1_WEIGHT~ stones");
}

}  // namespace mkdata
