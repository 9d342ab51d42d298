/*
 * Paints the bulletin board's gumps and its item picture in code and adds them to the data files
 * being built. AddBoardGumps has Paint fill a canvas for each entry of kPictures and stores the
 * encoded result under the entry's id. The item's art and its tile data are added separately but
 * share kBulletinBoardGraphic, so the picture and its record belong to the same graphic.
 */
#include "tools/mkdata/board_gumps.h"

#include <string_view>
#include <utility>

#include "testkit/art_writer.h"
#include "testkit/gump_art_writer.h"
#include "tools/mkdata/paint.h"

namespace mkdata {
namespace {

// The id is the gump's index entry and also picks the base colour, the extra drawing and the noise
// seed in Paint. An empty label means that no text is centred on the picture.
struct Picture {
    uint16_t id;
    uint16_t width;
    uint16_t height;
    std::string_view label;
};

// The expansion markers 55 and 56 are the bill's step arrows, already in the set.
constexpr Picture kPictures[] = {
    {2170, 400, 360, "BULLETIN BOARD"}, {5411, 12, 16, ""},      {5401, 16, 16, ""},
    {2179, 96, 16, "NEW MESSAGE"},      {2180, 60, 20, "REPLY"}, {2182, 60, 20, "POST"},
};

// Works from back to front: grain over the whole canvas, then the bevel, then the details, as
// later strokes cover earlier ones.
void Paint(Canvas& c, const Picture& p) {
    const Rgb cork{170, 120, 70};
    const Rgb paper{230, 215, 180};
    const Rgb base = p.id == 2170 ? cork : paper;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            // The noise blends each pixel between 80 percent of the base colour and the full base.
            const float n = Fractal(static_cast<float>(x), static_cast<float>(y), 9, p.id);
            c.Set(x, y, Pack(Mix(Scale(base, 0.8f), base, n)));
        }
    // The bevel takes at most a quarter of the shorter side, so small pictures keep a middle: 12
    // by 16 gives 3, while the larger ones stop at 4.
    const int edge = std::min(4, std::min(c.Width(), c.Height()) / 4);
    c.Bevel(0, 0, c.Width(), c.Height(), edge, Pack(Mix(base, {255, 255, 255}, 0.35f)),
            Pack(Scale(base, 0.45f)));
    const uint16_t ink = Pack({60, 40, 20});
    if (p.id == 2170) {
        // The list of lines, the scroll track beside it and the note pinned for a new post.
        c.FillRect(105, 140, 252, 190, Pack(paper));
        c.FillRect(356, 144, 18, 190, Pack(Scale(cork, 0.6f)));
        c.FillRect(21, 171, 71, 79, Pack(Mix(paper, {255, 255, 255}, 0.3f)));
        c.Text(30, 200, "POST", 2, ink);
        c.FillRect(110, 36, 260, 24, Pack(Mix(paper, {255, 255, 255}, 0.2f)));
    } else if (p.id == 5411) {
        c.FillRect(2, 2, 8, 12, Pack({250, 245, 230}));
        // Draws at rows 4, 7 and 10, three lines of writing inside the sheet.
        for (int row = 4; row < 13; row += 3) {
            c.FillRect(3, row, 6, 1, ink);
        }
    } else if (!p.label.empty()) {
        // Centred by the text's width and a glyph height of 7: on a picture 20 high the text
        // starts at row 6.
        c.Text((c.Width() - Canvas::TextWidth(p.label, 1)) / 2, (c.Height() - 7) / 2, p.label, 1,
               ink);
    }
}

}  // namespace

void AddBoardGumps(testkit::IndexedFileWriter& gumps) {
    for (const Picture& p : kPictures) {
        Canvas c(p.width, p.height);
        Paint(c, p);
        auto art = testkit::GumpArtFromPixels(p.width, p.height,
                                              [&c](int x, int y) { return c.At(x, y); });
        gumps.Add(p.id, testkit::WriteGumpArt(art),
                  static_cast<int32_t>(testkit::GumpArtExtra(p.width, p.height)));
    }
}

// A cork board on two legs, with three notes pinned on it.
void AddBoardItemArt(testkit::IndexedFileWriter& art) {
    const Rgb cork{170, 120, 70};
    const Rgb wood{90, 60, 35};
    Canvas c(40, 52);
    // The legs start at row 30 and the cork reaches down to row 34, so the board, painted later,
    // covers their tops and no gap shows.
    c.FillRect(6, 30, 4, 22, Pack(wood));
    c.FillRect(30, 30, 4, 22, Pack(wood));
    for (int y = 0; y < 34; ++y)
        for (int x = 0; x < 40; ++x) {
            const float n = Fractal(static_cast<float>(x), static_cast<float>(y), 5, 2170);
            c.Set(x, y, Pack(Mix(Scale(cork, 0.75f), cork, n)));
        }
    c.Bevel(0, 0, 40, 34, 2, Pack(Mix(cork, {255, 255, 255}, 0.3f)), Pack(wood));
    for (const auto& [x, y] : {std::pair{5, 5}, std::pair{20, 8}, std::pair{10, 19}}) {
        c.FillRect(x, y, 12, 10, Pack({235, 225, 195}));
        // A pin of two pixels in the middle of the note's top edge: columns 5 and 6 of 12.
        c.FillRect(x + 5, y + 1, 2, 2, Pack({180, 30, 30}));
    }
    // In the art index the static pictures come after the 0x4000 land tiles, hence the offset. The
    // tile data below takes the graphic without it.
    art.Add(0x4000u + kBulletinBoardGraphic, testkit::WriteStaticArt(testkit::StaticArtFromPixels(
                                                 c.Width(), c.Height(), c.Pixels())));
}

void AddBoardItemTileData(testkit::TiledataWriter& tiles) {
    constexpr uint32_t kContainer = 0x200000;
    tiles.Item(kBulletinBoardGraphic, {kContainer, 255, 0, 0, 0, 0, 0, 0, 12, "bulletin board"});
}

}  // namespace mkdata
