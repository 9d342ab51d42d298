/*
 * Paints the dice faces and the fighting-style window's pictures in code and adds them to a gump
 * index under fixed ids. Each painter returns a finished canvas of its own, Add turns it into gump
 * art, and AddDiceAndFightingStyleGumps decides which id it gets. Toggles and buttons are stored
 * at a base id plus their state number, so the meaning of 0, 1 and 2 in the painters is also the
 * order of the ids.
 */
#include "tools/mkdata/dice_style_gumps.h"

#include <string_view>

#include "testkit/gump_art_writer.h"
#include "tools/mkdata/paint.h"

namespace mkdata {
namespace {

constexpr Rgb kWood{120, 88, 56};
constexpr Rgb kInk{40, 28, 20};
constexpr Rgb kParchment{226, 206, 160};

// The extra value holds the picture's size and must agree with the art, so both are taken from the
// same canvas.
void Add(testkit::IndexedFileWriter& gumps, uint32_t id, const Canvas& c) {
    auto art = testkit::GumpArtFromPixels(c.Width(), c.Height(),
                                          [&c](int x, int y) { return c.At(x, y); });
    gumps.Add(id, testkit::WriteGumpArt(art),
              static_cast<int32_t>(testkit::GumpArtExtra(c.Width(), c.Height())));
}

Canvas Panel(int w, int h, Rgb base, uint32_t seed) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float n = Fractal(static_cast<float>(x), static_cast<float>(y), 10, seed);
            c.Set(x, y, Pack(Scale(base, 0.8f + 0.3f * n)));
        }
    }
    // The edge goes on last, because the loop above sets every pixel of the canvas, the border
    // included.
    c.Bevel(0, 0, w, h, 3, Pack(Mix(base, {255, 255, 255}, 0.4f)), Pack(Scale(base, 0.4f)));
    return c;
}

// A die: a rounded white square with the face's pips.
Canvas Die(int face) {
    constexpr int kSize = 24;
    Canvas c(kSize, kSize);
    const uint16_t white = Pack({240, 236, 226}), edge = Pack({150, 140, 130});
    c.FillRect(1, 1, kSize - 2, kSize - 2, white);
    c.Bevel(1, 1, kSize - 2, kSize - 2, 1, Pack({255, 255, 255}), edge);
    // Indexed by the face itself, so row 0 is an empty filler and the face must lie in 1 to 6. The
    // entries are pip centres.
    static constexpr int kPips[7][6][2] = {
        {},
        {{12, 12}},
        {{6, 6}, {18, 18}},
        {{6, 6}, {12, 12}, {18, 18}},
        {{6, 6}, {18, 6}, {6, 18}, {18, 18}},
        {{6, 6}, {18, 6}, {12, 12}, {6, 18}, {18, 18}},
        {{6, 6}, {18, 6}, {6, 12}, {18, 12}, {6, 18}, {18, 18}},
    };
    const uint16_t pip = Pack(face == 1 ? Rgb{190, 30, 30} : Rgb{30, 30, 30});
    for (int i = 0; i < face; ++i) {
        // Stepping back 2 from the centre places the 4 x 4 pip around it: a centre of 12 fills
        // pixels 10 to 13.
        c.FillRect(kPips[face][i][0] - 2, kPips[face][i][1] - 2, 4, 4, pip);
    }
    return c;
}

// A style toggle in one of its states: 0 off, 1 on, 2 hover.
Canvas Toggle(int state, std::string_view letter) {
    Canvas c(20, 20);
    const Rgb ring = state == 2 ? Rgb{230, 200, 120} : Rgb{190, 160, 100};
    c.FillRect(2, 2, 16, 16, Pack(ring));
    c.Bevel(2, 2, 16, 16, 2, Pack(Mix(ring, {255, 255, 255}, 0.5f)), Pack(Scale(ring, 0.4f)));
    // Only "on" turns the middle red. In the other states it follows the ring, so hovering
    // brightens both.
    c.FillRect(6, 6, 8, 8, Pack(state == 1 ? Rgb{200, 40, 30} : Scale(ring, 0.6f)));
    c.Text(8, 7, letter, 1, Pack({250, 240, 220}));
    return c;
}

// A bottom button in one of its states: 0 normal, 1 pressed, 2 hover.
Canvas Button(int state, std::string_view label) {
    const Rgb base = state == 2 ? Rgb{150, 112, 70} : kWood;
    Canvas c(50, 22);
    c.FillRect(0, 0, 50, 22, Pack(state == 1 ? Scale(base, 0.8f) : base));
    const uint16_t light = Pack(Mix(base, {255, 255, 255}, 0.5f)), dark = Pack(Scale(base, 0.4f));
    // Swapping the light and dark edges makes the pressed button look sunk.
    c.Bevel(0, 0, 50, 22, 2, state == 1 ? dark : light, state == 1 ? light : dark);
    c.Text((50 - Canvas::TextWidth(label, 1)) / 2, 8, label, 1, Pack({250, 240, 220}));
    return c;
}

Canvas FightingStyleWindow() {
    Canvas c = Panel(290, 210, kWood, 733);
    c.FillRect(14, 14, 262, 150, Pack(kParchment));
    c.Bevel(14, 14, 262, 150, 1, Pack(Scale(kParchment, 0.6f)), Pack({255, 250, 235}));
    c.Text(24, 26, "FIGHTING STYLE", 1, Pack(kInk));
    c.FillRect(254, 20, 23, 24, Pack(Scale(kWood, 0.8f)));
    c.Text(262, 28, "-", 1, Pack({250, 240, 220}));
    c.Text(40, 70, "B", 1, Pack(kInk));
    c.Text(176, 70, "A", 1, Pack(kInk));
    // The sliders' tracks with their nudge arrows.
    for (const int y : {107, 150}) {
        // The track covers x 92 to 196, so its arrows at 82 and 199 stand just outside its ends.
        c.FillRect(92, y + 5, 105, 4, Pack(Scale(kParchment, 0.55f)));
        c.Text(82, y + 4, "<", 1, Pack(kInk));
        c.Text(199, y + 4, ">", 1, Pack(kInk));
    }
    return c;
}

}  // namespace

void AddDiceAndFightingStyleGumps(testkit::IndexedFileWriter& gumps) {
    for (int face = 1; face <= 6; ++face) {
        Add(gumps, static_cast<uint32_t>(11279 + face), Die(face));
    }
    Add(gumps, 2110, FightingStyleWindow());
    Canvas minimized = Panel(60, 30, kWood, 734);
    minimized.Text(12, 12, "STYLE", 1, Pack({250, 240, 220}));
    Add(gumps, 2131, minimized);
    for (int state = 0; state < 3; ++state) {
        Add(gumps, static_cast<uint32_t>(2111 + state), Toggle(state, "A"));
        Add(gumps, static_cast<uint32_t>(2114 + state), Toggle(state, "B"));
    }
    static constexpr std::string_view kLabels[4] = {"CLOSE", "APPLY", "DEFAULT", "OK"};
    for (int button = 0; button < 4; ++button) {
        for (int state = 0; state < 3; ++state) {
            // Three ids for each button: APPLY pressed is 2119 + 3 + 1 = 2123. The last, OK under
            // the mouse, is 2130, just below the minimised window's 2131.
            Add(gumps, static_cast<uint32_t>(2119 + 3 * button + state),
                Button(state, kLabels[button]));
        }
    }
}

}  // namespace mkdata
