/*
 * Gives every land graphic a number and derives its picture, texture and tile record from that
 * number. GroundTile and TransitionTile turn grounds into ids, while LandPixel and GroundOfTile
 * take ids apart again, so the four must agree on the layout set by the constants and the pair
 * table. GroundColour paints both the diamonds and the textures, which keeps flat and sloped
 * ground alike. The three Add functions walk the same ids and share no changing state, so their
 * order doesn't matter.
 */
#include "tools/mkdata/land.h"

#include <algorithm>
#include <cmath>

#include "testkit/art_writer.h"
#include "testkit/byte_writer.h"
#include "tools/mkdata/paint.h"

namespace mkdata {
namespace {

// Land graphics: 0 is the void; plain grounds from 1, three variants each; transitions from 32,
// four sides for each pair below.
// Land graphic 2 is the one the client never draws (a hole in the view): grounds start past it.
constexpr uint16_t kFirstGroundTile = 3;
// Plain grounds take 3 + 7 * 3 = 24 as their end, so ids 24 to 31 are spare; more grounds or
// variants must still end at or below 32.
constexpr uint16_t kFirstTransitionTile = 32;
// The tile belongs to the inner ground; the outer one only creeps in over one side.
struct Pair {
    Ground inner, outer;
};
// A pair's place in the table fixes its four ids, so a new pair goes at the end to keep the
// others' numbers. Pairs work one way: grass and sand are listed both ways, while water is never
// an inner ground and keeps its plain tiles at the shore.
constexpr Pair kPairs[] = {{Ground::Grass, Ground::Sand}, {Ground::Sand, Ground::Water},
                           {Ground::Grass, Ground::Dirt}, {Ground::Grass, Ground::Rock},
                           {Ground::Rock, Ground::Snow},  {Ground::Grass, Ground::Paving},
                           {Ground::Sand, Ground::Grass}};
constexpr int kPairCount = static_cast<int>(std::size(kPairs));

// Indexed by the value of Ground, so the order must follow the enum.
const char* const kGroundNames[kGroundCount] = {"grass", "dirt",  "sand",        "rock",
                                                "snow",  "water", "cobblestones"};

Rgb Base(Ground g) {
    switch (g) {
        case Ground::Grass:
            return {62, 124, 44};
        case Ground::Dirt:
            return {122, 88, 54};
        case Ground::Sand:
            return {214, 194, 138};
        case Ground::Rock:
            return {118, 116, 110};
        case Ground::Snow:
            return {232, 236, 246};
        case Ground::Water:
            return {34, 78, 150};
        case Ground::Paving:
            return {150, 142, 128};
    }
    return {};
}

// Where a tile's diamond pixel lies inside the tile: u grows toward x + 1, v toward y + 1,
// both 0..1 over the diamond.
void TileLocal(int px, int py, float& u, float& v) {
    float sx = static_cast<float>(px) + 0.5f - 22.0f, sy = static_cast<float>(py) + 0.5f;
    // The inverse of a projection where sx = (u - v) * 22 and sy = (u + v) * 22. Pixel (22, 0) has
    // sx = sy = 0.5, so u is about 0.02 and v is 0, next to the top corner.
    u = std::clamp((sx + sy) / 44.0f, 0.0f, 1.0f);
    v = std::clamp((sy - sx) / 44.0f, 0.0f, 1.0f);
}

// Distances are in tile units, 0 on the side itself and 1 on the opposite one.
float DistanceToSide(Side side, float u, float v) {
    switch (side) {
        case Side::North:
            return v;
        case Side::East:
            return 1 - u;
        case Side::South:
            return 1 - v;
        case Side::West:
            return u;
    }
    return 1;
}

// Pixel (px, py) of a 44x44 square, tile `id`, with a world offset per variant.
uint16_t LandPixel(uint16_t id, int px, int py) {
    // Moves each id to its own patch of the noise, in whole tiles: id 3 gets 5 and 2 tiles. The
    // steps repeat after 13 and 7 ids, so no two of the first 91 ids share a patch; this is what
    // makes the variants of a ground differ.
    float ox = static_cast<float>(id * 97 % 13) * 44, oy = static_cast<float>(id * 31 % 7) * 44;
    float x = static_cast<float>(px) + ox, y = static_cast<float>(py) + oy;
    if (id == 0)  // the void beyond the map's edge: a dark, faintly clouded blue
        return Pack(Mix({4, 4, 10}, {24, 26, 48}, Fractal(x, y, 12, 97)));
    if (id < kFirstTransitionTile)
        return GroundColour(GroundOfTile(id), x, y);
    // Undoes the sum in TransitionTile: id 45 is 13 past the first, so pair 3 (grass and rock) and
    // side 1 (east).
    int pair = (id - kFirstTransitionTile) / 4;
    auto side = static_cast<Side>((id - kFirstTransitionTile) % 4);
    float u = 0, v = 0;
    TileLocal(px, py, u, v);
    // The border wavers around 0.38 of the tile, less than half, so that the inner ground stays
    // the larger part, as GroundOfTile reports.
    float edge = 0.38f + 0.22f * (Noise(x, y, 7, 91) - 0.5f);
    bool outer = DistanceToSide(side, u, v) < edge;
    return GroundColour(outer ? kPairs[pair].outer : kPairs[pair].inner, x, y);
}

}  // namespace

// Sand is ground 2, so variant 4 wraps to 1 and gives 3 + 2 * 3 + 1 = 10.
uint16_t GroundTile(Ground ground, uint32_t variant) {
    return static_cast<uint16_t>(kFirstGroundTile + static_cast<int>(ground) * kGroundVariants +
                                 variant % kGroundVariants);
}

// Each pair and side has a single picture, so the variant counts only when no pair matches.
// PaintLand recognizes that case by comparing the result with GroundTile for the same variant, so
// the fallback must stay exactly that tile.
uint16_t TransitionTile(Ground inner, Ground outer, Side side, uint32_t variant) {
    for (int p = 0; p < kPairCount; ++p) {
        if (kPairs[p].inner == inner && kPairs[p].outer == outer)
            return static_cast<uint16_t>(kFirstTransitionTile + p * 4 + static_cast<int>(side));
    }
    return GroundTile(inner, variant);
}

Ground GroundOfTile(uint16_t tile) {
    if (tile >= kFirstTransitionTile && tile < kFirstTransitionTile + kPairCount * 4)
        return kPairs[(tile - kFirstTransitionTile) / 4].inner;
    // Ids below the first ground, the void included, count as grass; ids in the gap before the
    // transitions or past the last one are held to paving, the last ground. Id 10 gives 7 / 3 = 2,
    // sand.
    int g = (std::max<int>(tile, kFirstGroundTile) - kFirstGroundTile) / kGroundVariants;
    return static_cast<Ground>(std::min(g, kGroundCount - 1));
}

uint16_t GroundColour(Ground ground, float x, float y) {
    Rgb base = Base(ground);
    // The broad noise n blends a darker and a lighter tone into patches, while fine changes from
    // pixel to pixel and picks out single specks such as blades or pebbles.
    float n = Fractal(x, y, 16, 11);
    float fine = Hash01(static_cast<int32_t>(x), static_cast<int32_t>(y), 5);
    switch (ground) {
        case Ground::Grass: {
            Rgb c = Mix(Scale(base, 0.75f), Mix(base, {120, 170, 60}, 0.5f), n);
            if (fine > 0.93f)
                c = Mix(c, {160, 200, 90}, 0.6f);
            else if (fine < 0.06f)
                c = Scale(c, 0.7f);
            return Pack(c);
        }
        case Ground::Dirt: {
            Rgb c = Mix(Scale(base, 0.8f), Mix(base, {150, 112, 70}, 0.6f), n);
            if (fine > 0.95f)
                c = {150, 140, 128};
            return Pack(c);
        }
        case Ground::Sand: {
            Rgb c = Mix(Scale(base, 0.9f), Mix(base, {236, 222, 170}, 0.7f), n);
            return Pack(fine > 0.9f ? Scale(c, 0.92f) : c);
        }
        case Ground::Rock: {
            // The noise passes through 0.5 along winding lines; darkening only a narrow band
            // around that value draws them as cracks.
            float crack = std::fabs(Noise(x, y, 9, 23) - 0.5f);
            Rgb c = Mix(Scale(base, 0.7f), Mix(base, {160, 156, 148}, 0.6f), n);
            return Pack(crack < 0.03f ? Scale(c, 0.55f) : c);
        }
        case Ground::Snow: {
            Rgb c = Mix({150, 166, 200}, base, 0.3f + 0.7f * n);
            return Pack(fine > 0.97f ? Rgb{255, 255, 255} : c);
        }
        case Ground::Water: {
            // Crests lie slanted, as y counts twice as much as x, about 9 pixels apart going down
            // and 18 going across; the noise shifts the phase so that they bend. Only the top of
            // the sine, above 0.85, is lightened.
            float wave = std::sin((x * 0.35f + y * 0.7f) + Noise(x, y, 12, 7) * 6.0f);
            Rgb c = Mix(Scale(base, 0.75f), Mix(base, {60, 120, 190}, 0.6f), n);
            return Pack(wave > 0.85f ? Mix(c, {150, 190, 230}, 0.5f) : c);
        }
        case Ground::Paving: {
            // Square stones with dark joints, each stone its own shade.
            int sx = static_cast<int>(std::floor(x / 11)), sy = static_cast<int>(std::floor(y / 6));
            // Stones are 11 x 6 pixels, and their first column and row are the joint: (25, 8) is
            // inside stone (2, 1), while (22, 8) is on its left joint.
            bool joint = static_cast<int>(x) % 11 == 0 || static_cast<int>(y) % 6 == 0;
            Rgb c = Scale(base, 0.8f + 0.35f * Hash01(sx, sy, 3));
            return Pack(joint ? Scale(base, 0.5f) : c);
        }
    }
    return Pack(base);
}

void AddLandArt(testkit::IndexedFileWriter& art) {
    auto add = [&art](uint16_t id) {
        // Rows of the diamond grow from 2 pixels to 44 at rows 21 and 22, then shrink back to 2.
        // The callback's index counts from the row's first pixel, so it is shifted to a column of
        // the square: row 0 covers columns 21 and 22.
        art.Add(id, testkit::WriteLandArt([id](int row, int index) {
                    int n = row < 22 ? 2 * (row + 1) : 2 * (44 - row);
                    return LandPixel(id, 22 - n / 2 + index, row);
                }));
    };
    add(0);
    for (int g = 0; g < kGroundCount; ++g)
        for (int v = 0; v < kGroundVariants; ++v)
            add(GroundTile(static_cast<Ground>(g), static_cast<uint32_t>(v)));
    for (int t = 0; t < kPairCount * 4; ++t)
        add(static_cast<uint16_t>(kFirstTransitionTile + t));
}

// Texture g + 1 is ground g, 64 x 64 pixels.
void AddTextures(testkit::IndexedFileWriter& textures) {
    for (int g = 0; g < kGroundCount; ++g) {
        testkit::ByteWriter texture;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                texture.U16LE(GroundColour(static_cast<Ground>(g), static_cast<float>(x),
                                           static_cast<float>(y)));
        // Number 0 stays free, since the void's record has 0 as its texture. AddLandTileData uses
        // the same g + 1.
        textures.Add(static_cast<uint32_t>(g + 1), texture.Data());
    }
}

void AddLandTileData(testkit::TiledataWriter& tiles) {
    constexpr uint32_t kImpassable = 0x40, kWet = 0x80;
    tiles.Land(0, {0, 0, "void"});
    for (int g = 0; g < kGroundCount; ++g) {
        auto ground = static_cast<Ground>(g);
        uint32_t flags = ground == Ground::Water ? kWet | kImpassable : 0;
        auto texture = static_cast<uint16_t>(g + 1);
        for (int v = 0; v < kGroundVariants; ++v)
            tiles.Land(GroundTile(ground, static_cast<uint32_t>(v)),
                       {flags, texture, kGroundNames[g]});
    }
    // Transitions take the texture and name of their inner ground. Flags of 0 suit them all
    // because no pair has water inside; one that did would need water's flags here.
    for (int p = 0; p < kPairCount; ++p) {
        auto inner = static_cast<int>(kPairs[p].inner);
        for (int s = 0; s < 4; ++s)
            tiles.Land(static_cast<uint16_t>(kFirstTransitionTile + p * 4 + s),
                       {0, static_cast<uint16_t>(inner + 1), kGroundNames[inner]});
    }
}

}  // namespace mkdata
