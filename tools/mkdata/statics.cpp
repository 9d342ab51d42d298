/*
 * Draws the demo's statics and cursors and records the matching item tile data. Each builder
 * returns its own canvas, mostly filled by shape calls that ask a small paint function for the
 * colour of every face point, and AddStaticArt encodes the result under the item's id. Later
 * shapes cover earlier ones, so the order of calls inside a builder is part of the picture.
 * AddItemTileData is a separate table over the same ids, so a new item needs an entry in both.
 */
#include "tools/mkdata/statics.h"

#include <cmath>
#include <functional>
#include <vector>

#include "testkit/art_writer.h"
#include "tools/mkdata/iso.h"

namespace mkdata {
namespace {

using namespace item;

constexpr Rgb kStone{150, 146, 138};
constexpr Rgb kWood{132, 90, 50};
constexpr Rgb kDarkWood{92, 60, 34};
constexpr Rgb kRoofTile{156, 62, 44};
constexpr Rgb kIron{70, 72, 80};
constexpr Rgb kGold{232, 190, 60};
constexpr int kWallHeight = 80;  // 20 steps of height, 4 pixels each

// Bricks on a wall face: rows 8 pixels high, 14-pixel bricks staggered, dark joints.
uint16_t Brick(Rgb base, float along, float z, float light) {
    int row = static_cast<int>(z / 8);
    // s counts pixels along the face, and odd rows shift by 7, half a brick. Even rows have joints
    // at 0, 14 and 28; in odd rows these fall at along 0.23 and 0.68.
    float s = along * 31 + (row % 2) * 7;
    // Truncating first makes each joint one pixel thick.
    bool joint = static_cast<int>(z) % 8 == 0 || static_cast<int>(s) % 14 == 0;
    // Hashing the brick and row numbers gives a whole brick one shade, from 0.85 to 1.15 of the
    // base.
    float shade = 0.85f + 0.3f * Hash01(static_cast<int>(s / 14), row, 17);
    return Pack(joint ? Scale(base, 0.45f * light) : Scale(base, shade * light));
}

// Planks on a face or floor: boards `width` pixels wide along b.
uint16_t Plank(Rgb base, float a, float b, float light) {
    // Boards are 5 units of b wide, and the first unit of each is its dark joint.
    int board = static_cast<int>(b / 5);
    bool joint = static_cast<int>(b) % 5 == 0;
    // Boards sit 9 apart with a noise cell of 3, so neighbours don't share their grain; along a
    // the grain changes 20 times over the full length.
    float grain = 0.9f + 0.2f * Noise(a * 60, static_cast<float>(board) * 9, 3, 41);
    return Pack(joint ? Scale(base, 0.5f * light) : Scale(base, grain * light));
}

float Light(Face face) {
    // Top is brightest and South next; the remaining face is in shade, which is what gives boxes
    // their depth.
    return face == Face::Top ? 1.1f : face == Face::South ? 0.9f : 0.68f;
}

// A wall along the north edge (x) or the west edge (y), 4 px thick.
IsoCanvas Wall(bool alongX, const std::function<uint16_t(Face, float, float)>& paint) {
    // 44 x 44 pixels hold the ground diamond and the rest is headroom, so the canvas must grow
    // with the height.
    IsoCanvas c(44, 44 + kWallHeight);
    if (alongX)
        c.Box(0, 1, 0, 0.12f, 0, kWallHeight, paint);
    else
        c.Box(0, 0.12f, 0, 1, 0, kWallHeight, paint);
    return c;
}

IsoCanvas StoneWall(bool alongX) {
    return Wall(alongX, [](Face f, float a, float b) {
        // The top skips the brick pattern and takes plain, lighter stone.
        return f == Face::Top ? Pack(Scale(kStone, 1.1f)) : Brick(kStone, a, b, Light(f));
    });
}

IsoCanvas WoodWall(bool alongX) {
    return Wall(alongX, [](Face f, float a, float b) {
        return f == Face::Top ? Pack(kDarkWood) : Plank(kWood, a, b, Light(f));
    });
}

IsoCanvas Post(Rgb colour) {
    // 4 pixels taller than a wall and slightly thicker, so a post stands out where walls meet; the
    // canvas gets the same 4.
    IsoCanvas c(44, 44 + kWallHeight + 4);
    c.Box(0, 0.16f, 0, 0.16f, 0, kWallHeight + 4, Shaded(colour));
    return c;
}

// A stone wall with a wooden door in its middle, a ring for a handle.
IsoCanvas Door(bool alongX) {
    return Wall(alongX, [](Face f, float a, float b) {
        // The opening is the middle 56 percent of the wall's length and 46 of its 80 pixels of
        // height.
        bool door = a > 0.22f && a < 0.78f && b < 46;
        if (f == Face::Top || !door)
            return f == Face::Top ? Pack(Scale(kStone, 1.1f)) : Brick(kStone, a, b, Light(f));
        // The handle is tested before the bands and the wood, and skips Light so it looks the same
        // on either face.
        if (std::fabs(a - 0.68f) < 0.04f && std::fabs(b - 22) < 2.5f)
            return Pack(kIron);
        bool band = std::fabs(b - 10) < 1.5f || std::fabs(b - 36) < 1.5f;
        float light = Light(f);
        // The hash takes a alone, so each shade runs the full height of the door as an upright
        // board, one ninth of the wall wide.
        return band ? Pack(Scale(kIron, light))
                    : Pack(Scale(kDarkWood, light * (0.9f + 0.2f * Hash01(int(a * 9), 0, 5))));
    });
}

IsoCanvas Floor(bool stone) {
    IsoCanvas c(44, 44);
    c.Diamond(0, [stone](float u, float v) {
        if (!stone)
            return Plank(kWood, v, u * 44, 1.0f);
        // A 4 x 4 grid of slabs, each starting with its joint. The far edges have none, as the
        // next tile brings its own, so joints don't double up.
        bool joint = std::fmod(u * 4, 1.0f) < 0.08f || std::fmod(v * 4, 1.0f) < 0.08f;
        float shade = 0.85f + 0.3f * Hash01(int(u * 4), int(v * 4), 9);
        return Pack(Scale(kStone, joint ? 0.55f : shade));
    });
    return c;
}

// A pale floor tile with a darker rim, for the designer to hue by floor and draw see-through.
IsoCanvas DesignPlaceholder() {
    IsoCanvas c(44, 44);
    c.Diamond(0, [](float u, float v) {
        const bool rim = u < 0.06f || u > 0.94f || v < 0.06f || v > 0.94f;
        return Pack(rim ? Rgb{150, 150, 150} : Rgb{220, 220, 220});
    });
    return c;
}

// Roof tiles: rows of shingles across the slope, lighter toward the light.
IsoCanvas Roof(int slope) {
    IsoCanvas c(44, 44 + 24);
    // The roof plane rises 20 pixels from its low edge to its high edge.
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            float d = (static_cast<float>(x) + 0.5f - 22) / 22;
            for (int step = 0; step <= 40; ++step) {
                float z = static_cast<float>(step) / 2;
                // Row 24 is the top of the ground diamond, and a point z higher is drawn z pixels
                // further up, hence the + z.
                float s =
                    (static_cast<float>(y) + 0.5f - static_cast<float>(c.Height() - 44) + z) / 22;
                // s is u + v and d is u - v, so half their sum and difference give the tile
                // position. On the flat roof, pixel 22, 36 is accepted at z 9.5 with u 0.51 and v
                // 0.49.
                float u = (s + d) / 2, v = (s - d) / 2;
                if (u < 0 || u > 1 || v < 0 || v > 1)
                    continue;
                // 0 is the low edge and 1 the high one: slope 0 rises toward v 0, slope 1 toward u
                // 0, and slope 2 is level at 10.
                float along = slope == 0 ? 1 - v : slope == 1 ? 1 - u : 0.5f;
                float wantZ = slope == 2 ? 10 : along * 20;
                // The half-pixel tolerance matches the half steps of z, so rounding leaves no
                // holes.
                if (std::fabs(wantZ - z) > 0.5f)
                    continue;
                float across = slope == 0 ? u : v;
                // Five rows fit the slope. On the flat roof this is 2.5 throughout, so it shows
                // the cross joints but no row edges.
                float row = along * 5;
                bool edge = std::fmod(row, 1.0f) < 0.15f ||
                            std::fmod(across * 6 + (int(row) % 2) * 0.5f, 1.0f) < 0.08f;
                float light = slope == 0 ? 0.95f : slope == 1 ? 0.75f : 1.0f;
                c.Set(x, y, Pack(Scale(kRoofTile, (edge ? 0.6f : 1.0f) * light)));
                // Several heights can pass the tolerance; stopping here keeps the lowest and
                // paints the pixel once.
                break;
            }
        }
    }
    return c;
}

// Four steps rising toward the north-west.
IsoCanvas Stairs() {
    IsoCanvas c(44, 44 + 24);
    // Every step is a box from the ground up: heights 5, 10, 15 and 20 with depths 1, 0.75, 0.5
    // and 0.25. Going from low to high lets each one cover the back of the step before.
    for (int s = 0; s < 4; ++s) {
        float v0 = 0, v1 = 1 - 0.25f * static_cast<float>(s);
        c.Box(0, 1, v0, v1, 0, 5.0f * static_cast<float>(s + 1), [](Face f, float a, float b) {
            return f == Face::Top ? Pack(Scale(kStone, 1.1f)) : Brick(kStone, a, b + 3, Light(f));
        });
    }
    return c;
}

IsoCanvas Tower(bool top) {
    // Pixels here are 4 per height step of the tile data: 180 for the tower's 45, 40 for the
    // battlements' 10.
    int height = top ? 40 : 180;
    IsoCanvas c(44, 44 + height);
    auto paint = [](Face f, float a, float b) {
        return f == Face::Top ? Pack(Scale(kStone, 0.8f))
                              : Brick(Scale(kStone, 0.9f), a, b, Light(f));
    };
    if (!top) {
        c.Box(0.05f, 0.95f, 0.05f, 0.95f, 0, static_cast<float>(height),
              [&](Face f, float a, float b) {
                  // The pattern repeats every 60 pixels, so 180 gives three windows, at 30, 90 and
                  // 150, each nearly 16 high.
                  bool window = f != Face::Top && std::fabs(a - 0.5f) < 0.08f &&
                                std::fmod(b, 60.0f) > 30 && std::fmod(b, 60.0f) < 46;
                  return window ? Pack({20, 18, 30}) : paint(f, a, b);
              });
        return c;
    }
    // The base goes first because the battlements stand on it, from 12 to 24.
    c.Box(0.05f, 0.95f, 0.05f, 0.95f, 0, 12, paint);
    for (int i = 0; i < 4; ++i) {
        // Starts at 0.05, 0.28, 0.51 and 0.74, along the two edges where u or v is high.
        float a = 0.05f + 0.23f * static_cast<float>(i);
        c.Box(a, a + 0.12f, 0.83f, 0.95f, 12, 24, paint);
        c.Box(0.83f, 0.95f, a, a + 0.12f, 12, 24, paint);
    }
    return c;
}

IsoCanvas Tree(bool canopy, bool pine) {
    // The canopy is wider than a tile and is a picture of its own, which lets the tile data block
    // the trunk and mark the leaves as foliage.
    IsoCanvas c(canopy ? 76 : 44, canopy ? 96 : 44 + 40);
    // The trunk ignores pine, so both kinds of tree share one trunk picture.
    if (!canopy) {
        c.Cylinder(0.5f, 0.5f, 0.12f, 0, 60, kDarkWood, [](Rgb col, float around, float z) {
            return Scale(col, 0.85f + 0.3f * Hash01(int(around * 4), int(z / 3), 13));
        });
        return c;
    }
    if (pine) {
        // Layers go from the bottom up, each 18 pixels higher and 6 narrower (30, 24, 18, 12), so
        // upper boughs overlap lower ones; each has its own seed.
        for (int layer = 0; layer < 4; ++layer) {
            float y = 88 - 18.0f * static_cast<float>(layer);
            float w = 30 - 6.0f * static_cast<float>(layer);
            c.Blob(38, y - 10, w, 14, {34, 88, 52}, 60 + layer);
        }
        return c;
    }
    c.Blob(38, 46, 34, 30, {52, 116, 40}, 71);
    // The smaller, lighter blob must come second, or the large one would hide it.
    c.Blob(28, 34, 18, 16, {70, 140, 52}, 72);
    return c;
}

IsoCanvas LampPost() {
    IsoCanvas c(44, 44 + 80);
    c.Cylinder(0.5f, 0.5f, 0.05f, 0, 66, kIron);
    c.Box(0.38f, 0.62f, 0.38f, 0.62f, 66, 80, [](Face f, float, float b) {
        if (f == Face::Top)
            return Pack(kIron);
        // The glass takes 2 to 12 of the lantern's 14 pixels, leaving iron at both ends. It skips
        // Light, so it glows equally on every side.
        return b > 2 && b < 12 ? Pack({255, 214, 120}) : Pack(Scale(kIron, Light(f)));
    });
    return c;
}

// Frame `frame` of a small flame: a teardrop that flickers in height and sway.
IsoCanvas Flame(int frame) {
    IsoCanvas c(20, 30);
    // Frames 0 to 3 lean by about 0, 1.5, -0.4 and -1.4 pixels and stand 18, 21, 24 and 18 tall.
    float sway = std::sin(static_cast<float>(frame) * 1.7f) * 1.5f;
    float tall = 18 + static_cast<float>(frame % 3) * 3;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            // The base is the row above the last; the last row gives a negative t and stays empty.
            float t = (static_cast<float>(c.Height() - 2 - y)) / tall;  // 0 at the base
            if (t < 0 || t > 1)
                continue;
            // Half the width is about 3.2 pixels at the base, 5 near t 0.22 and 0.6 at the tip.
            // Capping the sine's input keeps it from turning negative further up.
            float half =
                6 * std::sin(std::min(1.0f, t * 1.6f + 0.2f) * 3.14159f * 0.9f) * (1 - t * 0.7f);
            // Multiplying the sway by t holds the base still while the tip moves.
            float dx = static_cast<float>(x) + 0.5f - 10 - sway * t;
            if (std::fabs(dx) > half)
                continue;
            float heat = 1 - std::fabs(dx) / (half + 0.01f);
            // Heat is highest along the middle and falls toward the tip, so the flame goes from
            // pale yellow to red outward and upward.
            c.Set(x, y, Pack(Mix({220, 70, 20}, {255, 240, 150}, heat * (1 - t * 0.6f))));
        }
    }
    return c;
}

IsoCanvas Sign() {
    IsoCanvas c(44, 44 + 50);
    c.Box(0.45f, 0.55f, 0.45f, 0.55f, 0, 46, Shaded(kDarkWood));
    // The board follows the post so that it covers it; the short dark bar halfway up its South
    // face suggests writing.
    c.Box(0.1f, 0.9f, 0.5f, 0.56f, 22, 42, [](Face f, float a, float b) {
        if (f == Face::South && std::fabs(b - 10) < 1 && a > 0.25f && a < 0.75f)
            return Pack({40, 26, 14});
        return Plank(kWood, a, b, Light(f));
    });
    return c;
}

IsoCanvas Chest() {
    IsoCanvas c(44, 44 + 20);
    c.Box(0.2f, 0.8f, 0.3f, 0.7f, 0, 16, [](Face f, float a, float b) {
        bool band = std::fabs(b - 10) < 1.2f || std::fabs(a - 0.5f) < 0.03f;
        // The lock overlaps both iron bands, so it is tested before them.
        if (f == Face::South && std::fabs(a - 0.5f) < 0.06f && std::fabs(b - 8) < 2.5f)
            return Pack(kGold);
        // Bands are kept off the lid, which is plain planks.
        return band && f != Face::Top ? Pack(Scale(kIron, Light(f))) : Plank(kWood, a, b, Light(f));
    });
    return c;
}

IsoCanvas Barrel() {
    IsoCanvas c(44, 44 + 24);
    c.Cylinder(0.5f, 0.5f, 0.28f, 0, 22, kWood, [](Rgb col, float around, float z) {
        // Two hoops 2 pixels thick, near the foot and the rim; they return iron shaded across the
        // barrel in place of the stave colour.
        if (std::fabs(z - 4) < 1 || std::fabs(z - 18) < 1)
            return Scale(kIron, 1.0f - 0.3f * (around + 1) / 2);
        // The hash gets 0 for height, so each stave keeps one shade from top to bottom.
        return Scale(col, 0.85f + 0.2f * Hash01(int((around + 1) * 5), 0, 3));
    });
    return c;
}

// A low table with a green cloth, where the mahjong tiles are played.
IsoCanvas MahjongTable() {
    IsoCanvas c(44, 44 + 16);
    c.Box(0.1f, 0.9f, 0.1f, 0.9f, 0, 12, [](Face f, float a, float b) {
        if (f == Face::Top)
            return Pack(Rgb{40, 120, 70});
        return Plank(kDarkWood, a, b, Light(f));
    });
    return c;
}

// A low wooden tub full of purple dye.
IsoCanvas DyeTub() {
    IsoCanvas c(44, 44 + 14);
    c.Cylinder(0.5f, 0.5f, 0.3f, 0, 12, kWood, [](Rgb col, float around, float z) {
        // The top 2 of the tub's 12 pixels show the dye.
        if (z > 10)
            return Rgb{150, 60, 170};
        return Scale(col, 0.85f + 0.2f * Hash01(int((around + 1) * 5), 0, 3));
    });
    return c;
}

// A closed red book with a gold band.
IsoCanvas Book() {
    IsoCanvas c(24, 20);
    c.FillRect(3, 4, 18, 12, Pack({150, 30, 30}));
    c.FillRect(3, 9, 18, 2, Pack({230, 190, 80}));
    return c;
}

IsoCanvas Backpack() {
    IsoCanvas c(30, 30);
    c.Blob(15, 17, 11, 11, {120, 84, 48}, 33);
    // The straps cross over the bag, so they follow the blob.
    c.FillRect(9, 14, 12, 2, Pack({70, 46, 24}));
    c.FillRect(14, 9, 2, 14, Pack({70, 46, 24}));
    return c;
}

// One coin, a few, or a pile of coins as gold ellipses.
IsoCanvas Coins(int count) {
    IsoCanvas c(24, 18);
    for (int i = 0; i < count; ++i) {
        // A coin's place depends on its number alone, so the pile of 12 contains the 4 coins, and
        // those contain the single one.
        float cx = 12 + (Hash01(i, 0, 7) - 0.5f) * 10, cy = 12 + (Hash01(i, 1, 7) - 0.5f) * 6;
        // Every four coins start a layer 2 pixels higher; 12 coins make layers at 0, 2 and 4.
        cy -= static_cast<float>(i / 4) * 2;
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) {
                float dx = (static_cast<float>(x) - cx) / 3.5f,
                      dy = (static_cast<float>(y) - cy) / 2;
                // r is 1 on the edge of an ellipse 3.5 by 2 pixels in radius; beyond 0.6 is the
                // darker rim.
                float r = dx * dx + dy * dy;
                if (r <= 1)
                    c.Set(x, y,
                          Pack(r > 0.6f ? Scale(kGold, 0.7f) : Mix(kGold, {255, 250, 200}, 0.3f)));
            }
    }
    return c;
}

IsoCanvas Boulder() {
    IsoCanvas c(44, 44 + 10);
    c.Blob(22, 34, 16, 11, {124, 120, 112}, 55);
    return c;
}

IsoCanvas Bush() {
    IsoCanvas c(44, 44 + 12);
    c.Blob(22, 34, 17, 12, {48, 104, 40}, 57);
    return c;
}

// A pointer arrow for the cursors: pointing up-left, or in one of eight directions for the
// direction cursors; war-mode images are red. The hotspot marker goes in row and column 0.
std::vector<uint16_t> CursorImage(int image, int& width, int& height) {
    width = height = 24;
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height, 0);
    // The second set of 23 repeats the first in red: image 27 is type 4 in war mode.
    bool war = image >= 23;
    int type = image % 23;
    bool direction = type < 8;
    // Angles are in radians with y downward: type 0 points up-right, type 1 right, and so on
    // clockwise by 45 degrees; -2.356 is up-left.
    float angle = direction ? static_cast<float>(type) * 0.785398f - 0.785398f : -2.356f;
    Rgb fill = war ? Rgb{210, 60, 50} : Rgb{236, 206, 120};
    // The hotspot: the middle of a direction arrow, the tip of the pointer.
    int hotspot = direction ? 12 : 3;
    float centre = static_cast<float>(hotspot);
    float ca = std::cos(angle), sa = std::sin(angle);
    // Both loops start at 1 to leave row 0 and column 0 free for the markers.
    for (int y = 1; y < height; ++y) {
        for (int x = 1; x < width; ++x) {
            // Coordinates along the arrow (forward t, sideways s) from its tip; a direction
            // arrow's tip lies 10 pixels out from the middle.
            float dx = static_cast<float>(x) - centre, dy = static_cast<float>(y) - centre;
            // t grows from the tip back toward the tail, hence the minus. For the pointer, pixel
            // 10, 10 lies 7 and 7 from its tip at 3, giving t 9.9 and s 0, inside the head.
            float t = -(dx * ca + dy * sa) + (direction ? 10 : 0), s = -dx * sa + dy * ca;
            bool head = t >= 0 && t <= 12 && std::fabs(s) <= t * 0.55f;
            bool shaft = t > 12 && t <= 19 && std::fabs(s) <= 2;
            // Head and shaft grown by about a pixel; it is drawn where neither of them is, leaving
            // a dark rim.
            bool outline = (t >= -1 && t <= 13 && std::fabs(s) <= t * 0.55f + 1.2f) ||
                           (t > 11 && t <= 20 && std::fabs(s) <= 3.2f);
            if (head || shaft)
                pixels[y * width + x] = Pack(Scale(fill, 1.0f - std::fabs(s) * 0.04f));
            else if (outline)
                pixels[y * width + x] = Pack({20, 16, 12});
        }
    }
    // The marker in row 0 gives the hotspot's x and the one in column 0 its y: 12 for direction
    // arrows, 3 for pointers.
    pixels[hotspot] = 0x03E0;
    pixels[static_cast<size_t>(hotspot) * width] = 0x03E0;
    return pixels;
}

void Add(testkit::IndexedFileWriter& art, uint16_t graphic, const Canvas& c) {
    // Land tiles hold the first 0x4000 art ids, so a static's picture is stored at its graphic
    // plus 0x4000.
    art.Add(0x4000u + graphic, testkit::WriteStaticArt(testkit::StaticArtFromPixels(
                                   c.Width(), c.Height(), c.Pixels())));
}

}  // namespace

void AddStaticArt(testkit::IndexedFileWriter& art) {
    Add(art, kTreeTrunk, Tree(false, false));
    Add(art, kTreeCanopy, Tree(true, false));
    Add(art, kPineTrunk, Tree(false, true));
    Add(art, kPineCanopy, Tree(true, true));
    Add(art, kBush, Bush());
    Add(art, kBoulder, Boulder());
    Add(art, kStoneWallX, StoneWall(true));
    Add(art, kStoneWallY, StoneWall(false));
    Add(art, kStonePost, Post(kStone));
    Add(art, kWoodWallX, WoodWall(true));
    Add(art, kWoodWallY, WoodWall(false));
    Add(art, kWoodPost, Post(kDarkWood));
    Add(art, kDoorX, Door(true));
    Add(art, kDoorY, Door(false));
    Add(art, kStoneFloor, Floor(true));
    Add(art, kWoodFloor, Floor(false));
    // Shares the wooden floor's picture under an id of its own.
    Add(art, kPlainFloor, Floor(false));
    Add(art, kRoofSouth, Roof(0));
    Add(art, kRoofEast, Roof(1));
    Add(art, kRoofFlat, Roof(2));
    Add(art, kStairs, Stairs());
    Add(art, kDesignPlaceholder, DesignPlaceholder());
    Add(art, kTower, Tower(false));
    Add(art, kTowerTop, Tower(true));
    Add(art, kLampPost, LampPost());
    // The frames must take consecutive ids from kFlame, as AddItemTileData counts them the same
    // way.
    for (int f = 0; f < 4; ++f)
        Add(art, static_cast<uint16_t>(kFlame + f), Flame(f));
    Add(art, kSign, Sign());
    Add(art, kChest, Chest());
    Add(art, kBackpack, Backpack());
    Add(art, kCoin, Coins(1));
    Add(art, kCoins, Coins(4));
    Add(art, kCoinPile, Coins(12));
    Add(art, kBarrel, Barrel());
    Add(art, kDyeTub, DyeTub());
    Add(art, kMahjongTable, MahjongTable());
    Add(art, kBook, Book());
    for (int i = 0; i < kCursorImages; ++i) {
        int w = 0, h = 0;
        std::vector<uint16_t> pixels = CursorImage(i, w, h);
        // Cursor ids are already art ids, so this bypasses Add and its 0x4000 shift.
        art.Add(kFirstCursorArtId + static_cast<uint32_t>(i),
                testkit::WriteStaticArt(testkit::StaticArtFromPixels(w, h, pixels)));
    }
}

void AddItemTileData(testkit::TiledataWriter& tiles) {
    constexpr uint32_t kBackground = 0x1, kWall = 0x10, kImpassable = 0x40, kSurface = 0x200,
                       kStackable = 0x800, kFoliage = 0x20000, kContainer = 0x200000,
                       kLightSource = 0x800000, kAnimated = 0x1000000, kRoof = 0x10000000,
                       kDoor = 0x20000000;
    struct Row {
        uint16_t graphic;
        uint32_t flags;
        uint8_t weight, light, height;
        const char* name;
    };
    // Heights are in steps of 4 pixels for the walls, so 20 matches kWallHeight; change both
    // together. Flags are bits joined with |.
    const Row rows[] = {
        {kTreeTrunk, kImpassable, 255, 0, 20, "tree"},
        {kTreeCanopy, kFoliage, 255, 0, 20, "leaves"},
        {kPineTrunk, kImpassable, 255, 0, 20, "pine tree"},
        {kPineCanopy, kFoliage, 255, 0, 20, "pine needles"},
        {kBush, kImpassable, 255, 0, 4, "bush"},
        {kBoulder, kImpassable, 255, 0, 6, "boulder"},
        {kStoneWallX, kWall | kImpassable, 255, 0, 20, "stone wall"},
        {kStoneWallY, kWall | kImpassable, 255, 0, 20, "stone wall"},
        {kStonePost, kWall | kImpassable, 255, 0, 20, "stone wall"},
        {kWoodWallX, kWall | kImpassable, 255, 0, 20, "wooden wall"},
        {kWoodWallY, kWall | kImpassable, 255, 0, 20, "wooden wall"},
        {kWoodPost, kWall | kImpassable, 255, 0, 20, "wooden post"},
        {kDoorX, kDoor | kImpassable, 255, 0, 20, "door"},
        {kDoorY, kDoor | kImpassable, 255, 0, 20, "door"},
        {kStoneFloor, kBackground | kSurface, 255, 0, 0, "stone floor"},
        {kWoodFloor, kBackground | kSurface, 255, 0, 0, "wooden floor"},
        {kPlainFloor, kBackground | kSurface, 255, 0, 0, "plain floor"},
        {kRoofSouth, kRoof | kSurface, 255, 0, 3, "roof"},
        {kRoofEast, kRoof | kSurface, 255, 0, 3, "roof"},
        {kRoofFlat, kRoof | kSurface, 255, 0, 3, "roof"},
        {kStairs, kSurface, 255, 0, 20, "stairs"},
        {kDesignPlaceholder, kBackground, 255, 0, 0, "floor placeholder"},
        {kTower, kWall | kImpassable, 255, 0, 45, "tower"},
        {kTowerTop, kSurface, 255, 0, 10, "battlements"},
        {kLampPost, kImpassable | kLightSource, 255, 1, 20, "lamp post"},
        {kFlame, kAnimated | kLightSource, 255, 2, 4, "flame"},
        {kSign, kImpassable, 255, 0, 10, "sign"},
        {kChest, kContainer, 25, 0, 4, "wooden chest"},
        {kBackpack, kContainer, 3, 0, 2, "backpack"},
        {kCoin, kStackable, 0, 0, 0, "gold coin"},
        {kCoins, kStackable, 0, 0, 0, "gold coins"},
        {kCoinPile, kStackable, 0, 0, 0, "gold coins"},
        {kBarrel, kImpassable, 50, 0, 8, "barrel"},
        {kDyeTub, 0, 10, 0, 6, "dye tub"},
        {kBook, 0, 1, 0, 1, "book"},
        {kMahjongTable, kImpassable, 255, 0, 12, "mahjong table"},
    };
    for (const Row& r : rows) {
        // A fresh spec for each row keeps the backpack's animation from carrying over to the rows
        // after it.
        testkit::ItemTileSpec spec;
        spec.flags = r.flags;
        spec.weight = r.weight;
        spec.light = r.light;
        spec.height = r.height;
        spec.name = r.name;
        if (r.graphic == kBackpack)
            spec.animation = 0x3C;
        tiles.Item(r.graphic, spec);
    }
    // Frame 0 has its row in the table. These three are animated but carry no light source flag,
    // and their values are given by position, so they depend on the field order of ItemTileSpec.
    for (int f = 1; f < 4; ++f)
        tiles.Item(static_cast<uint16_t>(kFlame + f),
                   {kAnimated, 255, 2, 1, 0, 0, 0, 0, 4, "flame"});
}

}  // namespace mkdata
