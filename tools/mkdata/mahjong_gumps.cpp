/*
 * Paints the pictures and lists the labels of a mahjong table, and adds both to writers the caller
 * owns. Each painting function returns a fresh Canvas of fixed size, so no picture depends on
 * another and the order of the Add calls is free. AddMahjongGumps pairs each canvas with its gump
 * id, and Add turns it into art bytes plus an index entry. Dealer marks, button looks and tile
 * faces take consecutive ids counted up from a base, so their loop bounds also fix the ids used.
 */
#include "tools/mkdata/mahjong_gumps.h"

#include <string>
#include <utility>

#include "testkit/gump_art_writer.h"
#include "tools/mkdata/paint.h"

namespace mkdata {
namespace {

constexpr int kBoardSize = 670;
constexpr Rgb kFelt{30, 96, 60};

// The index entry's extra value is computed from the same width and height as the art, so the two
// cannot disagree about the picture's size.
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
            // The noise varies the brightness pixel by pixel as 0.85 + 0.25 * n; n = 0.6, for
            // example, leaves the felt's colour as it is.
            const float n = Fractal(static_cast<float>(x), static_cast<float>(y), 16, 911);
            c.Set(x, y, Pack(Scale(kFelt, 0.85f + 0.25f * n)));
        }
    }
    const uint16_t strip = Pack(Scale(kFelt, 0.7f));
    // Each strip is 35 deep and 370 long and starts at 150, because (670 - 370) / 2 = 150 centres
    // it on its edge.
    c.FillRect(0, 150, 35, 370, strip);
    c.FillRect(150, 635, 370, 35, strip);
    c.FillRect(635, 150, 35, 370, strip);
    c.FillRect(150, 0, 370, 35, strip);
    c.Bevel(170, 170, 330, 330, 2, Pack(Scale(kFelt, 0.6f)), Pack(Scale(kFelt, 1.3f)));
    // The rim comes last because the four strips reach the outer edge and would otherwise paint
    // over it.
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
        // Numbers run 1 to 9 within a colour, and the colour changes after every ninth face: face
        // 14 gives 13 % 9 + 1 = 5 and 13 / 9 = 1, a blue 5. From face 37 on, 36 / 9 = 4 would
        // leave kSuits, so % 4 returns to red.
        const std::string number = std::to_string((face - 1) % 9 + 1);
        c.Text((20 - Canvas::TextWidth(number, 1)) / 2, 8, number, 1,
               Pack(kSuits[(face - 1) / 9 % 4]));
        c.FillRect(6, 20, 8, 3, Pack(kSuits[(face - 1) / 9 % 4]));
    }
    return c;
}

// The dealer indicator standing (20 x 40), its mark's wind letter.
Canvas Dealer(int mark) {
    // The mark indexes this table directly, so it must be 0 to 3.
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

// A score box (40 x 20): a dark slot in a brass frame; three side by side hold a seat's score.
Canvas ScoreBox() {
    Canvas c(40, 20);
    c.FillRect(0, 0, 40, 20, Pack({40, 36, 30}));
    c.Bevel(0, 0, 40, 20, 2, Pack({220, 190, 110}), Pack({110, 85, 40}));
    return c;
}

// The control panel (120 x 510): a wooden board with a darker inlay behind the option boxes.
Canvas Panel() {
    Canvas c(120, 510);
    for (int y = 0; y < 510; ++y) {
        for (int x = 0; x < 120; ++x) {
            const float n = Fractal(static_cast<float>(x), static_cast<float>(y), 12, 417);
            c.Set(x, y, Pack(Scale({130, 90, 50}, 0.8f + 0.3f * n)));
        }
    }
    c.Bevel(10, 415, 100, 85, 2, Pack({80, 55, 30}), Pack({180, 140, 90}));
    c.Bevel(0, 0, 120, 510, 4, Pack({190, 140, 80}), Pack({70, 45, 20}));
    return c;
}

// A panel button (82 x 30) in its normal, highlighted and pressed looks.
Canvas PanelButton(int look) {
    static constexpr Rgb kFaces[3] = {{70, 60, 50}, {100, 85, 60}, {50, 42, 35}};
    Canvas c(82, 30);
    c.FillRect(0, 0, 82, 30, Pack(kFaces[look]));
    const uint16_t light = Pack({200, 170, 110}), dark = Pack({30, 25, 20});
    // The pressed look swaps the light and dark edges, which makes the button appear sunk instead
    // of raised.
    c.Bevel(0, 0, 82, 30, 2, look == 2 ? dark : light, look == 2 ? light : dark);
    return c;
}

// A check box (16 x 16), empty or with a cross, framed in a colour of its own.
Canvas CheckBox(Rgb frame, bool checked) {
    Canvas c(16, 16);
    c.FillRect(0, 0, 16, 16, Pack({235, 228, 205}));
    c.Bevel(0, 0, 16, 16, 2, Pack(frame), Pack(Scale(frame, 0.5f)));
    if (checked) {
        // 15 - i mirrors i across the box: i = 4 marks columns 4 and 11 of row 4. The cross thus
        // spans 4 to 11 both ways and stays clear of the 2 pixel frame.
        for (int i = 4; i < 12; ++i) {
            c.FillRect(i, i, 1, 1, Pack({30, 30, 30}));
            c.FillRect(15 - i, i, 1, 1, Pack({30, 30, 30}));
        }
    }
    return c;
}

}  // namespace

void AddMahjongTexts(testkit::ClilocWriter& cliloc) {
    static constexpr std::pair<uint32_t, const char*> kTexts[] = {
        {1062694, "Leave the mahjong table?"},
        {1062700, "New game"},
        {1062701, "All scores"},
        {1062702, "Next round"},
        {1062703, "Spectators"},
        {1062705, "First seat"},
        {1062706, "Second seat"},
        {1062707, "Your own mark at the table"},
        {1062708, "Lets spectators watch"},
        {1062709, "Drag from here to hand score to a player"},
        {1062710, "Dealer: east wind"},
        {1062711, "Dealer: south wind"},
        {1062712, "Dealer: west wind"},
        {1062713, "Dealer: north wind"},
        {1062764, "Shows every score to everyone"},
        {1062765, "Pick the first seat on the board"},
        {1062766, "Pick the second seat on the board"},
        {1062767, "Starts the next round"},
        {1062768, "Starts a new game"},
        {1062769, "Roll the dice"},
        {1062770, "Wall break"},
    };
    for (const auto& [id, text] : kTexts) {
        cliloc.Add(id, text);
    }
}

void AddMahjongGumps(testkit::IndexedFileWriter& gumps) {
    Add(gumps, 11264, Board());
    for (int mark = 0; mark < 4; ++mark) {
        Add(gumps, static_cast<uint32_t>(11300 + mark), Dealer(mark));
    }
    Add(gumps, 11320, WallBreak());
    Add(gumps, 11321, ScoreBox());
    Add(gumps, 11265, Panel());
    for (int look = 0; look < 3; ++look) {
        Add(gumps, static_cast<uint32_t>(11390 + look), PanelButton(look));
    }
    Add(gumps, 11400, CheckBox({60, 130, 80}, false));
    Add(gumps, 11410, CheckBox({60, 130, 80}, true));
    Add(gumps, 9720, CheckBox({150, 105, 60}, false));
    Add(gumps, 9723, CheckBox({150, 105, 60}, true));
    Add(gumps, 9780, JournalThumb());
    // Face 0 is the back and takes the base id. There is room up to face 49; face 50 would land on
    // 11390, the first panel button.
    for (int face = 0; face <= 42; ++face) {
        Add(gumps, static_cast<uint32_t>(11340 + face), Tile(face));
    }
}

}  // namespace mkdata
