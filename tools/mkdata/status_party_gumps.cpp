// The status window's and the party windows' pictures: the full status face with its labels and
// minimize mark, the bars of the player (peace and war) and of others (grey, to be hued), the
// bar backs and fills, the lock and buff buttons, the party bars and spell buttons, and the
// party window's row, toggle and button arts.
#include <string_view>

#include "testkit/gump_art_writer.h"
#include "tools/mkdata/gumps.h"
#include "tools/mkdata/paint.h"

namespace mkdata {
namespace {

void Add(testkit::IndexedFileWriter& gumps, uint32_t id, const Canvas& c) {
    auto art = testkit::GumpArtFromPixels(c.Width(), c.Height(),
                                          [&c](int x, int y) { return c.At(x, y); });
    gumps.Add(id, testkit::WriteGumpArt(art),
              static_cast<int32_t>(testkit::GumpArtExtra(c.Width(), c.Height())));
}

Canvas Panel(int w, int h, Rgb base) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float n = Fractal(static_cast<float>(x), static_cast<float>(y), 12, 421);
            c.Set(x, y, Pack(Scale(base, 0.8f + 0.3f * n)));
        }
    }
    c.Bevel(0, 0, w, h, 2, Pack(Mix(base, {255, 255, 255}, 0.45f)), Pack(Scale(base, 0.45f)));
    return c;
}

Canvas Solid(int w, int h, Rgb colour) {
    Canvas c(w, h);
    c.FillRect(0, 0, w, h, Pack(colour));
    c.Bevel(0, 0, w, h, 1, Pack(Mix(colour, {255, 255, 255}, 0.4f)), Pack(Scale(colour, 0.5f)));
    return c;
}

// A button in one of its states: 0 normal, 1 hover, 2 pressed.
Canvas Button(int w, int h, Rgb base, int state, std::string_view label) {
    const Rgb face = state == 1 ? Mix(base, {255, 255, 255}, 0.3f) : base;
    Canvas c(w, h);
    c.FillRect(0, 0, w, h, Pack(state == 2 ? Scale(face, 0.8f) : face));
    const uint16_t light = Pack(Mix(face, {255, 255, 255}, 0.5f)), dark = Pack(Scale(face, 0.4f));
    c.Bevel(0, 0, w, h, 2, state == 2 ? dark : light, state == 2 ? light : dark);
    c.Text((w - Canvas::TextWidth(label, 1)) / 2, (h - 7) / 2, label, 1, Pack({250, 240, 220}));
    return c;
}

// Three ids of one button: normal at `normal`, hover at `hover`, pressed at `pressed`.
void AddButton(testkit::IndexedFileWriter& gumps, uint32_t normal, uint32_t hover, uint32_t pressed,
               int w, int h, Rgb base, std::string_view label) {
    Add(gumps, normal, Button(w, h, base, 0, label));
    Add(gumps, hover, Button(w, h, base, 1, label));
    Add(gumps, pressed, Button(w, h, base, 2, label));
}

void PaintFullStatus(testkit::IndexedFileWriter& gumps) {
    Canvas c = Panel(410, 172, {150, 130, 96});
    const uint16_t ink = Pack({40, 28, 16});
    struct Label {
        int x, y;
        const char* text;
    };
    for (const Label l : {Label{60, 88, "STR"},
                          {60, 116, "DEX"},
                          {60, 144, "INT"},
                          {124, 74, "HITS"},
                          {124, 102, "STAM"},
                          {124, 130, "MANA"},
                          {188, 88, "CAP"},
                          {188, 116, "LUCK"},
                          {188, 132, "WGT"},
                          {258, 88, "DMG"},
                          {258, 116, "GOLD"},
                          {258, 144, "PETS"},
                          {333, 84, "AR"},
                          {333, 101, "FI"},
                          {333, 116, "CO"},
                          {333, 129, "PO"},
                          {333, 143, "EN"}}) {
        c.Text(l.x, l.y, l.text, 1, ink);
    }
    // The minimize mark in its corner.
    c.FillRect(387, 148, 20, 18, Pack({110, 90, 60}));
    c.FillRect(391, 160, 12, 3, Pack({240, 230, 200}));
    Add(gumps, 10860, c);
}

}  // namespace

void AddStatusAndPartyGumps(testkit::IndexedFileWriter& gumps) {
    PaintFullStatus(gumps);
    // The bars: the player's in peace and war, others' in grey for the notoriety hue.
    Add(gumps, 2051, Panel(150, 60, {150, 130, 96}));
    Add(gumps, 2055, Panel(150, 60, {170, 70, 60}));
    Add(gumps, 2052, Panel(150, 60, {160, 160, 160}));
    Add(gumps, 2053, Solid(114, 11, {50, 44, 40}));
    Add(gumps, 2054, Solid(109, 11, {60, 100, 220}));
    Add(gumps, 2056, Solid(109, 11, {60, 190, 70}));
    Add(gumps, 2057, Solid(109, 11, {230, 200, 60}));
    // The party bars: a dark back and a grey fill the bar hues.
    Add(gumps, 40, Solid(109, 11, {44, 40, 36}));
    Add(gumps, 41, Solid(109, 11, {200, 200, 200}));
    // The locked state of a stat lock; the buff bar button; the party spell buttons.
    Add(gumps, 2092, Button(14, 14, {120, 110, 100}, 0, "o"));
    Add(gumps, 30008, Button(14, 14, {150, 90, 170}, 0, "+"));
    Add(gumps, 2360, Button(14, 12, {200, 70, 70}, 0, "h"));
    Add(gumps, 2361, Button(14, 12, {70, 160, 90}, 0, "c"));
    Add(gumps, 2362, Button(14, 12, {240, 240, 240}, 2, ""));
    // The party window: the side pieces that widen it, tell, kick, leave and add buttons, the
    // loot box, and the close button (normal 249, pressed 248, hover 247).
    Add(gumps, 202, Solid(12, 12, {90, 86, 80}));
    Add(gumps, 203, Solid(12, 12, {90, 86, 80}));
    AddButton(gumps, 4029, 4030, 4031, 22, 20, {70, 110, 150}, ">");
    AddButton(gumps, 4017, 4018, 4019, 22, 20, {160, 60, 50}, "x");
    AddButton(gumps, 4014, 4015, 4016, 22, 20, {120, 100, 60}, "<");
    AddButton(gumps, 4008, 4009, 4010, 22, 20, {70, 140, 80}, "+");
    Add(gumps, 4002, Button(22, 20, {90, 80, 70}, 2, ""));
    AddButton(gumps, 249, 247, 248, 70, 24, {110, 96, 70}, "Close");
}

}  // namespace mkdata
