#include "tools/mkdata/mahjong_gumps.h"

#include <string>

#include "testkit/gump_art_writer.h"
#include "tools/mkdata/paint.h"

namespace mkdata {
namespace {

constexpr int kBoardSize = 670;
constexpr Rgb kFelt{30, 96, 60};

void Add(testkit::IndexedFileWriter& gumps, uint32_t id, const Canvas& c) {
    auto art = testkit::GumpArtFromPixels(c.Width(), c.Height(),
                                          [&c](int x, int y) { return c.At(x, y); });
    gumps.Add(id, testkit::WriteGumpArt(art),
              static_cast<int32_t>(testkit::GumpArtExtra(c.Width(), c.Height())));
}

// Green felt in a wooden rim, the hand strips and the centre marked a shade darker.
Canvas Board() {
    Canvas c(kBoardSize, kBoardSize);
    for (int y = 0; y < kBoardSize; ++y) {
        for (int x = 0; x < kBoardSize; ++x) {
            const float n = Fractal(static_cast<float>(x), static_cast<float>(y), 16, 911);
            c.Set(x, y, Pack(Scale(kFelt, 0.85f + 0.25f * n)));
        }
    }
    const uint16_t strip = Pack(Scale(kFelt, 0.7f));
    c.FillRect(0, 150, 35, 370, strip);
    c.FillRect(150, 635, 370, 35, strip);
    c.FillRect(635, 150, 35, 370, strip);
    c.FillRect(150, 0, 370, 35, strip);
    c.Bevel(170, 170, 330, 330, 2, Pack(Scale(kFelt, 0.6f)), Pack(Scale(kFelt, 1.3f)));
    c.Bevel(0, 0, kBoardSize, kBoardSize, 4, Pack({170, 120, 70}), Pack({80, 50, 30}));
    return c;
}

// A tile standing (20 x 30): ivory with a green back, or a face with its number.
Canvas Tile(int face) {
    Canvas c(20, 30);
    const Rgb body = face == 0 ? Rgb{40, 130, 80} : Rgb{235, 228, 205};
    c.FillRect(0, 0, 20, 30, Pack(body));
    c.Bevel(0, 0, 20, 30, 1, Pack(Mix(body, {255, 255, 255}, 0.5f)), Pack(Scale(body, 0.5f)));
    if (face > 0) {
        static constexpr Rgb kSuits[4] = {
            {180, 30, 30}, {30, 90, 170}, {30, 130, 50}, {60, 40, 30}};
        const std::string number = std::to_string((face - 1) % 9 + 1);
        c.Text((20 - Canvas::TextWidth(number, 1)) / 2, 8, number, 1,
               Pack(kSuits[(face - 1) / 9 % 4]));
        c.FillRect(6, 20, 8, 3, Pack(kSuits[(face - 1) / 9 % 4]));
    }
    return c;
}

// The dealer indicator standing (20 x 40), its mark's wind letter.
Canvas Dealer(int mark) {
    static constexpr const char* kWinds[4] = {"E", "S", "W", "N"};
    Canvas c(20, 40);
    c.FillRect(0, 0, 20, 40, Pack({200, 160, 60}));
    c.Bevel(0, 0, 20, 40, 2, Pack({250, 220, 140}), Pack({110, 80, 20}));
    c.Text(7, 16, kWinds[mark], 1, Pack({90, 20, 20}));
    return c;
}

Canvas WallBreak() {
    Canvas c(25, 25);
    c.FillRect(4, 4, 17, 17, Pack({210, 40, 40}));
    c.Bevel(4, 4, 17, 17, 2, Pack({250, 140, 140}), Pack({110, 20, 20}));
    return c;
}

// The journal view's scroll thumb (12 x 16), a small wooden block.
Canvas JournalThumb() {
    Canvas c(12, 16);
    c.FillRect(0, 0, 12, 16, Pack({150, 105, 60}));
    c.Bevel(0, 0, 12, 16, 1, Pack({210, 170, 110}), Pack({70, 45, 20}));
    return c;
}

}  // namespace

void AddMahjongGumps(testkit::IndexedFileWriter& gumps) {
    Add(gumps, 11264, Board());
    for (int mark = 0; mark < 4; ++mark) {
        Add(gumps, static_cast<uint32_t>(11300 + mark), Dealer(mark));
    }
    Add(gumps, 11320, WallBreak());
    Add(gumps, 9780, JournalThumb());
    for (int face = 0; face <= 42; ++face) {
        Add(gumps, static_cast<uint32_t>(11340 + face), Tile(face));
    }
}

}  // namespace mkdata
