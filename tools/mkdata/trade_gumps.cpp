#include "tools/mkdata/trade_gumps.h"

#include <algorithm>
#include <cstdlib>

#include "testkit/gump_art_writer.h"
#include "tools/mkdata/paint.h"

namespace mkdata {
namespace {

enum class Look { Parchment, Ledger, Strip, Arrow, Box, Tick, Pane };

struct Picture {
    uint16_t id;
    uint16_t width;
    uint16_t height;
    Look look;
    // A sunk area inside the picture (0s for none): the list of the shop or bill.
    int left, top, right, bottom;
};

constexpr Picture kPictures[] = {
    // Shop (buy, sell) and bill (buy, sell): the lists where the windows draw their rows.
    {2160, 260, 250, Look::Parchment, 30, 58, 229, 237},
    {2162, 260, 250, Look::Ledger, 30, 58, 229, 237},
    {2161, 260, 230, Look::Parchment, 17, 66, 244, 157},
    {2163, 260, 230, Look::Ledger, 17, 66, 244, 157},
    // The row separator: start, middle, end.
    {57, 6, 6, Look::Strip, 0, 0, 0, 0},
    {58, 10, 6, Look::Strip, 0, 0, 0, 0},
    {59, 6, 6, Look::Strip, 0, 0, 0, 0},
    // The bill's increase and decrease arrows.
    {55, 16, 16, Look::Arrow, 0, 0, 0, 0},
    {56, 16, 16, Look::Arrow, 0, 0, 0, 0},
    // The trade window and its boxes (unchecked, hovered, checked, checked and hovered).
    {2150, 310, 200, Look::Parchment, 0, 0, 0, 0},
    {2151, 16, 16, Look::Box, 0, 0, 0, 0},
    {2152, 16, 16, Look::Box, 0, 0, 0, 0},
    {2153, 16, 16, Look::Tick, 0, 0, 0, 0},
    {2154, 16, 16, Look::Tick, 0, 0, 0, 0},
    // A trade container's pane: its item area is 110 x 62.
    {82, 112, 64, Look::Pane, 0, 0, 0, 0},
};

Rgb BaseOf(Look look) {
    switch (look) {
        case Look::Parchment:
            return {214, 190, 140};
        case Look::Ledger:
            return {190, 170, 120};
        case Look::Strip:
            return {120, 90, 50};
        case Look::Arrow:
            return {150, 110, 60};
        case Look::Box:
        case Look::Tick:
            return {200, 180, 130};
        case Look::Pane:
            return {110, 80, 50};
    }
    return {};
}

void Paint(Canvas& c, const Picture& p) {
    const Rgb base = BaseOf(p.look);
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const float n = Fractal(static_cast<float>(x), static_cast<float>(y), 11, p.id);
            c.Set(x, y, Pack(Mix(Scale(base, 0.85f), base, n)));
        }
    const int edge = std::min(3, std::min(c.Width(), c.Height()) / 4);
    c.Bevel(0, 0, c.Width(), c.Height(), edge, Pack(Mix(base, {255, 255, 255}, 0.35f)),
            Pack(Scale(base, 0.45f)));
    if (p.right > p.left) {
        c.FillRect(p.left, p.top, p.right - p.left, p.bottom - p.top,
                   Pack(Mix(base, {255, 250, 235}, 0.4f)));
    }
    const uint16_t ink = Pack({60, 40, 20});
    if (p.look == Look::Arrow) {
        // Up for increase (55), down for decrease (56).
        for (int row = 0; row < 8; ++row) {
            const int y = p.id == 55 ? 4 + row : 11 - row;
            c.FillRect(8 - row / 2 - 1, y, row + 2 - (row & 1), 1, ink);
        }
    }
    if (p.look == Look::Tick) {
        for (int i = 0; i < 8; ++i) {
            c.FillRect(4 + i, 10 - std::abs(i - 3), 2, 2, ink);
        }
    }
    if (p.id == 2152 || p.id == 2154) {
        c.Bevel(1, 1, c.Width() - 2, c.Height() - 2, 1, Pack({255, 240, 160}),
                Pack({255, 240, 160}));
    }
    if (p.id == 2161 || p.id == 2163) {
        // The signature line and the places of the accept and clear marks.
        c.FillRect(72, 210, 130, 1, ink);
        c.FillRect(36, 198, 16, 18, Pack({150, 40, 30}));
        c.FillRect(209, 202, 12, 12, Pack({90, 60, 30}));
    }
    if (p.id == 2150) {
        // Where the two offers lie, and a line between the two sides.
        c.FillRect(44, 86, 116, 68, Pack(Scale(base, 0.6f)));
        c.FillRect(190, 69, 116, 68, Pack(Scale(base, 0.6f)));
        c.FillRect(175, 20, 1, 160, ink);
    }
}

}  // namespace

void AddTradeGumps(testkit::IndexedFileWriter& gumps) {
    for (const Picture& p : kPictures) {
        Canvas c(p.width, p.height);
        Paint(c, p);
        auto art = testkit::GumpArtFromPixels(p.width, p.height,
                                              [&c](int x, int y) { return c.At(x, y); });
        gumps.Add(p.id, testkit::WriteGumpArt(art),
                  static_cast<int32_t>(testkit::GumpArtExtra(p.width, p.height)));
    }
}

}  // namespace mkdata
