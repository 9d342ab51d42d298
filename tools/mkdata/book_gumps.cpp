/*
 * Paints the spellbook pictures in code and stores them as gumps under fixed ids.
 * AddSpellbookGumps walks a table of schools, then the smaller parts; for each id a helper paints
 * a fresh Canvas, and Add encodes it and hands it to the writer. The helpers share only the page
 * and ink colours and the book's size, so one picture can be changed without touching the others.
 */
#include "tools/mkdata/book_gumps.h"

#include <string>

#include "testkit/gump_art_writer.h"
#include "tools/mkdata/paint.h"

namespace mkdata {

namespace {

constexpr Rgb kPage{232, 214, 170};
constexpr Rgb kInkRed{150, 40, 30};
constexpr int kBookWidth = 372;
constexpr int kBookHeight = 206;

// The extra value of a gump's index entry carries its size, so it is made from the same canvas as
// the pixels; the two have to agree.
void Add(testkit::IndexedFileWriter& gumps, int id, const Canvas& c) {
    auto art = testkit::GumpArtFromPixels(c.Width(), c.Height(),
                                          [&c](int x, int y) { return c.At(x, y); });
    gumps.Add(static_cast<uint32_t>(id), testkit::WriteGumpArt(art),
              static_cast<int32_t>(testkit::GumpArtExtra(c.Width(), c.Height())));
}

// Two pages in a cover of the school's colour, a spine between them.
Canvas OpenBook(Rgb cover) {
    Canvas c(kBookWidth, kBookHeight);
    c.FillRect(0, 0, kBookWidth, kBookHeight, Pack(cover));
    c.Bevel(0, 0, kBookWidth, kBookHeight, 3, Pack(Mix(cover, {255, 255, 255}, 0.35f)),
            Pack(Scale(cover, 0.45f)));
    // The page loop leaves 44 pixels of cover at the left, 8 at the right and 6 above and below,
    // and skips columns 204 to 215, which the spine fills afterwards.
    for (int y = 6; y < kBookHeight - 6; ++y) {
        for (int x = 44; x < kBookWidth - 8; ++x) {
            if (x >= 204 && x < 216) {
                continue;
            }
            const float grain = Fractal(static_cast<float>(x), static_cast<float>(y), 14, 77);
            // Columns 197 to 203 and 216 to 221 get a darker base, 0.82 against 0.92, as the
            // shadow where the pages dip into the spine.
            const bool nearSpine = (x > 196 && x < 204) || (x >= 216 && x < 222);
            c.Set(x, y, Pack(Scale(kPage, (nearSpine ? 0.82f : 0.92f) + 0.08f * grain)));
        }
    }
    c.FillRect(204, 4, 12, kBookHeight - 8, Pack(Scale(cover, 0.6f)));
    return c;
}

// The closed book: the cover with a lighter band and the school's first letter.
Canvas ClosedBook(Rgb cover, char letter) {
    Canvas c(48, 56);
    c.FillRect(0, 0, 48, 56, Pack(cover));
    c.Bevel(0, 0, 48, 56, 3, Pack(Mix(cover, {255, 255, 255}, 0.4f)), Pack(Scale(cover, 0.45f)));
    c.FillRect(6, 4, 4, 48, Pack(Scale(cover, 0.6f)));
    c.Text(20, 18, std::string(1, letter), 2, Pack({240, 210, 120}), Pack(Scale(cover, 0.4f)));
    return c;
}

Canvas Corner(bool forward) {
    Canvas c(18, 18);
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x) {
            const bool inFold = forward ? x >= y : x <= 17 - y;
            if (inFold) {
                c.Set(x, y, Pack(Mix(kPage, {120, 90, 50}, 0.25f + 0.02f * static_cast<float>(y))));
            }
        }
    }
    return c;
}

Canvas CircleTab(int circle) {
    Canvas c(22, 14);
    c.FillRect(0, 0, 22, 14, Pack(kInkRed));
    c.Bevel(0, 0, 22, 14, 1, Pack({200, 90, 70}), Pack({90, 20, 15}));
    const std::string numeral = std::to_string(circle);
    c.Text((22 - Canvas::TextWidth(numeral, 1)) / 2 + 1, 4, numeral, 1, Pack({250, 230, 200}));
    return c;
}

Canvas Ribbon(int height) {
    Canvas c(8, height);
    c.FillRect(0, 0, 8, height, Pack(kInkRed));
    // Clears a notch two pixels wide and three high in the middle of the lower end, leaving two
    // tails.
    c.FillRect(3, height - 3, 2, 3, 0);
    return c;
}

Canvas Mark() {
    Canvas c(8, 8);
    for (int y = 0; y < 8; ++y) {
        // Each row is one pixel shorter than the row above, from 8 down to 1, which leaves a
        // triangle with its right angle at the top left.
        for (int x = 0; x < 8 - y; ++x) {
            c.Set(x, y, Pack(kInkRed));
        }
    }
    return c;
}

// Only the left half of the 6 pixels is painted; the empty half is the gap between dots when the
// picture is repeated sideways.
Canvas DottedRule() {
    Canvas c(6, 2);
    c.FillRect(0, 0, 3, 2, Pack({110, 80, 50}));
    return c;
}

}  // namespace

void AddSpellbookGumps(testkit::IndexedFileWriter& gumps) {
    struct School {
        int open;
        int closed;
        Rgb cover;
        char letter;
    };
    static constexpr School kSchools[] = {
        {2220, 2234, {120, 30, 30}, 'M'},    {11008, 11011, {50, 50, 55}, 'N'},
        {11009, 11012, {200, 170, 80}, 'C'}, {11015, 11017, {40, 90, 60}, 'B'},
        {11014, 11016, {30, 30, 80}, 'N'},   {11055, 11053, {60, 110, 140}, 'S'},
    };
    for (const School& s : kSchools) {
        Add(gumps, s.open, OpenBook(s.cover));
        Add(gumps, s.closed, ClosedBook(s.cover, s.letter));
    }
    // The ability book closes to the magery book's picture.
    Add(gumps, 11010, OpenBook({90, 70, 40}));
    Add(gumps, 2235, Corner(false));
    Add(gumps, 2236, Corner(true));
    // Circles count from 1, so the tabs take ids 2225 to 2232 and leave 2224 to the mark added
    // below.
    for (int circle = 1; circle <= 8; ++circle) {
        Add(gumps, 2224 + circle, CircleTab(circle));
    }
    Add(gumps, 2221, Ribbon(30));
    Add(gumps, 2222, Ribbon(30));
    Add(gumps, 2223, Mark());
    Add(gumps, 2224, Mark());
    Add(gumps, 2101, DottedRule());
}

}  // namespace mkdata
