/*
 * Paints the pictures and supplies the texts and small files for character creation, the start map
 * and the credits. The three entry points work separately: one adds gumps to an index, one adds
 * texts to a cliloc writer, and one writes its files straight to disk. The pictures are built on
 * canvases by small painters that share the stone, ellipse and caption helpers. Professions() ties
 * the three together by number: its gump ids must exist in AddProfessionPage and its text ids in
 * kTexts, and nothing here checks that they do.
 */
#include "tools/mkdata/front_end.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "testkit/gump_art_writer.h"
#include "testkit/language_files.h"
#include "testkit/prof_writer.h"
#include "tools/mkdata/files.h"
#include "tools/mkdata/paint.h"

namespace mkdata {
namespace {

constexpr Rgb kGold{250, 214, 120};
constexpr Rgb kDarkStone{52, 50, 48};
constexpr Rgb kStone{112, 108, 100};
constexpr Rgb kLightStone{170, 164, 150};

// The size is given twice, in the art and in the extra value, and both come from the canvas so
// that they agree.
void Add(testkit::IndexedFileWriter& gumps, uint32_t id, const Canvas& c) {
    auto art = testkit::GumpArtFromPixels(c.Width(), c.Height(),
                                          [&c](int x, int y) { return c.At(x, y); });
    gumps.Add(id, testkit::WriteGumpArt(art),
              static_cast<int32_t>(testkit::GumpArtExtra(c.Width(), c.Height())));
}

// Tests every pixel of the canvas against the ellipse, so a shape reaching past the edge is simply
// cut off. The radii must not be zero. The rim counts as inside: with cx 115 and rx 21, the middle
// row runs from x 94 to 136.
void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, uint16_t colour) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const float dx = (static_cast<float>(x) - cx) / rx,
                        dy = (static_cast<float>(y) - cy) / ry;
            if (dx * dx + dy * dy <= 1)
                c.Set(x, y, colour);
        }
}

// Covers the whole canvas, so it has to come before any edge, caption or shape. The grain depends
// only on the pixel's position and a fixed seed, which gives a button's three states the same
// stone and lets them differ in shade alone.
void Stone(Canvas& c, float shade) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const float n = Fractal(static_cast<float>(x), static_cast<float>(y), 12, 401);
            c.Set(x, y, Pack(Scale(Mix(kDarkStone, kStone, 0.4f + 0.6f * n), shade)));
        }
}

// Centres the text across the canvas. A text wider than the canvas would get a negative start, so
// captions have to be chosen to fit.
void Caption(Canvas& c, int y, const char* text, int scale) {
    c.Text((c.Width() - Canvas::TextWidth(text, scale)) / 2, y, text, scale, Pack(kGold),
           Pack({16, 12, 10}));
}

// A plaque with a caption, as the page headers and buttons are.
Canvas Plaque(int w, int h, const char* text, float shade = 1) {
    Canvas c(w, h);
    Stone(c, 0.8f * shade);
    c.Bevel(0, 0, w, h, 2, Pack(Scale(kLightStone, shade)), Pack(kDarkStone));
    // Text counts as 7 pixels high at scale 1 and is doubled on plaques at least 24 high. A plaque
    // of 40 starts its text at (40 - 14) / 2 = 13, one of 18 at (18 - 7) / 2 = 5. A null text
    // leaves the plaque blank.
    if (text)
        Caption(c, (h - 7 * (h >= 24 ? 2 : 1)) / 2, text, h >= 24 ? 2 : 1);
    return c;
}

// A nine-part frame piece (0..8) of stone with its edge on the outer sides.
Canvas FramePiece(int piece, int size) {
    Canvas c(size, size);
    Stone(c, 0.75f);
    // Pieces are numbered row by row: piece 5 has column 2 and row 1, so it is the right side and
    // gets a dark edge on its right only. Corners match one row test and one column test and so
    // get two edges.
    const int col = piece % 3, row = piece / 3;
    for (int d = 0; d < 3; ++d) {
        if (row == 0)
            c.FillRect(0, d, size, 1, Pack(kLightStone));
        if (row == 2)
            c.FillRect(0, size - 1 - d, size, 1, Pack(kDarkStone));
        if (col == 0)
            c.FillRect(d, 0, 1, size, Pack(kLightStone));
        if (col == 2)
            c.FillRect(size - 1 - d, 0, 1, size, Pack(kDarkStone));
    }
    return c;
}

// A darker disc with a smaller, brighter one over it. The inner centre lies half a pixel further
// up and left, which makes the gem look lit from there. The large disc must be painted first or it
// would hide the small one.
Canvas Gem(int size, Rgb colour) {
    Canvas c(size, size);
    FillEllipse(c, static_cast<float>(size) / 2 - 0.5f, static_cast<float>(size) / 2 - 0.5f,
                static_cast<float>(size) / 2, static_cast<float>(size) / 2,
                Pack(Scale(colour, 0.6f)));
    FillEllipse(c, static_cast<float>(size) / 2 - 1, static_cast<float>(size) / 2 - 1,
                static_cast<float>(size) / 3, static_cast<float>(size) / 3, Pack(colour));
    return c;
}

// The three states of an art button (normal, hover, pressed), from `first` on.
void AddButton(testkit::IndexedFileWriter& gumps, uint32_t first, int w, int h, const char* text) {
    // The order of the shades is the order of the ids. Each button takes three ids in a row, so
    // the next one can start no earlier than `first` + 3.
    const float shades[] = {1.0f, 1.25f, 0.7f};
    for (uint32_t k = 0; k < 3; ++k)
        Add(gumps, first + k, Plaque(w, h, text, shades[k]));
}

// The preview figure: every layer is drawn at the same place, so all share one canvas size and
// one pose. Layers that the player colours are grey, which the hue turns into the colour.
constexpr int kFigureW = 230;
constexpr int kFigureH = 370;
// Half of kFigureW. The figure's layers are measured from this line, so the two must change
// together.
constexpr float kMid = 115;

uint16_t Grey(float v) {
    return Pack({v, v, v});
}

// Only the torso's width and the arms that follow it depend on the gender; head, legs and shoes
// stay put. For a woman the torso covers x 85 to 144 and the left arm 69 to 82, which leaves a gap
// of two pixels. The clothes below are sized to these numbers.
Canvas Body(bool woman) {
    Canvas c(kFigureW, kFigureH);
    const uint16_t skin = Pack({236, 196, 160});
    const float half = woman ? 30 : 36;
    FillEllipse(c, kMid, 50, 21, 25, skin);
    c.FillRect(static_cast<int>(kMid) - 9, 70, 18, 14, skin);
    c.FillRect(static_cast<int>(kMid - half), 82, static_cast<int>(2 * half), 120, skin);
    c.FillRect(static_cast<int>(kMid - half) - 16, 86, 14, 120, skin);
    c.FillRect(static_cast<int>(kMid + half) + 2, 86, 14, 120, skin);
    c.FillRect(static_cast<int>(kMid) - 28, 200, 24, 145, skin);
    c.FillRect(static_cast<int>(kMid) + 4, 200, 24, 145, skin);
    c.FillRect(static_cast<int>(kMid) - 32, 343, 30, 10, Pack({90, 60, 40}));
    c.FillRect(static_cast<int>(kMid) + 2, 343, 30, 10, Pack({90, 60, 40}));
    // Eyes.
    c.FillRect(static_cast<int>(kMid) - 9, 46, 4, 3, Pack({40, 40, 60}));
    c.FillRect(static_cast<int>(kMid) + 5, 46, 4, 3, Pack({40, 40, 60}));
    return c;
}

Canvas Underwear(bool woman) {
    Canvas c(kFigureW, kFigureH);
    c.FillRect(static_cast<int>(kMid) - 30, 185, 60, 30, Pack({230, 226, 214}));
    if (woman)
        c.FillRect(static_cast<int>(kMid) - 28, 100, 56, 22, Pack({230, 226, 214}));
    return c;
}

// Each leg is a little wider than the body's, 84 to 111 against 87 to 110, so no skin shows at the
// sides. The legs end at row 341, above the shoes, which begin at 343.
Canvas Trousers() {
    Canvas c(kFigureW, kFigureH);
    c.FillRect(static_cast<int>(kMid) - 32, 192, 64, 24, Grey(180));
    c.FillRect(static_cast<int>(kMid) - 31, 214, 28, 128, Grey(170));
    c.FillRect(static_cast<int>(kMid) + 3, 214, 28, 128, Grey(170));
    return c;
}

Canvas Skirt() {
    Canvas c(kFigureW, kFigureH);
    for (int y = 190; y < 300; ++y) {
        // The skirt widens by one pixel on each side every three rows: half is 30 at the top and
        // 30 + 109 / 3 = 66 in the last row, while the grey darkens from 175 to about 148.
        const int half = 30 + (y - 190) / 3;
        c.FillRect(static_cast<int>(kMid) - half, y, 2 * half, 1, Grey(175 - (y - 190) / 4.0f));
    }
    return c;
}

Canvas Shirt(bool woman) {
    Canvas c(kFigureW, kFigureH);
    // Two pixels more than Body's half for the same gender, so the shirt covers the torso's sides.
    // The sleeves join it without a gap and end at row 153, leaving the lower arms bare. If Body's
    // widths change, these must follow.
    const int half = woman ? 32 : 38;
    c.FillRect(static_cast<int>(kMid) - half, 80, 2 * half, 118, Grey(200));
    c.FillRect(static_cast<int>(kMid) - half - 16, 84, 16, 70, Grey(190));
    c.FillRect(static_cast<int>(kMid) + half, 84, 16, 70, Grey(190));
    c.FillRect(static_cast<int>(kMid) - 8, 80, 16, 8, Grey(150));
    return c;
}

// Hair from the crown down to `bottom`, `wide` pixels out from the face's sides; a knot on top
// or tails when asked.
Canvas Hair(int bottom, int wide, bool knot, bool tails) {
    Canvas c(kFigureW, kFigureH);
    const uint16_t hair = Grey(150), shade = Grey(120);
    FillEllipse(c, kMid, 40, 24, 18, hair);
    // `wide` is added to both the start and the width, so the strand grows outward only and its
    // inner edge stays at x 103. The strand on the right likewise always starts at 127. `bottom`
    // must be greater than 36, or the strands have no height.
    c.FillRect(static_cast<int>(kMid) - 24 - wide, 36, 12 + wide, bottom - 36, hair);
    c.FillRect(static_cast<int>(kMid) + 12, 36, 12 + wide, bottom - 36, hair);
    if (knot)
        FillEllipse(c, kMid, 16, 10, 8, shade);
    if (tails) {
        c.FillRect(static_cast<int>(kMid) - 40, 50, 10, 60, shade);
        c.FillRect(static_cast<int>(kMid) + 30, 50, 10, 60, shade);
    }
    return c;
}

Canvas Beard(int length, bool moustache, bool chin) {
    Canvas c(kFigureW, kFigureH);
    const uint16_t hair = Grey(140);
    // Centre and radius grow together, so the top stays at row 64 and only the lower end moves, to
    // 72 + length. A length of 6 gives rows 64 to 78.
    if (chin)
        FillEllipse(c, kMid, 68 + static_cast<float>(length) / 2, 14,
                    4 + static_cast<float>(length) / 2, hair);
    if (moustache)
        c.FillRect(static_cast<int>(kMid) - 10, 58, 20, 4, hair);
    return c;
}

void AddFigure(testkit::IndexedFileWriter& gumps) {
    for (uint32_t id : {1888u, 1893u})
        Add(gumps, id, Body(true));
    for (uint32_t id : {1889u, 1894u})
        Add(gumps, id, Body(false));
    Add(gumps, 1890, Underwear(false));
    Add(gumps, 1891, Underwear(true));
    Add(gumps, 1848, Trousers());
    Add(gumps, 1892, Skirt());
    Add(gumps, 1849, Shirt(false));
    Add(gumps, 1812, Shirt(true));
    // Hair styles: the ids of both races and genders, longer and fuller along each run.
    auto hairRun = [&](uint32_t first, uint32_t last) {
        for (uint32_t id = first; id <= last; ++id) {
            const int k = static_cast<int>(id - first);
            // The remainders keep `bottom` within 44 to 113 and `wide` within 0 to 9, so a long
            // run wraps round: k = 5 reaches down to 109, k = 6 is back at 52. Every fourth style
            // has a knot and every fifth has tails. As k restarts with each run, the same offset
            // gives the same hair in all three.
            Add(gumps, id, Hair(44 + (k * 13) % 70, (k * 3) % 10, k % 4 == 3, k % 5 == 4));
        }
    };
    hairRun(1774, 1793);
    hairRun(1836, 1847);
    hairRun(1870, 1880);
    for (uint32_t id = 1881; id <= 1887; ++id) {
        const int k = static_cast<int>(id - 1881);
        // The length goes from 6 to 36. Style 3 is the moustache alone, 0 and 2 are the chin
        // alone, and the others have both. No style leaves the canvas empty, because k = 3 is odd
        // and so still gets its moustache.
        Add(gumps, id, Beard(6 + k * 5, k % 2 == 1 || k >= 4, k != 3));
    }
    // The marks beside the chosen and the other gender and race.
    Add(gumps, 1895, Gem(14, {250, 210, 90}));
    Add(gumps, 1896, Gem(14, {120, 120, 130}));
}

void AddAppearancePage(testkit::IndexedFileWriter& gumps) {
    Canvas page(640, 480);
    Stone(page, 0.9f);
    page.Bevel(0, 0, 640, 480, 4, Pack({190, 160, 90}), Pack({70, 50, 24}));
    Add(gumps, 1260, page);
    // Behind the figure.
    Canvas backdrop(kFigureW, kFigureH);
    for (int y = 0; y < kFigureH; ++y)
        backdrop.FillRect(0, y, kFigureW, 1,
                          Pack(Mix({70, 64, 58}, {36, 34, 32}, static_cast<float>(y) / kFigureH)));
    Add(gumps, 1800, backdrop);
    // Over the name field: its caption, and the line the name is written on (two ends and
    // the middle).
    Canvas caption(60, 10);
    caption.Text(2, 1, "Name", 1, Pack(kGold), Pack({16, 12, 10}));
    Add(gumps, 1801, caption);
    // The widths 7 + 216 + 7 add up to 230, the same as the figure's backdrop. The end piece is
    // the same from either side, so one canvas serves both ids.
    Canvas end(7, 4), line(216, 4);
    end.FillRect(0, 0, 7, 4, Pack(kGold));
    line.FillRect(0, 1, 216, 2, Pack(kGold));
    Add(gumps, 1802, end);
    Add(gumps, 1803, line);
    Add(gumps, 1804, end);
    // These two buttons fill 1794 to 1799 and the next two 1805 to 1810, on either side of the
    // backdrop and name pictures at 1800 to 1804.
    AddButton(gumps, 1794, 70, 18, "Human");
    AddButton(gumps, 1797, 70, 18, "Elf");
    AddButton(gumps, 1805, 70, 18, "Female");
    AddButton(gumps, 1808, 70, 18, "Male");
    // The preview frame's nine parts; its middle, 3604, is the menus' stone tile.
    for (int piece = 0; piece < 9; ++piece)
        if (piece != 4)
            Add(gumps, 3600 + static_cast<uint32_t>(piece), FramePiece(piece, 12));
}

void AddProfessionPage(testkit::IndexedFileWriter& gumps) {
    Add(gumps, 1419, Plaque(214, 40, "Professions"));
    Add(gumps, 5545, Plaque(200, 40, nullptr));
    Add(gumps, 5546, Gem(26, {120, 170, 230}));
    // The sliders: ends, three track parts and the thumb, 96 pixels in all.
    Canvas end(12, 16);
    end.FillRect(0, 6, 12, 4, Pack(kDarkStone));
    end.FillRect(0, 2, 3, 12, Pack(kGold));
    Add(gumps, 213, end);
    // One picture serves for all three track parts: 12 + 3 x 24 + 12 gives the 96 pixels. The bar
    // keeps to rows 6 to 9 in the ends as well, so the joints do not show.
    Canvas track(24, 16);
    track.FillRect(0, 6, 24, 4, Pack(kDarkStone));
    Add(gumps, 214, track);
    // The mirror image of the first end, with its gold stop on the right, at x 9 to 11.
    Canvas other(12, 16);
    other.FillRect(0, 6, 12, 4, Pack(kDarkStone));
    other.FillRect(9, 2, 3, 12, Pack(kGold));
    Add(gumps, 215, other);
    Canvas thumb(14, 16);
    thumb.FillRect(0, 0, 14, 16, Pack({170, 130, 70}));
    thumb.Bevel(0, 0, 14, 16, 2, Pack({230, 200, 140}), Pack({70, 46, 20}));
    Add(gumps, 216, thumb);
    // The profession pictures (pressed the next id) and the advanced button's.
    const std::pair<uint32_t, Rgb> pictures[] = {{5571, {200, 60, 50}},
                                                 {5581, {70, 110, 220}},
                                                 {5591, {220, 160, 60}},
                                                 {5601, {80, 170, 90}},
                                                 {5504, {190, 190, 200}}};
    // One canvas serves for all three ids of a picture, so the normal state has to be added before
    // the edge is painted over. The second edge is 3 wide, which fully covers the first one of 2,
    // and its swapped colours make the picture look sunk. Ids + 1 and + 2 get the same picture.
    for (const auto& [id, colour] : pictures) {
        Canvas c(60, 60);
        Stone(c, 0.7f);
        c.Bevel(0, 0, 60, 60, 2, Pack(kLightStone), Pack(kDarkStone));
        FillEllipse(c, 29.5f, 29.5f, 20, 20, Pack(colour));
        Add(gumps, id, c);
        c.Bevel(0, 0, 60, 60, 3, Pack(kDarkStone), Pack(kLightStone));
        Add(gumps, id + 1, c);
        Add(gumps, id + 2, c);
    }
}

// The start map: the sea, the isles of the towns, and the two markers.
void AddMap(testkit::IndexedFileWriter& gumps) {
    Canvas map(390, 400);
    for (int y = 0; y < map.Height(); ++y)
        for (int x = 0; x < map.Width(); ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // Noise less a share that grows with the distance from the middle, so land gathers
            // there and sea surrounds it. A noise of 0.6 gives 0.6 in the middle, which is land,
            // but 0.25 halfway along an edge, which is below the limit of 0.28 and so sea. Raising
            // 0.35 shrinks the isles.
            const float land =
                Fractal(fx, fy, 70, 411) - 0.35f * std::hypot((fx - 195) / 195, (fy - 200) / 200);
            Rgb colour = land > 0.28f ? Mix({90, 130, 70}, {150, 140, 90}, (land - 0.28f) * 3)
                                      : Mix({30, 60, 110}, {60, 100, 150}, land + 0.4f);
            map.Set(x, y, Pack(colour));
        }
    // Drawn after the loop, which paints the border pixels too.
    map.Bevel(0, 0, 390, 400, 3, Pack({190, 160, 90}), Pack({70, 50, 24}));
    Add(gumps, 5528, map);
    Add(gumps, 1209, Gem(10, {200, 200, 210}));
    Add(gumps, 1210, Gem(10, {250, 200, 60}));
}

void AddCreditsPicture(testkit::IndexedFileWriter& gumps) {
    Canvas c(640, 480);
    // The colour depends on the row alone, so each row is filled in one call.
    for (int y = 0; y < 480; ++y)
        c.FillRect(0, y, 640, 1,
                   Pack(Mix({12, 14, 30}, {50, 30, 40}, static_cast<float>(y) / 480)));
    Add(gumps, 1280, c);
}

struct Text {
    uint32_t id;
    const char* text;
};

// A profession's description must directly follow its name in number, because Professions() works
// out the one from the other. The town and refusal texts are tied to their ids alone.
constexpr Text kTexts[] = {
    // Refusals of the login server (by reason) and of the game server (by code).
    {3000033, "The account name or password was not accepted. Please check both and try again."},
    {3000034, "Someone is already using this account."},
    {3000035, "This account is blocked. Please ask the shard's staff why."},
    {3000036, "The account name or password is not correct. Please try again."},
    {3000037, "The login server could not be reached properly. Please try again in a few moments."},
    {3000005,
     "A character of this account is still in the world. Please wait a moment and try again."},
    {3000006, "The shard refused that character."},
    {3000007, "The shard could not log in that character. Please try again."},
    {3000008, "The shard could not log you in. Please try again."},
    {3000009, "That character does not exist on this shard."},
    {3000012, "Another character of this account is logged in."},
    {3000013, "The shard is too busy to take the character. Please try again later."},
    {3000014, "The shard could not finish the login. Please try again."},
    {3000015, "The shard's address could not be found."},
    {3000611, "Another client logged in to this account."},
    {1062848, "The character is still in the world. Please try again later."},
    {1062849, "This account cannot log in now."},
    {1043324, "The internet cafe's session has ended."},
    {1043325, "The internet cafe could not be verified."},
    {1043326, "The internet cafe has no free places."},
    {1043327, "Saving your settings on the shard..."},
    {1043323, "Select a character to play, or make a new one."},
    // The hardware survey's notice after login when the world's map file was not found.
    {1062552,
     "Some of the game's data files were not found beside the client, so parts of the world "
     "may not be drawn.<BR><BR>Please install the full game data and start the client again."},
    // Creation.
    {3000326, "Choose a profession, or set your own skills with Advanced"},
    {1061226, "Advanced: choose your own stats and skills"},
    {1062042, "This profession is not offered on this shard."},
    {1063016, "This profession is not offered on this shard."},
    {1072211, "Choose your character's gender"},
    {1072212, "Human"},
    {1072213, "Elf"},
    {1072217, "Elves are not offered on this shard."},
    // The professions of "prof.txt": name, then description.
    {1061130, "Warrior"},
    {1061131, "Strong and hardy: swords, tactics and healing."},
    {1061132, "Mage"},
    {1061133, "Learned in magery, the mind and meditation."},
    {1061134, "Smith"},
    {1061135, "Works metal: smithing, mining and arms lore."},
    {1061136, "Bard"},
    {1061137, "Music that calms, stirs and provokes."},
    // The towns of the start map.
    {1074235, "A town of the realm."},
    {1075072, "Bellmarch: a market town on the river, where the roads meet."},
    {1075073, "Tarnholt: a walled town in the northern hills."},
    {1075074, "Carrowmere: a quiet lakeside town, the gate to the island's heart."},
    {1075075, "Wyndspire: the tower town of the mages on the eastern cliffs."},
    {1075076, "Qastren: a desert harbour in the south."},
    {1075077, "Pellamar: farms and mills in the green lowlands."},
    {1075078, "Orrinford: a ford town on the southern road."},
    {1075079, "Saltreach: a fishing town on the western coast."},
    {1075080, "Dunhallow: an old town among the barrows."},
};

// The ready-made professions, all built to the same totals: skills add up to 100 and stats to 80,
// as in the warrior's 50 + 30 + 20 and 45 + 25 + 10. Keep both sums when adding or changing one.
std::vector<testkit::ProfBlock> Professions() {
    auto profession = [](const char* name, int32_t desc, int32_t nameId, int32_t gump,
                         std::vector<std::pair<std::string, int32_t>> skills,
                         std::vector<std::pair<std::string, int32_t>> stats) {
        testkit::ProfBlock b;
        b.name = name;
        b.trueName = name;
        b.desc = desc;
        b.nameId = nameId;
        // The name's id plus one: the warrior's 1061130 leads to the description 1061131 in
        // kTexts.
        b.descId = nameId + 1;
        b.gump = gump;
        b.topLevel = true;
        b.skills = std::move(skills);
        b.stats = std::move(stats);
        return b;
    };
    // The fourth argument is the picture's id and has to be one of those listed in
    // AddProfessionPage, where the pressed picture follows at the next id.
    return {profession("warrior", 1, 1061130, 5571,
                       {{"Swordsmanship", 50}, {"Tactics", 30}, {"Healing", 20}},
                       {{"Str", 45}, {"Dex", 25}, {"Int", 10}}),
            profession("mage", 2, 1061132, 5581,
                       {{"Magery", 50}, {"EvaluateIntelligence", 30}, {"Meditation", 20}},
                       {{"Str", 15}, {"Dex", 15}, {"Int", 50}}),
            profession("smith", 3, 1061134, 5591,
                       {{"Blacksmith", 50}, {"Mining", 30}, {"ArmsLore", 20}},
                       {{"Str", 50}, {"Dex", 15}, {"Int", 15}}),
            profession("bard", 8, 1061136, 5601,
                       {{"Musicianship", 50}, {"Provocation", 30}, {"Peacemaking", 20}},
                       {{"Str", 20}, {"Dex", 30}, {"Int", 30}})};
}

}  // namespace

// The five groups use separate ids, and none is added twice. Check a new picture's id against all
// of them.
void AddFrontEndGumps(testkit::IndexedFileWriter& gumps) {
    AddFigure(gumps);
    AddAppearancePage(gumps);
    AddProfessionPage(gumps);
    AddMap(gumps);
    AddCreditsPicture(gumps);
}

void AddFrontEndTexts(testkit::ClilocWriter& cliloc) {
    for (const Text& t : kTexts)
        cliloc.Add(t.id, t.text);
}

// The files are written one after another, and a failure throws, so those already written stay
// behind while the rest are not made.
void WriteFrontEndFiles(const std::filesystem::path& dir) {
    WriteText(dir / "prof.txt", testkit::ProfText(Professions()));
    WriteText(dir / "verinfo", "Win32_QM_Amber 3\n");
    WriteText(dir / "credits.dat",
              "! defaultcolor #E8DCC0 defaultfont 1\n"
              "! color #FFD070 font 0\n"
              "Quillmoor Online\n"
              "\n"
              "! color #FFD070\n"
              "The client\n"
              "Written in C++20 for Linux desktops\n"
              "\n"
              "! color #FFD070\n"
              "The demo world\n"
              "Drawn and written by qm-mkdata\n"
              "\n"
              "! color #FFD070\n"
              "The test shard\n"
              "qm-testshard, on this machine\n"
              "\n"
              "Thank you for playing\n");
    testkit::StringTableSpec professn;
    professn.tableName = "professn";
    professn.strings = {u"Advanced"};
    // WriteBytes creates the "language" folder when it is missing, so it needs no step of its own
    // here.
    WriteBytes(dir / "language" / "professn.enu", testkit::WriteStringTableIff(professn));
}

}  // namespace mkdata
